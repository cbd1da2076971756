#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HandlerList.h"
#include "engine/data/MethodInfo.h"

// An editor-configured list of callbacks with zero or one argument: the persistent calls read from
// data (a target object, component or asset, a method name, and a constant argument or the event's
// own argument), which the data loader resolves through the registry into handlers, plus the
// listeners added from code. Invoke runs the persistent calls first, in their configured order,
// then the code listeners. Invoking an empty event does nothing. A persistent call whose target
// has been destroyed is skipped.
template <class... Args>
class SceneEvent {
public:
    struct PersistentCall {
        std::string description;  // "Target.Method", for logs and tools
        HandlerList<Args...> call;
        ResolvedCall resolved;  // what the loader read (empty for calls added by code)
    };

    void AddListener(const HandlerList<Args...>& listener) { _listeners += listener; }
    void RemoveListener(const HandlerList<Args...>& listener) { _listeners -= listener; }
    void RemoveAllListeners() { _listeners = {}; }

    void AddPersistentCall(std::string description, HandlerList<Args...> call) {
        _persistent.push_back({std::move(description), std::move(call), {}});
    }
    void AddPersistentCall(ResolvedCall resolved, HandlerList<Args...> call) {
        std::string description = resolved.description;
        _persistent.push_back({std::move(description), std::move(call), std::move(resolved)});
    }
    std::size_t GetPersistentEventCount() const { return _persistent.size(); }
    const std::vector<PersistentCall>& persistentCalls() const { return _persistent; }

    // For the loader: lets `rebuild` re-point calls of a copied prefab.
    template <class F>
    void RebuildPersistentCalls(F&& rebuild) {
        for (PersistentCall& call : _persistent) {
            rebuild(call);
        }
    }

    void Invoke(Args... args) const {
        for (std::size_t i = 0; i < _persistent.size(); ++i) {
            _persistent[i].call.Invoke(args...);
        }
        _listeners.Invoke(args...);
    }

private:
    std::vector<PersistentCall> _persistent;
    HandlerList<Args...> _listeners;
};
