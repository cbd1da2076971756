#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

// The outline effect drawn around a character's visual while it is enabled (the component's own
// enabled flag switches it). Its look is data; nothing is drawn headless.
class Outline : public Component {
public:
    static void Describe(TypeBuilder<Outline>& type);
    glm::vec4 outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    float outlineWidth = 2.0f;
};
