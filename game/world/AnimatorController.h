#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class Animator;
class GameObject;

// Animator requests from scene events that pass one fixed text: a parameter name and a value
// separated by a comma or a semicolon ("Speed,1.5", "Open;true"), or a trigger name. Each request
// is logged as "name value" (or "name" for a trigger) and applied to every animator of
// `animators` in list order. A text without a value, or with one that does not convert, is
// reported and changes nothing.
class AnimatorController : public Component {
public:
    static void Describe(TypeBuilder<AnimatorController>& type);
    // Serialized field.
    std::vector<Handle<Animator>> animators;

    // Activates `object` when its own active flag is off, deactivates it otherwise.
    void SwapVisibility(GameObject* object);
    void SetFloat(const std::string& parameter);
    void SetInt(const std::string& parameter);
    void SetBool(const std::string& parameter);
    void SetTrigger(const std::string& parameter);

private:
    template <class T, class Parse, class Apply>
    void SetValue(const char* operation, const char* example, const std::string& parameter, Parse parse,
                  Apply apply);
};
