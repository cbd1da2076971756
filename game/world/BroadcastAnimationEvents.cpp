/*
 * Walks the whole record list without stopping at the first match, and describes BroadcastEvent as
 * a method next to the records' serialized names and events.
 */
#include "game/world/BroadcastAnimationEvents.h"

#include "engine/data/TypeBuilder.h"

void BroadcastAnimationEvents::BroadcastEvent(const std::string& name) {
    for (const AnimationEventRecord& record : _events) {
        if (record._name == name) {
            record.Trigger();
        }
    }
}

void AnimationEventRecord::Describe(TypeBuilder<AnimationEventRecord>& type) {
    type.PACTUM_FIELD(_name).PACTUM_FIELD(_event);
}

void BroadcastAnimationEvents::Describe(TypeBuilder<BroadcastAnimationEvents>& type) {
    type.PACTUM_FIELD(_events).PACTUM_METHOD(BroadcastEvent);
}
