#pragma once

// Component and asset types that the data tests register, with a field of every supported kind.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/data/Asset.h"
#include "engine/data/Prefab.h"
#include "engine/data/SceneEvent.h"
#include "engine/data/TypeRegistry.h"

enum class Gait { Walk, Run };

class Counter : public Asset {
public:
    int _value = 0;
    Counter* _next = nullptr;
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

    std::vector<std::string> calls;
    bool awoken = false;

    void Jump() { calls.push_back("Jump"); }
    void SetSpeed(float speed) { _speed = speed; }
    void AddScore(int score) { calls.push_back("AddScore " + std::to_string(score)); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }

protected:
    void Awake() override { awoken = true; }
};

inline void RegisterDataTestTypes(TypeRegistry& registry) {
    registry.RegisterEnum<Gait>("Gait", {{"Walk", Gait::Walk}, {"Run", Gait::Run}});
    registry.RegisterAsset<Counter>("Counter")
        .Field("_value", &Counter::_value)
        .Field("_next", &Counter::_next)
        .Method("Add", &Counter::Add);
    registry.RegisterComponent<Mover>("Mover")
        .Field("_speed", &Mover::_speed)
        .Field("_count", &Mover::_count)
        .Field("_flag", &Mover::_flag)
        .Field("_label", &Mover::_label)
        .Field("_offset", &Mover::_offset)
        .Field("_tint", &Mover::_tint)
        .Field("_shade", &Mover::_shade)
        .Field("_gait", &Mover::_gait)
        .Field("_target", &Mover::_target)
        .Field("_other", &Mover::_other)
        .Field("_counter", &Mover::_counter)
        .Field("_prefab", &Mover::_prefab)
        .Field("_numbers", &Mover::_numbers)
        .Field("_targets", &Mover::_targets)
        .Field("onDone", &Mover::onDone)
        .Field("onScore", &Mover::onScore)
        .Method("Jump", &Mover::Jump)
        .Method("SetSpeed", &Mover::SetSpeed)
        .Method("AddScore", &Mover::AddScore)
        .Method("Say", &Mover::Say);
}
