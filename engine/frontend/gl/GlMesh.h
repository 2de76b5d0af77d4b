#pragma once
// A mesh on the GPU: one vertex buffer (position, normal, uv), one index buffer, and its sub-meshes.
#include <epoxy/gl.h>

#include <vector>

#include "engine/render/Mesh.h"

namespace engine::frontend {

class GlMesh {
public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Replaces the contents; `dynamic` for meshes rebuilt often (tubes that follow moving bones).
    void Upload(const MeshData& mesh, bool dynamic = false);
    void Draw(int subMesh) const;
    int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    bool Empty() const { return _indexCount == 0; }
    // The box around the vertices of the last upload, in the mesh's own space.
    const Vec3& BoundsMin() const { return _min; }
    const Vec3& BoundsMax() const { return _max; }

private:
    GLuint _vao = 0, _vbo = 0, _ibo = 0;
    std::size_t _vertexCapacity = 0, _indexCapacity = 0;
    std::uint32_t _indexCount = 0;
    std::vector<SubMesh> _subMeshes;
    Vec3 _min{0.0f}, _max{0.0f};
};

}  // namespace engine::frontend
