/*
 * Gathers geometry on the CPU and draws it as indexed triangles, split wherever the texture or the
 * clip changes. A frame runs Clear, then Use before the indices it applies to, then Draw, which
 * closes the last segment, uploads both arrays and issues one call per non-empty segment. Indices
 * added before the first Use belong to no segment and are not drawn. Creation, drawing and
 * destruction all make GL calls and need a current context.
 */
#include "renderer/Batch.h"

#include <cstddef>

namespace {

// The pointer is never read; its type alone picks the overload that matches the vertex layout.
// Attribute numbers 0 to 2 must agree with the shader's inputs.
void DescribeVertex(LitVertex*) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex),
                          reinterpret_cast<void*>(offsetof(LitVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex),
                          reinterpret_cast<void*>(offsetof(LitVertex, normal)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LitVertex),
                          reinterpret_cast<void*>(offsetof(LitVertex, color)));
}

void DescribeVertex(TexturedVertex*) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TexturedVertex),
                          reinterpret_cast<void*>(offsetof(TexturedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TexturedVertex),
                          reinterpret_cast<void*>(offsetof(TexturedVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TexturedVertex),
                          reinterpret_cast<void*>(offsetof(TexturedVertex, color)));
}

}  // namespace

template <class Vertex>
Batch<Vertex>::Batch() {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array records this index buffer binding, so Draw gets it back by binding _vao
    // alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    DescribeVertex(static_cast<Vertex*>(nullptr));
    glBindVertexArray(0);
}

template <class Vertex>
Batch<Vertex>::~Batch() {
    glDeleteBuffers(1, &_ibo);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

template <class Vertex>
void Batch<Vertex>::Use(GLuint texture, glm::ivec4 scissor) {
    if (!segments.empty()) {
        BatchSegment& last = segments.back();
        if (last.texture == texture && last.scissor == scissor) {
            return;
        }
        Close();
        // Nothing was added since the last Use, so the segment is retargeted instead of leaving an
        // empty one behind. Its firstIndex still equals the current index count.
        if (last.indexCount == 0) {
            last.texture = texture;
            last.scissor = scissor;
            return;
        }
    }
    BatchSegment segment;
    segment.firstIndex = static_cast<std::uint32_t>(indices.size());
    segment.texture = texture;
    segment.scissor = scissor;
    segments.push_back(segment);
}

template <class Vertex>
void Batch<Vertex>::Close() {
    if (!segments.empty()) {
        // The count is worked out from firstIndex, so closing again after more indices simply
        // extends the segment.
        segments.back().indexCount = static_cast<std::uint32_t>(indices.size()) - segments.back().firstIndex;
    }
}

template <class Vertex>
int Batch<Vertex>::Draw() {
    Close();
    if (indices.empty()) {
        return 0;
    }
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const std::size_t vertexBytes = vertices.size() * sizeof(Vertex);
    if (vertexBytes > _vboBytes) {
        // Doubling leaves headroom: a frame needing 1000 bytes allocates 2000, and later frames up
        // to 2000 bytes reuse that storage.
        _vboBytes = vertexBytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboBytes), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices.data());
    const std::size_t indexBytes = indices.size() * sizeof(std::uint32_t);
    if (indexBytes > _iboBytes) {
        _iboBytes = indexBytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_iboBytes), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());
    int calls = 0;
    for (const BatchSegment& segment : segments) {
        if (segment.indexCount == 0) {
            continue;
        }
        // Texture 0 means that the segment does not care; whatever is bound stays bound.
        if (segment.texture != 0) {
            glBindTexture(GL_TEXTURE_2D, segment.texture);
        }
        if (segment.scissor.z >= 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(segment.scissor.x, segment.scissor.y, segment.scissor.z, segment.scissor.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // GL wants the start as a byte offset into the index buffer: firstIndex 6 becomes 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(segment.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(segment.firstIndex) * sizeof(std::uint32_t)));
        ++calls;
    }
    // Left enabled, the last clip would also cut later drawing and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

// The member definitions live in this source file, so a batch of another vertex type needs its own
// DescribeVertex overload and a line here to link.
template class Batch<LitVertex>;
template class Batch<TexturedVertex>;
