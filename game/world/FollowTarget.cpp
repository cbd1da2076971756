#include "game/world/FollowTarget.h"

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
        _offset = followed->position() - transform().position();
        _hasOffset = true;
    }
    return _hasOffset;
}

}  // namespace Project
