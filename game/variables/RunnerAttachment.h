#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/HandlerList.h"
#include "engine/dialogue/DialogueRunner.h"

#include "game/variables/DialogueRunnerVariable.h"

// How the dialogue's components attach to the published runner.
//
// Follow (in OnEnable) subscribes `Changed` to the variable and calls it with (none, current
// runner); Leave (in OnDisable) unsubscribes and calls it with (current runner, none). `Changed`
// removes the component's handler from the old runner and adds it to the new one, so a component
// is attached exactly while it is enabled and a runner is published. A missing variable does
// nothing.
//
// The handlers reach their component through its handle: one that outlives its component does
// nothing, and a blocking one then completes at once so that the dialogue does not stall.
namespace RunnerAttachment {

using Runner = Handle<Yarn::DialogueRunner>;
using Parameters = std::span<const std::string>;

template <auto Changed, class T>
void Follow(DialogueRunnerVariable* variable, T* owner) {
    if (variable == nullptr) {
        return;
    }
    variable->EventValueChanged += Bind<Changed>(owner);
    (owner->*Changed)(Runner(), variable->Value());
}

template <auto Changed, class T>
void Leave(DialogueRunnerVariable* variable, T* owner) {
    if (variable == nullptr) {
        return;
    }
    variable->EventValueChanged -= Bind<Changed>(owner);
    (owner->*Changed)(variable->Value(), Runner());
}

template <auto Member, class T>
Yarn::DialogueRunner::CommandHandler Plain(T& owner) {
    return [handle = Handle<T>(owner)](Parameters parameters) {
        if (T* target = handle.Get()) {
            (target->*Member)(parameters);
        }
    };
}

template <auto Member, class T>
Yarn::DialogueRunner::BlockingCommandHandler Blocking(T& owner) {
    return [handle = Handle<T>(owner)](Parameters parameters, std::function<void()> onComplete) {
        if (T* target = handle.Get()) {
            (target->*Member)(parameters, std::move(onComplete));
        } else {
            onComplete();
        }
    };
}

}  // namespace RunnerAttachment
