#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/core/Color.h"

class Camera;
class Transform;

// The matrix from a transform's local space to the world, built the way the engine places points
// (position, rotation, lossy scale), so what is drawn is where ray casts and the player driver
// find it.
glm::mat4 WorldMatrix(const Transform& transform);

// World to clip space for a camera, drawing to an area of the given aspect ratio. The engine's
// cameras look along their +z with y up; clip z runs -1 at the near plane to 1 at the far one.
glm::mat4 ViewProjection(const Camera& camera, float aspect);

// Screen pixels (lower left origin, of an area width x height) to clip space: for overlay canvases.
glm::mat4 PixelProjection(float width, float height);

// A colour as four bytes, channels clamped to 0..1.
void PackColor(Color color, std::uint8_t out[4]);
