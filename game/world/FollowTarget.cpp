/*
 * Holds the object at a fixed displacement from its target, which FixOffset measures once and
 * Update then applies.
 */
#include "game/world/FollowTarget.h"

#include "engine/data/TypeBuilder.h"

namespace Project {

void FollowTarget::Start() {
    FixOffset();
}

void FollowTarget::Update() {
    Transform* followed = target.Get();
    if (followed == nullptr || (!_hasOffset && !FixOffset())) {
        return;
    }
    transform().SetPosition(followed->position() - _offset);
}

bool FollowTarget::FixOffset() {
    if (Transform* followed = target.Get()) {
        // A target at x 5 and an object at 2 give 3; Update then computes 5 - 3 = 2, so the object
        // does not jump.
        _offset = followed->position() - transform().position();
        _hasOffset = true;
    }
    return _hasOffset;
}

}  // namespace Project

void Project::FollowTarget::Describe(TypeBuilder<Project::FollowTarget>& type) {
    type.PACTUM_FIELD(target).PACTUM_FIELD(_offset);
}
