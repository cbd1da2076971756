/*
 * Two references to a glm::vec3 that differ only in which Vector3Variable they name; both reuse
 * Reference's constructors.
 */
#pragma once

#include <glm/vec3.hpp>

#include "game/variables/Reference.h"
#include "game/variables/Vector3Variable.h"

class Vector3Reference : public Reference<glm::vec3, Vector3Variable> {
public:
    using Reference::Reference;
};

namespace Project {
class Vector3Reference : public Reference<glm::vec3, Project::Vector3Variable> {
public:
    using Reference::Reference;
};
}  // namespace Project
