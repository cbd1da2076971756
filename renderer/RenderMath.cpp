/*
 * Builds the matrices that take local points to the world and on to OpenGL clip space, and packs
 * colours for vertices. The functions keep no state; a world matrix is applied first and a view
 * projection after it.
 */
#include "renderer/RenderMath.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

glm::mat4 WorldMatrix(const Transform& transform) {
    const glm::mat4 translation = glm::translate(glm::mat4(1.0f), transform.position());
    // Read right to left: a point is scaled, then rotated, then moved.
    return glm::scale(translation * glm::mat4_cast(transform.rotation()), transform.lossyScale());
}

glm::mat4 ViewProjection(const Camera& camera, float aspect) {
    const Transform& eye = camera.transform();
    const glm::mat4 view =
        glm::mat4_cast(glm::inverse(eye.rotation())) * glm::translate(glm::mat4(1.0f), -eye.position());
    const float n = camera.nearClipPlane();
    // Keeps the depth range above zero, since it is a divisor in both projections.
    const float f = std::max(camera.farClipPlane(), n + 1e-3f);
    glm::mat4 projection(0.0f);
    if (camera.orthographic()) {
        const float halfHeight = camera.orthographicSize();
        projection[0][0] = 1.0f / (halfHeight * aspect);
        projection[1][1] = 1.0f / halfHeight;
        // With n = 1 and f = 3, z maps to z - 2, giving -1 and 1 at the planes.
        projection[2][2] = 2.0f / (f - n);
        projection[3][2] = -(f + n) / (f - n);
        projection[3][3] = 1.0f;
    } else {
        const float t = std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
        projection[0][0] = 1.0f / (t * aspect);
        projection[1][1] = 1.0f / t;
        projection[2][2] = (f + n) / (f - n);
        // Makes w the view depth, so the division by w shrinks distant points.
        projection[2][3] = 1.0f;
        projection[3][2] = -2.0f * f * n / (f - n);
    }
    return projection * view;
}

glm::mat4 PixelProjection(float width, float height) {
    return glm::ortho(0.0f, width, 0.0f, height, -1000.0f, 1000.0f);
}

void PackColor(Color color, std::uint8_t out[4]) {
    const auto byte = [](float v) {
        // Adding 0.5 rounds to nearest: 0.5 becomes 128.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    out[0] = byte(color.r);
    out[1] = byte(color.g);
    out[2] = byte(color.b);
    out[3] = byte(color.a);
}
