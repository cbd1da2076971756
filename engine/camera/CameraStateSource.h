#pragma once

#include <string_view>

// What a state-driven camera reads from its animated target: the name of the state it is in now.
// Implemented by components that run states (the animator, and fakes in tests); it gives way to
// the engine's Animator once that exists.
class CameraStateSource {
public:
    virtual ~CameraStateSource() = default;
    virtual std::string_view CurrentStateName() const = 0;
};
