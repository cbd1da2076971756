#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "renderer/Gl.h"

// A vertex of lit meshes: world position, world normal, colour (0..255 per channel).
struct LitVertex {
    glm::vec3 position;
    glm::vec3 normal;
    std::uint8_t color[4];
};

// A vertex of textured, unlit quads (sprites, UI, text): position, texture coordinate, colour.
struct TexturedVertex {
    glm::vec3 position;
    glm::vec2 uv;
    std::uint8_t color[4];
};

// A stretch of a batch's indices drawn with one texture and one clip rectangle.
struct BatchSegment {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    GLuint texture = 0;
    glm::ivec4 scissor{0, 0, -1, -1};  // x, y, width, height in target pixels; width < 0: none
};

// Vertices and indices collected on the CPU during a frame and drawn in as few calls as there are
// segments. Clear keeps the capacity, so a steady scene allocates nothing per frame. The GPU
// buffers grow when a frame needs more and are otherwise updated in place.
template <class Vertex>
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    void Clear() {
        vertices.clear();
        indices.clear();
        segments.clear();
    }
    bool empty() const { return indices.empty(); }
    std::uint32_t base() const { return static_cast<std::uint32_t>(vertices.size()); }
    // Starts a new segment when the texture or the clip changes.
    void Use(GLuint texture, glm::ivec4 scissor);
    // Closes the last segment at the current index count.
    void Close();
    // Sends the buffers and draws every segment; returns the number of draw calls.
    int Draw();

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<BatchSegment> segments;

private:
    GLuint _vao = 0;
    GLuint _vbo = 0;
    GLuint _ibo = 0;
    std::size_t _vboBytes = 0;
    std::size_t _iboBytes = 0;
};
