#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HandlerList.h"

// An editor-configured list of callbacks with zero or one argument: the persistent calls read from
// data (a target object, component or asset, a method name, and a constant argument or the event's
// own argument), which the data loader resolves through the registry into handlers, plus the
// listeners added from code. Invoke runs the persistent calls first, in their configured order,
// then the code listeners. Invoking an empty event does nothing.
template <class... Args>
class SceneEvent {
public:
    struct PersistentCall {
        std::string description;  // "Target.Method", for logs and tools
        HandlerList<Args...> call;
    };

    void AddListener(const HandlerList<Args...>& listener) { _listeners += listener; }
    void RemoveListener(const HandlerList<Args...>& listener) { _listeners -= listener; }
    void RemoveAllListeners() { _listeners = {}; }

    void AddPersistentCall(std::string description, HandlerList<Args...> call) {
        _persistent.push_back({std::move(description), std::move(call)});
    }
    std::size_t GetPersistentEventCount() const { return _persistent.size(); }
    const std::vector<PersistentCall>& persistentCalls() const { return _persistent; }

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
