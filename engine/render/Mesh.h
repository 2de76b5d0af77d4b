#pragma once
// Triangle meshes built in code: the primitive shapes a MeshRenderer names and the tube a TubeRenderer
// lays along its bones. Pure data; the GPU side uploads it.
//
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points out of the surface. Seen through
// the left-handed camera that makes front faces clockwise on screen.
#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Renderer.h"

namespace engine {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
};

// A run of indices drawn with one material slot.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty means one sub-mesh over every index

    int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Axis-aligned bounds of the vertices (both zero for an empty mesh).
    void Bounds(Vec3& min, Vec3& max) const;
};

// Every primitive is centred on the origin. Cylinders and capsules stand along +Y.
MeshData BuildBox(const Vec3& size);
// `radius` is clamped to half the smallest side; `segments` quarter-circle steps round each edge.
MeshData BuildRoundedBox(const Vec3& size, float radius, int segments = 4);
// The fewest steps (1 to 4) that keep an edge of that radius within kRoundedEdgeTolerance of a true
// quarter circle: a small edge is a few pixels on screen, and each step costs every face of the box
// more triangles.
constexpr float kRoundedEdgeTolerance = 0.002f;
int RoundedBoxSegments(float radius);
MeshData BuildSphere(float diameter, int rings = 16, int sectors = 24);
MeshData BuildCylinder(float diameter, float height, int sides = 24);
// `height` is the full height including both caps; a height below the diameter gives a sphere.
MeshData BuildCapsule(float diameter, float height, int sides = 24, int capRings = 6);
// In the XZ plane facing +Y.
MeshData BuildPlane(const Vec2& size);
// In the XY plane facing -Z (towards an unrotated camera that looks along +Z).
MeshData BuildQuad(const Vec2& size);

// The mesh a MeshRenderer draws, before its object's transform: `size` is the full extent of a box or
// plane (x, z), or diameter (x) and height (y) of a sphere, cylinder or capsule; `offset` moves it.
MeshData BuildPrimitive(MeshShape shape, const Vec3& size, float roundness, const Vec3& offset = Vec3(0.0f));

// A point of a tube's centre line.
struct TubePoint {
    Vec3 position{0.0f};
    float radius = 0.05f;
};

// A tube along a centre line: rings of `sides` vertices, optional flat caps at both ends. The texture
// runs u = 0..1 along the length and v = 0..1 around, so a texture scale of (4, 1) repeats it four times
// along the tube whatever its length. Fewer than two distinct points give an empty mesh.
MeshData BuildTube(const std::vector<TubePoint>& path, int sides = 10, bool caps = true);
// Appends a tube to `mesh` as a sub-mesh of its own (an empty one when the path is too short).
void AppendTube(MeshData& mesh, const std::vector<TubePoint>& path, int sides = 10, bool caps = true);

// A smooth curve through the points (centripetal-free uniform Catmull-Rom), `subdivisions` samples per
// span; the ends are kept. Radii are interpolated linearly.
std::vector<TubePoint> SmoothPath(const std::vector<TubePoint>& points, int subdivisions);

}  // namespace engine
