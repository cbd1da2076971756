/*
 * Supplies a small asset type and a component type through which data tests can load fields,
 * resolve references and call methods by name. RegisterDataTestTypes describes both to a registry;
 * after that, data can fill the described members and events can call the described methods. What
 * happened is left in plain members that are not described, for a test to read back.
 */
#pragma once

// Component and asset types that the data tests register, with a field of every supported kind.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/data/Asset.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Prefab.h"
#include "engine/data/SceneEvent.h"
#include "engine/data/TypeRegistry.h"

enum class Gait { Walk, Run };
PACTUM_ENUM_NAMES(Gait, "Gait", Walk, Run);

class Counter : public Asset {
public:
    int _value = 0;
    // Points to its own type, so data can link one Counter to another.
    Counter* _next = nullptr;
    // Not described, so a true value comes from OnEnable and not from data.
    bool enabledOnce = false;
    void Add(int amount) { _value += amount; }

protected:
    void OnEnable() override { enabledOnce = true; }
};

class Mover : public Component {
public:
    float _speed = 1.0f;
    int _count = 0;
    bool _flag = false;
    std::string _label;
    glm::vec3 _offset{0.0f};
    Color _tint;
    Color _shade;
    Gait _gait = Gait::Walk;
    Handle<GameObject> _target;
    Handle<Mover> _other;
    Counter* _counter = nullptr;
    Prefab* _prefab = nullptr;
    std::vector<int> _numbers;
    std::vector<Handle<GameObject>> _targets;
    SceneEvent<> onDone;
    SceneEvent<int> onScore;

    // Collects calls in the order they arrive, with the argument written into the text:
    // AddScore(3) adds "AddScore 3". SetSpeed adds nothing here; its effect shows in _speed.
    std::vector<std::string> calls;
    bool awoken = false;

    void Jump() { calls.push_back("Jump"); }
    void SetSpeed(float speed) { _speed = speed; }
    void AddScore(int score) { calls.push_back("AddScore " + std::to_string(score)); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }

protected:
    void Awake() override { awoken = true; }
};

// Describes the types from outside with builder functions, in place of a static Describe in the
// class. A field or method added above stays unknown to the registry until it is listed here.
inline void RegisterDataTestTypes(TypeRegistry& registry) {
    registry.Add<Counter>("Counter", [](TypeBuilder<Counter>& type) {
        type.PACTUM_FIELD(_value).PACTUM_FIELD(_next).PACTUM_METHOD(Add);
    });
    registry.Add<Mover>("Mover", [](TypeBuilder<Mover>& type) {
        type.PACTUM_FIELD(_speed)
            .PACTUM_FIELD(_count)
            .PACTUM_FIELD(_flag)
            .PACTUM_FIELD(_label)
            .PACTUM_FIELD(_offset)
            .PACTUM_FIELD(_tint)
            .PACTUM_FIELD(_shade)
            .PACTUM_FIELD(_gait)
            .PACTUM_FIELD(_target)
            .PACTUM_FIELD(_other)
            .PACTUM_FIELD(_counter)
            .PACTUM_FIELD(_prefab)
            .PACTUM_FIELD(_numbers)
            .PACTUM_FIELD(_targets)
            .PACTUM_FIELD(onDone)
            .PACTUM_FIELD(onScore)
            .PACTUM_METHOD(Jump)
            .PACTUM_METHOD(SetSpeed)
            .PACTUM_METHOD(AddScore)
            .PACTUM_METHOD(Say);
    });
}
