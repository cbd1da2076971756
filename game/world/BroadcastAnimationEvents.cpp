#include "game/world/BroadcastAnimationEvents.h"

void BroadcastAnimationEvents::BroadcastEvent(const std::string& name) {
    for (const AnimationEventRecord& record : _events) {
        if (record._name == name) {
            record.Trigger();
        }
    }
}
