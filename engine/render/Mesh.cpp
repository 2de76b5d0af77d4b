/*
 * Generates triangle meshes on the CPU for simple solids, flat shapes and tubes along a path.
 * Builders append vertices with outward normals, index them as grids or fans, and finish with
 * FixWinding, which relies on those normals to orient the triangles. Most builders return a fresh
 * mesh, but AppendTube extends an existing one and records each tube as a sub-mesh. BuildPrimitive
 * picks the builder for a shape and applies its offset last.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Returns the new vertex's index, which the fan builders use as their hub.
std::uint32_t AddVertex(MeshData& mesh, const Vec3& p, const Vec3& n, const Vec2& uv) {
    mesh.vertices.push_back({p, n, uv});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Builders lay triangles out by parametrisation; this puts every one into the outward winding by
// comparing it with its vertices' normals, so no builder can get a face backwards.
void FixWinding(MeshData& mesh, std::size_t firstIndex = 0) {
    // firstIndex must be the start of a triangle; triangles before it are left as they are.
    for (std::size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Swapping two corners reverses the winding. Zero-area triangles, such as those at a
        // sphere's pole, give 0 here and are left alone.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f)
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

// A (columns + 1) × (rows + 1) vertex grid already in `mesh` from `base`, row by row.
void AddGridTriangles(MeshData& mesh, std::uint32_t base, int columns, int rows) {
    // A row has one more vertex than it has columns, so this is the distance to the vertex
    // directly above in the next row.
    const std::uint32_t stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t i0 =
                base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            const std::uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            // Splits the cell along the i0 to i3 diagonal. With base 0 and two columns, the first
            // cell gives (0, 1, 4) and (0, 4, 3).
            mesh.indices.insert(mesh.indices.end(), {i0, i1, i3, i0, i3, i2});
        }
    }
}

// Coordinates along one axis of a rounded box face: flat from -h + r to h - r, with `segments` steps
// into each rounded band.
std::vector<float> RoundedAxis(float h, float r, int segments) {
    std::vector<float> out;
    // A sharp edge needs only the two ends; the bands would collapse into duplicates.
    if (r <= 1e-6f) return {-h, h};
    for (int k = 0; k <= segments; ++k)
        out.push_back(-h + r * static_cast<float>(k) / static_cast<float>(segments));
    // Counts down so that the whole list stays ascending. With h = 1, r = 0.25 and two segments
    // the result is -1, -0.875, -0.75, 0.75, 0.875, 1.
    for (int k = segments; k >= 0; --k)
        out.push_back(h - r * static_cast<float>(k) / static_cast<float>(segments));
    // The two bands meet when the side is exactly 2r.
    out.erase(std::unique(out.begin(), out.end(), [](float a, float b) { return std::abs(a - b) < 1e-7f; }),
              out.end());
    return out;
}

// One side of a box, with axes given as indices into a Vec3 (0 is x, 1 is y, 2 is z).
struct Face {
    int axis;    // the face's normal axis
    float sign;  // +1 or -1
    int u, v;    // the two in-plane axes
};
// The u and v order does not give a consistent winding across the six faces, so the box depends on
// FixWinding.
constexpr Face kFaces[6] = {{0, 1, 2, 1},  {0, -1, 2, 1}, {1, 1, 0, 2},
                            {1, -1, 0, 2}, {2, 1, 0, 1},  {2, -1, 0, 1}};

}  // namespace

// A mesh without sub-meshes counts as one covering all its indices. Otherwise the index is
// clamped: with three sub-meshes, 7 gives the last and -1 the first.
SubMesh MeshData::GetSubMesh(int index) const {
    if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    return subMeshes[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(subMeshes.size()) - 1))];
}

void MeshData::Bounds(Vec3& min, Vec3& max) const {
    // An empty mesh reports a zero box at the origin, as there is no first vertex to start from.
    if (vertices.empty()) {
        min = max = Vec3(0.0f);
        return;
    }
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    min = max = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
}

// With radius 0 each face is a single cell with its own four corners, 24 vertices in all, so the
// edges stay hard.
MeshData BuildBox(const Vec3& size) {
    return BuildRoundedBox(size, 0.0f, 1);
}

MeshData BuildRoundedBox(const Vec3& size, float radius, int segments) {
    MeshData mesh;
    const Vec3 half = glm::abs(size) * 0.5f;
    // The radius cannot exceed the shortest half side, or the rounded bands would overlap. The
    // absolute value above keeps the upper limit from going negative, which std::clamp requires.
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(segments, 1);
    // Half extents of the inner box; the rounded surface is every point at distance r from it.
    const Vec3 inner = half - Vec3(r);
    for (const Face& f : kFaces) {
        const std::vector<float> us = RoundedAxis(half[f.u], r, segments);
        const std::vector<float> vs = RoundedAxis(half[f.v], r, segments);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (float vc : vs) {
            for (float uc : us) {
                Vec3 p(0.0f);
                p[f.axis] = f.sign * half[f.axis];
                p[f.u] = uc;
                p[f.v] = vc;
                Vec3 n(0.0f);
                Vec3 position = p;
                if (r > 0.0f) {
                    // The nearest point of the inner box. On the flat part of a face it differs
                    // from p only along the face axis, so the normal is the face's own; in the
                    // bands it bends the point onto the rounding. With half sides of 1 and r =
                    // 0.25, corner (1, 1, 1) has core (0.75, 0.75, 0.75) and moves to about 0.894
                    // on each axis.
                    const Vec3 core = glm::clamp(p, -inner, inner);
                    n = glm::normalize(p - core);
                    position = core + n * r;
                } else {
                    n[f.axis] = f.sign;
                }
                // Taken from the flat face position, before rounding, so the texture spans each
                // face from 0 to 1.
                const Vec2 uv((uc / half[f.u] + 1.0f) * 0.5f, (vc / half[f.v] + 1.0f) * 0.5f);
                AddVertex(mesh, position, n, uv);
            }
        }
        AddGridTriangles(mesh, base, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1);
    }
    FixWinding(mesh);
    return mesh;
}

int RoundedBoxSegments(float radius) {
    // A quarter circle in s chords strays at most r (1 - cos(pi / 4s)) from the arc, at mid-chord.
    int segments = 1;
    // The deviation is about 0.293 of the radius for one segment, 0.076 for two and 0.034 for
    // three. The count stops at four even if the tolerance is still exceeded.
    while (segments < 4 &&
           radius * (1.0f - std::cos(kPi / (4.0f * static_cast<float>(segments)))) > kRoundedEdgeTolerance)
        ++segments;
    return segments;
}

MeshData BuildSphere(float diameter, int rings, int sectors) {
    MeshData mesh;
    const float r = diameter * 0.5f;
    // Fewer than three rings or sectors would not enclose a volume.
    rings = std::max(rings, 3);
    sectors = std::max(sectors, 3);
    for (int i = 0; i <= rings; ++i) {
        const float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The last column repeats the first position with u = 1; sharing the vertices would
        // squeeze the whole texture backwards into the last sector.
        for (int j = 0; j <= sectors; ++j) {
            const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sectors);
            // The minus sign puts row 0 at the bottom pole, so v rises with height. A pole is a
            // full row of coincident vertices that differ only in u.
            const Vec3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
            AddVertex(mesh, n * r, n,
                      Vec2(static_cast<float>(j) / static_cast<float>(sectors),
                           static_cast<float>(i) / static_cast<float>(rings)));
        }
    }
    AddGridTriangles(mesh, 0, sectors, rings);
    FixWinding(mesh);
    return mesh;
}

namespace {
// Revolves a profile (radius, height, outward 2D normal) about +Y.
struct ProfilePoint {
    float radius, y;
    Vec2 normal;  // (radial, up)
    // Texture v for the whole ring; u comes from the angle.
    float v;
};

// Needs the profile in order along the surface, since neighbouring points are joined by a band.
// Winding is left to the caller's FixWinding.
void Revolve(MeshData& mesh, const std::vector<ProfilePoint>& profile, int sides) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j <= sides; ++j) {
            const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
            const Vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
            Vec3 n = radial * p.normal.x + Vec3(0, p.normal.y, 0);
            // Normalising a zero vector would yield NaN.
            if (glm::dot(n, n) > 0.0f) n = glm::normalize(n);
            AddVertex(mesh, radial * p.radius + Vec3(0, p.y, 0), n,
                      Vec2(static_cast<float>(j) / static_cast<float>(sides), p.v));
        }
    }
    AddGridTriangles(mesh, base, sides, static_cast<int>(profile.size()) - 1);
}

// Adds its own rim vertices rather than reusing the wall's, because the disc's normals point along
// y and the edge must stay hard. up is +1 or -1, and the fan is laid out the same way for both, so
// the caller must run FixWinding.
void AddDisc(MeshData& mesh, float radius, float y, float up, int sides) {
    const std::uint32_t centre = AddVertex(mesh, Vec3(0, y, 0), Vec3(0, up, 0), Vec2(0.5f));
    for (int j = 0; j <= sides; ++j) {
        const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
        AddVertex(mesh, Vec3(std::cos(phi) * radius, y, std::sin(phi) * radius), Vec3(0, up, 0),
                  Vec2(0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)));
    }
    // The rim follows the centre directly and has sides + 1 vertices, so the last triangle ends on
    // the repeated seam vertex and not past the ring.
    for (int j = 0; j < sides; ++j)
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + static_cast<std::uint32_t>(j),
                                                 centre + 2 + static_cast<std::uint32_t>(j)});
}
}  // namespace

MeshData BuildCylinder(float diameter, float height, int sides) {
    MeshData mesh;
    sides = std::max(sides, 3);
    const float r = diameter * 0.5f, h = height * 0.5f;
    // Both rings have a purely radial normal, which shades the wall as round; the ends stay open
    // until the discs are added.
    Revolve(mesh, {{r, -h, Vec2(1, 0), 0.0f}, {r, h, Vec2(1, 0), 1.0f}}, sides);
    AddDisc(mesh, r, h, 1.0f, sides);
    AddDisc(mesh, r, -h, -1.0f, sides);
    FixWinding(mesh);
    return mesh;
}

MeshData BuildCapsule(float diameter, float height, int sides, int capRings) {
    MeshData mesh;
    sides = std::max(sides, 3);
    capRings = std::max(capRings, 2);
    const float r = diameter * 0.5f;
    // Half the length of the straight part. A diameter of 1 and height of 3 give 1, so the
    // equators lie at y = -1 and 1 and the poles at -1.5 and 1.5. A height below the diameter
    // gives a plain sphere.
    const float straight = std::max(height - diameter, 0.0f) * 0.5f;
    const float total = straight * 2.0f + diameter;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= capRings; ++i) {  // bottom cap, from the pole up to the equator
        const float a = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(i) / static_cast<float>(capRings);
        const float y = -straight + std::sin(a) * r;
        // v follows height rather than arc length, from 0 at the bottom pole to 1 at the top.
        profile.push_back({std::cos(a) * r, y, Vec2(std::cos(a), std::sin(a)), (y + total * 0.5f) / total});
    }
    // Starting at the equator again makes the band between the two caps the straight wall; with no
    // straight part that band has zero area.
    for (int i = 0; i <= capRings; ++i) {  // top cap, from the equator to the pole
        const float a = kPi * 0.5f * static_cast<float>(i) / static_cast<float>(capRings);
        const float y = straight + std::sin(a) * r;
        profile.push_back({std::cos(a) * r, y, Vec2(std::cos(a), std::sin(a)), (y + total * 0.5f) / total});
    }
    Revolve(mesh, profile, sides);
    FixWinding(mesh);
    return mesh;
}

// Coordinates across a plane from -h to h: fine steps around the middle that grow outwards, so that
// light worked out per vertex (the point lights) is smooth where the board stands and a large floor
// still has few vertices.
std::vector<float> PlaneAxis(float h) {
    // Two equal coordinates still make one column of cells, so the caller's grid arithmetic holds
    // for an empty extent.
    if (h <= 0.0f) return {0.0f, 0.0f};
    std::vector<float> side{0.0f};
    float step = 0.75f;
    // Stops when the gap left after another step would be half a step or less, so the rim never
    // gets a sliver. For h = 3 the steps reach 0.75 and 1.65; the next, 2.73, is not below 2.46,
    // so 3 closes the list.
    while (side.back() + step < h - step * 0.5f) {
        side.push_back(side.back() + step);
        step *= 1.2f;
    }
    side.push_back(h);
    std::vector<float> out;
    // Mirrors the positive half in descending order, which makes the negated values ascend.
    for (auto it = side.rbegin(); it != side.rend(); ++it) out.push_back(-*it);
    out.pop_back();  // the middle, pushed again below
    out.insert(out.end(), side.begin(), side.end());
    return out;
}

MeshData BuildPlane(const Vec2& size) {
    MeshData mesh;
    // The second component of the size runs along z, as the plane lies flat.
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    const Vec3 n(0, 1, 0);
    const std::vector<float> xs = PlaneAxis(x), zs = PlaneAxis(z);
    for (float pz : zs)
        for (float px : xs)
            AddVertex(mesh, {px, 0, pz}, n,
                      {x > 0 ? (px + x) / (2 * x) : 0.0f, z > 0 ? (pz + z) / (2 * z) : 0.0f});
    AddGridTriangles(mesh, 0, static_cast<int>(xs.size()) - 1, static_cast<int>(zs.size()) - 1);
    FixWinding(mesh);
    return mesh;
}

MeshData BuildQuad(const Vec2& size) {
    MeshData mesh;
    const float x = size.x * 0.5f, y = size.y * 0.5f;
    // Faces -Z, towards an unrotated camera that looks along +Z at it.
    const Vec3 n(0, 0, -1);
    // The corners go row by row from the bottom, as AddGridTriangles expects; another order would
    // cross the triangles.
    AddVertex(mesh, {-x, -y, 0}, n, {0, 0});
    AddVertex(mesh, {x, -y, 0}, n, {1, 0});
    AddVertex(mesh, {-x, y, 0}, n, {0, 1});
    AddVertex(mesh, {x, y, 0}, n, {1, 1});
    AddGridTriangles(mesh, 0, 1, 1);
    FixWinding(mesh);
    return mesh;
}

// Shapes read different parts of size: cylinders and capsules take the diameter from x and the
// height from y, planes use x and z, quads x and y. Only the rounded box uses roundness.
MeshData BuildPrimitive(MeshShape shape, const Vec3& size, float roundness, const Vec3& offset) {
    MeshData mesh;
    switch (shape) {
        case MeshShape::None:
            return mesh;
        case MeshShape::Box:
            mesh = BuildBox(size);
            break;
        case MeshShape::RoundedBox: {
            const Vec3 half = glm::abs(size) * 0.5f;
            // Clamped just as the builder does, so that the segment count is chosen for the radius
            // really used.
            const float radius = std::clamp(roundness, 0.0f, std::min({half.x, half.y, half.z}));
            mesh = BuildRoundedBox(size, radius, RoundedBoxSegments(radius));
            break;
        }
        case MeshShape::Sphere: {
            // Diameter across x and z, height along y: an ellipsoid when they differ.
            mesh = BuildSphere(1.0f);
            const Vec3 scale(size.x, size.y, size.x);
            for (MeshVertex& v : mesh.vertices) {
                v.position *= scale;
                // Normals divide by the scale where positions multiply, which keeps them
                // perpendicular to the stretched surface; scaling them like positions would tilt
                // the shading.
                v.normal = glm::normalize(v.normal / scale);
            }
            break;
        }
        case MeshShape::Cylinder:
            mesh = BuildCylinder(size.x, size.y);
            break;
        case MeshShape::Capsule:
            mesh = BuildCapsule(size.x, size.y);
            break;
        case MeshShape::Plane:
            mesh = BuildPlane(Vec2(size.x, size.z));
            break;
        case MeshShape::Quad:
            mesh = BuildQuad(Vec2(size.x, size.y));
            break;
    }
    if (offset != Vec3(0.0f))
        for (MeshVertex& v : mesh.vertices) v.position += offset;
    return mesh;
}

// Fits a Catmull-Rom curve that passes through the given points. n points give (n - 1) *
// subdivisions + 1 results, so 4 points with 5 subdivisions give 16. Paths of fewer than three
// points come back unchanged.
std::vector<TubePoint> SmoothPath(const std::vector<TubePoint>& points, int subdivisions) {
    if (points.size() < 3 || subdivisions <= 1) return points;
    std::vector<TubePoint> out;
    const int n = static_cast<int>(points.size());
    // Clamping the index repeats the end points, which supplies the missing outer neighbours of
    // the first and last spans.
    auto at = [&](int i) { return points[static_cast<std::size_t>(std::clamp(i, 0, n - 1))]; };
    for (int i = 0; i + 1 < n; ++i) {
        const Vec3 p0 = at(i - 1).position, p1 = at(i).position, p2 = at(i + 1).position,
                   p3 = at(i + 2).position;
        // Stops short of t = 1, because that point is the next span's first; the final point is
        // added after the loop.
        for (int k = 0; k < subdivisions; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(subdivisions);
            const float t2 = t * t, t3 = t2 * t;
            const Vec3 p =
                0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                        (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
            // The radius is interpolated linearly, so it stays between its two neighbours where a
            // spline could overshoot.
            out.push_back({p, at(i).radius + (at(i + 1).radius - at(i).radius) * t});
        }
    }
    out.push_back(points.back());
    return out;
}

void AppendTube(MeshData& mesh, const std::vector<TubePoint>& rawPath, int sides, bool caps) {
    sides = std::max(sides, 3);
    // Marks where this tube's triangles begin. Triangles already present without a sub-mesh get
    // one of their own first, since a lone entry for the tube would hide them from GetSubMesh.
    const auto firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
    // Points on top of each other give no direction; drop them.
    std::vector<TubePoint> path;
    // Compares with the last point kept, so a run of tiny steps is not dropped as a whole once it
    // has moved far enough.
    for (const TubePoint& p : rawPath)
        if (path.empty() || glm::distance(path.back().position, p.position) > 1e-5f) path.push_back(p);
    // Every call adds exactly one sub-mesh (possibly empty), so callers can count strokes.
    if (mesh.subMeshes.empty() && firstIndex > 0) mesh.subMeshes.push_back({0, firstIndex});
    // One distinct point has no direction to sweep along, so the stroke is recorded as an empty
    // range.
    if (path.size() < 2) {
        mesh.subMeshes.push_back({firstIndex, 0});
        return;
    }
    const std::size_t n = path.size();
    std::vector<Vec3> tangents(n);
    // Inner points use the direction between their two neighbours, which tilts each ring halfway
    // into the bend; the ends use their only segment.
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 prev = path[i == 0 ? 0 : i - 1].position;
        const Vec3 next = path[i + 1 < n ? i + 1 : n - 1].position;
        tangents[i] = glm::normalize(next - prev);
    }
    // Distance travelled up to each point, used for texture u. Points at 0, 1 and 4 units get u =
    // 0, 0.25 and 1, so the texture does not stretch on uneven spacing.
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + glm::distance(path[i - 1].position, path[i].position);
    const float length = along.back() > 0.0f ? along.back() : 1.0f;

    // Parallel transport keeps the rings from twisting as the tube bends.
    Vec3 normal = std::abs(tangents[0].y) < 0.9f ? glm::cross(tangents[0], Vec3(0, 1, 0))
                                                 : glm::cross(tangents[0], Vec3(1, 0, 0));
    // The starting direction is a cross product with Y, or with X when the tube starts nearly
    // vertical, because nearly parallel vectors would give a product too short to normalise well.
    normal = glm::normalize(normal);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    std::vector<Vec3> normals(n), binormals(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            const Vec3 axis = glm::cross(tangents[i - 1], tangents[i]);
            const float s = glm::length(axis);
            // With almost no bend the rotation axis is undefined and dividing by s would blow up,
            // so the previous normal carries on.
            if (s > 1e-6f) {
                const float angle = std::atan2(s, glm::dot(tangents[i - 1], tangents[i]));
                normal = glm::angleAxis(angle, axis / s) * normal;
            }
            // Removes any part along the tangent, so rounding errors do not build up and skew the
            // rings over a long path.
            normal = glm::normalize(normal - tangents[i] * glm::dot(normal, tangents[i]));
        }
        // Each ring's frame is kept so the caps can rebuild the end rings at the same angles.
        normals[i] = normal;
        binormals[i] = glm::cross(tangents[i], normal);
        // The last vertex repeats the first with v = 1, as the seam for the texture.
        for (int j = 0; j <= sides; ++j) {
            const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
            const Vec3 dir = normal * std::cos(a) + binormals[i] * std::sin(a);
            AddVertex(mesh, path[i].position + dir * path[i].radius, dir,
                      Vec2(along[i] / length, static_cast<float>(j) / static_cast<float>(sides)));
        }
    }
    AddGridTriangles(mesh, base, sides, static_cast<int>(n) - 1);
    // The caps need separate vertices because their normals point out along the tube, not
    // sideways.
    if (caps) {
        for (int end = 0; end < 2; ++end) {
            const std::size_t i = end == 0 ? 0 : n - 1;
            // The start tangent points into the tube, so it is negated to face outwards.
            const Vec3 out = end == 0 ? -tangents[i] : tangents[i];
            const std::uint32_t centre =
                AddVertex(mesh, path[i].position, out, Vec2(end == 0 ? 0.0f : 1.0f, 0.5f));
            for (int j = 0; j <= sides; ++j) {
                const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
                const Vec3 dir = normals[i] * std::cos(a) + binormals[i] * std::sin(a);
                AddVertex(mesh, path[i].position + dir * path[i].radius, out,
                          Vec2(end == 0 ? 0.0f : 1.0f, 0.5f));
            }
            for (int j = 0; j < sides; ++j)
                mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + static_cast<std::uint32_t>(j),
                                                         centre + 2 + static_cast<std::uint32_t>(j)});
        }
    }
    // Only this tube's triangles are checked; earlier strokes have already been oriented.
    FixWinding(mesh, firstIndex);
    // The count includes the caps, so this has to come after they are added.
    mesh.subMeshes.push_back({firstIndex, static_cast<std::uint32_t>(mesh.indices.size()) - firstIndex});
}

// The result has exactly one sub-mesh, which is empty when the path has fewer than two distinct
// points.
MeshData BuildTube(const std::vector<TubePoint>& path, int sides, bool caps) {
    MeshData mesh;
    AppendTube(mesh, path, sides, caps);
    return mesh;
}

}  // namespace engine
