#include "game/world/BroadcastAnimationEvents.h"

#include "game/world/RecordField.h"

std::span<const RecordMember> RecordMembers(const AnimationEventRecord*) {
    static const RecordMember members[] = {
        RecordMember::Of<&AnimationEventRecord::_name>("_name"),
        RecordMember::Of<&AnimationEventRecord::_event>("_event"),
    };
    return members;
}

void BroadcastAnimationEvents::BroadcastEvent(const std::string& name) {
    for (const AnimationEventRecord& record : _events) {
        if (record._name == name) {
            record.Trigger();
        }
    }
}
