#pragma once

#include <glm/vec3.hpp>

#include "game/variables/Variable.h"

class Vector3Variable final : public Variable<glm::vec3> {};

namespace Project {
// The game's own vector variable, of the same shape as the package's.
class Vector3Variable final : public Variable<glm::vec3> {};
}  // namespace Project
