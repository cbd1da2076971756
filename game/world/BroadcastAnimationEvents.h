#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/SceneEvent.h"

// A named scene event that animation clips raise by name.
struct AnimationEventRecord {
    static void Describe(TypeBuilder<AnimationEventRecord>& type);
    // Serialized fields.
    std::string _name;
    SceneEvent<> _event;

    const std::string& Name() const { return _name; }
    void Trigger() const { _event.Invoke(); }
};

// Turns animation events of clips into scene events: BroadcastEvent(name) raises, in list order,
// every record whose name is exactly `name` (several may share one); an unknown name does nothing.
class BroadcastAnimationEvents : public Component {
public:
    static void Describe(TypeBuilder<BroadcastAnimationEvents>& type);
    // Serialized field.
    std::vector<AnimationEventRecord> _events;

    void BroadcastEvent(const std::string& name);
};
