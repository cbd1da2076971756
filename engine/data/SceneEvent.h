#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/HandlerList.h"
#include "engine/core/ObjectRemap.h"
#include "engine/data/MethodInfo.h"

// An editor-configured list of callbacks with zero or one argument: the persistent calls read from
// data (a target object, component or asset, a method name, and a constant argument or the event's
// own argument), which the data loader resolves through the registry into handlers, plus the
// listeners added from code. Invoke runs the persistent calls first, in their configured order,
// then the code listeners. Invoking an empty event does nothing. A persistent call whose target
// has been destroyed is skipped.
template <class... Args>
class SceneEvent {
    static_assert(sizeof...(Args) <= 1, "scene events have zero or one argument");

public:
    // A call read from content and the handler that makes it.
    struct PersistentCall : ResolvedCall {
        HandlerList<Args...> handler;
    };

    void AddListener(const HandlerList<Args...>& listener) { _listeners += listener; }
    void RemoveListener(const HandlerList<Args...>& listener) { _listeners -= listener; }
    void RemoveAllListeners() { _listeners = {}; }

    // For the loader: a call it resolved through the registry.
    void AddPersistentCall(ResolvedCall call) {
        _persistent.push_back({std::move(call), {}});
        MakeHandler(_persistent.back());
    }
    std::size_t GetPersistentEventCount() const { return _persistent.size(); }
    const std::vector<PersistentCall>& persistentCalls() const { return _persistent; }

    // For a copy of a subtree: the calls that targeted an object of the original target its copy.
    void RepointCalls(const ObjectRemap& remap) {
        for (PersistentCall& call : _persistent) {
            if (Object* copy = remap.Find(call.target.Id())) {
                call.target = Handle<Object>(copy);
                MakeHandler(call);
            }
        }
    }

    void Invoke(Args... args) const {
        for (std::size_t i = 0; i < _persistent.size(); ++i) {
            _persistent[i].handler.Invoke(args...);
        }
        _listeners.Invoke(args...);
    }

private:
    // The handler holds its own copy of the call, so a copied event keeps calling the targets it was
    // copied with until it is re-pointed.
    static void MakeHandler(PersistentCall& call) {
        call.handler =
            HandlerList<Args...>([resolved = static_cast<const ResolvedCall&>(call)](Args... args) {
                const void* argument = nullptr;
                ((argument = &args), ...);
                resolved.Invoke(argument);
            });
    }

    std::vector<PersistentCall> _persistent;
    HandlerList<Args...> _listeners;
};
