/*
 * Keeps one mesh in GL buffers and draws it a sub-mesh at a time. The first upload makes the
 * vertex array and its two buffers and later ones refill them; the sub-mesh ranges, bounds and
 * index count are kept beside them for drawing and culling. The GL context must be current for
 * uploads, draws and the deletion of an uploaded mesh.
 */
#include "engine/frontend/gl/GlMesh.h"

#include <cstddef>

namespace engine::frontend {

// The names are 0 until the first upload, so a mesh that never had one makes no GL call here.
GlMesh::~GlMesh() {
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void GlMesh::Upload(const MeshData& mesh, bool dynamic) {
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ibo);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        // The index buffer binding is part of the vertex array's state, so later uploads bind only
        // the array and the vertex buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    } else {
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    }
    mesh.Bounds(_min, _max);
    const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    const std::size_t vbytes = mesh.vertices.size() * sizeof(MeshVertex);
    const std::size_t ibytes = mesh.indices.size() * sizeof(std::uint32_t);
    // Growing buffers are reallocated; shrinking ones are reused so a tube that moves costs no allocation.
    if (vbytes > _vertexCapacity || !dynamic) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), mesh.vertices.data(), usage);
        _vertexCapacity = vbytes;
    } else if (vbytes > 0) {
        // A dynamic mesh of 1000 bytes followed by one of 600 keeps its 1000-byte buffer and
        // overwrites the front of it; 1200 bytes after that would reallocate.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), mesh.vertices.data());
    }
    if (ibytes > _indexCapacity || !dynamic) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), mesh.indices.data(), usage);
        _indexCapacity = ibytes;
    } else if (ibytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), mesh.indices.data());
    }
    // Unbound so that an index buffer bound later by other code does not replace this mesh's own.
    glBindVertexArray(0);
    _indexCount = static_cast<std::uint32_t>(mesh.indices.size());
    _subMeshes.clear();
    for (int i = 0; i < mesh.SubMeshCount(); ++i) _subMeshes.push_back(mesh.GetSubMesh(i));
}

void GlMesh::Draw(int subMesh) const {
    if (_subMeshes.empty() || subMesh < 0 || subMesh >= static_cast<int>(_subMeshes.size())) return;
    const SubMesh& s = _subMeshes[static_cast<std::size_t>(subMesh)];
    if (s.indexCount == 0) return;
    glBindVertexArray(_vao);
    // The offset is in bytes: a sub-mesh that starts at index 6 begins 24 bytes in.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(s.firstIndex) * sizeof(std::uint32_t)));
}

}  // namespace engine::frontend
