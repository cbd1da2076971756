#include "engine/dialogue/ObjectCommands.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Yarn {

GameObject* ObjectCommands::FindActive(const GameObject& object, std::string_view name) {
    if (!object.activeInHierarchy()) {
        return nullptr;
    }
    if (object.Name() == name) {
        return const_cast<GameObject*>(&object);
    }
    for (const auto& child : object.children()) {
        if (GameObject* found = FindActive(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

bool ObjectCommands::Run(Words words) const {
    if (words.size() < 2) {
        return false;
    }
    GameObject* target = nullptr;
    for (const auto& scene : _engine.scenes()) {
        for (const auto& root : scene->rootObjects()) {
            target = target != nullptr ? target : FindActive(*root, words[1]);
        }
    }
    if (target == nullptr) {
        return false;
    }
    // The answering methods are listed first, so that one which adds or removes a component does
    // not change who answers this command. Destroyed components live until the end of the frame.
    std::vector<std::pair<Component*, const Entry*>> answering;
    for (const auto& component : target->components()) {
        for (const Entry& entry : _entries) {
            if (entry.command == words[0] && entry.matches(*component)) {
                answering.emplace_back(component.get(), &entry);
            }
        }
    }
    for (const auto& [component, entry] : answering) {
        entry->invoke(*component, words.subspan(2));
    }
    return !answering.empty();
}

}  // namespace Yarn
