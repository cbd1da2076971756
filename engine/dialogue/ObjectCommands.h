#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineModule.h"

class Engine;
class GameObject;

namespace Yarn {

// Commands that component types answer on the objects a script names: "<<set_int Score 5>>"
// finds the active object named "Score" and calls the set_int method of each of its components
// that declares one, with the words after the object's name ("5"). One per engine
// (engine.Module<ObjectCommands>()); types declare their commands once, at registration:
//
//   commands.Declare<YarnCommandSetInt, &YarnCommandSetInt::SetInt>("set_int");
class ObjectCommands : public EngineModule {
public:
    using Words = std::span<const std::string>;

    explicit ObjectCommands(Engine& engine) : _engine(engine) {}

    template <class T, void (T::*Member)(Words)>
    void Declare(std::string command) {
        _entries.push_back({std::move(command),
                            [](Component& component) { return dynamic_cast<T*>(&component) != nullptr; },
                            [](Component& component, Words words) {
                                (static_cast<T&>(component).*Member)(words);
                            }});
    }

    // `words` is the whole command: its name, the object's name, then the method's words. False
    // when no active object of that name has a component that declares the command.
    bool Run(Words words) const;

private:
    struct Entry {
        std::string command;
        bool (*matches)(Component&);
        void (*invoke)(Component&, Words);
    };

    static GameObject* FindActive(const GameObject& object, std::string_view name);

    Engine& _engine;
    std::vector<Entry> _entries;
};

}  // namespace Yarn
