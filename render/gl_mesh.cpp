/*
 * Stores a mesh in GL buffers and describes to its vertex array how vertices and instance records
 * are laid out. Upload comes first; then either BindInstances points the instance inputs at a
 * buffer, or UseConstantInstance replaces them with fixed values, before Draw. One table,
 * kInstanceInputs, drives all three instance steps, so a changed record layout has to be changed
 * there and in kInstanceFloats together.
 */
#include "render/gl_mesh.h"

#include <cstddef>
#include <cstdint>

#include "render/scene_shaders.h"

namespace rs {
namespace {

const void* ByteOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Where each instance input lives in a record: (location, floats, offset in floats).
struct InstanceInput {
    int location;
    int size;
    int offset;
};
// A matrix input takes one location per column, so the model matrix fills four rows of four floats
// and the normal matrix three rows of three. The last entry ends at 33 + 4 = 37, which equals
// kInstanceFloats.
constexpr InstanceInput kInstanceInputs[] = {
    {shaders::kModel + 0, 4, 0},         {shaders::kModel + 1, 4, 4},
    {shaders::kModel + 2, 4, 8},         {shaders::kModel + 3, 4, 12},
    {shaders::kNormalMatrix + 0, 3, 16}, {shaders::kNormalMatrix + 1, 3, 19},
    {shaders::kNormalMatrix + 2, 3, 22}, {shaders::kColor, 4, 25},
    {shaders::kEmission, 4, 29},         {shaders::kUvTransform, 4, 33},
};

}  // namespace

GlMesh::~GlMesh() {
    if (vao_)
        glDeleteVertexArrays(1, &vao_);
    if (vertices_)
        glDeleteBuffers(1, &vertices_);
    if (indices_)
        glDeleteBuffers(1, &indices_);
}

void GlMesh::Upload(const MeshData& mesh, GLenum usage) {
    bool fresh = vao_ == 0;
    if (fresh) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
    }
    // The element buffer binding belongs to the vertex array, so the array has to be bound before
    // the index buffer.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), usage);
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
    // A repeated upload refills the same buffer names, so the attribute setup from the first one
    // still holds.
    if (!fresh) {
        glBindVertexArray(0);
        return;
    }
    constexpr GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(offsetof(MeshVertex, uv)));
    // A divisor of 1 advances these inputs once per instance instead of once per vertex. It is
    // vertex array state, so setting it once is enough.
    for (const InstanceInput& input : kInstanceInputs)
        glVertexAttribDivisor(input.location, 1);
    glBindVertexArray(0);
}

// The start is built into the pointers: with first = 2, the colour at float 25 begins at (2 * 37 +
// 25) * 4 = 396 bytes. The vertex array stays bound afterwards.
void GlMesh::BindInstances(GLuint buffer, size_t first) const {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr GLsizei stride = kInstanceFloats * sizeof(float);
    for (const InstanceInput& input : kInstanceInputs) {
        glEnableVertexAttribArray(input.location);
        glVertexAttribPointer(input.location, input.size, GL_FLOAT, GL_FALSE, stride,
                              ByteOffset((first * kInstanceFloats + input.offset) * sizeof(float)));
    }
}

void GlMesh::Draw(int instances) const {
    glBindVertexArray(vao_);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, instances);
}

// Enable flags belong to the bound vertex array, but the constant values belong to the context, so
// they carry over to other arrays until set again. BindInstances turns the inputs back on.
void UseConstantInstance(const float record[kInstanceFloats]) {
    for (const InstanceInput& input : kInstanceInputs) {
        glDisableVertexAttribArray(input.location);
        const float* v = record + input.offset;
        if (input.size == 4) {
            glVertexAttrib4f(input.location, v[0], v[1], v[2], v[3]);
        } else {
            glVertexAttrib3f(input.location, v[0], v[1], v[2]);
        }
    }
}

}  // namespace rs
