/*
 * Implements the handles through which callers steer tweens and sequences, while the state itself
 * sits in slots of the manager's pool. Setters change the slot found by ResolvePlaying and return
 * the handle for chaining, whether or not they found one. Less used settings, such as the curve
 * and callbacks, go to the entry that ExtraAt gives for the same index. Sequence methods hand
 * their placing work to the manager.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

// The handle side: every operation resolves the handle against its manager's pool first, so a
// stale or empty handle does nothing.

bool Tween::IsActive() const {
    return _manager != nullptr && _manager->ResolvePlaying(*this) != nullptr;
}

// Asks by serial instead of resolving a slot, so the answer does not depend on the slot still
// being this tween's. Serial 0 never counts as completed.
bool Tween::IsComplete() const {
    return _manager != nullptr && _serial != 0 && _manager->WasCompleted(_serial);
}

// Gives 0 for a handle that does not resolve, which looks the same as a tween of no length;
// IsActive tells them apart while the tween plays.
float Tween::Duration() const {
    const TweenManager::Slot* slot = _manager != nullptr ? _manager->Resolve(*this) : nullptr;
    return slot != nullptr ? slot->duration : 0.0f;
}

float Tween::Elapsed() const {
    const TweenManager::Slot* slot = _manager != nullptr ? _manager->Resolve(*this) : nullptr;
    return slot != nullptr ? _manager->Elapsed(_index) : 0.0f;
}

// With `complete` set this is the same as Complete(), a jump to the end; otherwise the tween is
// ended without going through Goto.
void Tween::Kill(bool complete) {
    if (complete) {
        Complete();
        return;
    }
    if (_manager != nullptr && _manager->ResolvePlaying(*this) != nullptr) {
        _manager->End(_index, false);
    }
}

void Tween::Complete() {
    if (_manager == nullptr) {
        return;
    }
    if (TweenManager::Slot* slot = _manager->ResolvePlaying(*this)) {
        _manager->Goto(_index, slot->duration);
    }
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenManager::Slot* slot = _manager != nullptr ? _manager->ResolvePlaying(*this) : nullptr) {
        slot->ease = ease;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (TweenManager::Slot* slot = _manager != nullptr ? _manager->ResolvePlaying(*this) : nullptr) {
        // Both steps are needed: the ease marks that a curve is used, and EaseValue alone would
        // treat it as linear. A later SetEase(Ease) replaces the mark.
        slot->ease = Ease::Curve;
        _manager->ExtraAt(_index).curve.Assign(curve);
    }
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (TweenManager::Slot* slot = _manager != nullptr ? _manager->ResolvePlaying(*this) : nullptr) {
        // Keeps the object's id, not its address, so the slot holds no pointer that could dangle.
        slot->target = target.Id();
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenManager::Slot* slot = _manager != nullptr ? _manager->ResolvePlaying(*this) : nullptr) {
        if ((slot->flags & TweenManager::kNested) == 0) {
            // Counted from the moment of the call: at time 10 a delay of 2 gives start 12. A
            // second call replaces the first delay instead of adding to it, and a negative one
            // counts as 0. Nested tweens are left as they are.
            slot->start = _manager->Now(*slot) + static_cast<double>(std::max(seconds, 0.0f));
        }
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (TweenManager::Slot* slot = _manager != nullptr ? _manager->ResolvePlaying(*this) : nullptr) {
        // The same position on the other time base.
        const double position = _manager->Now(*slot) - slot->start;
        // The position had to be read before this change, because Now depends on the slot's time
        // base. If the old clock reads 10 with start 7, the position is 3; with the new clock at
        // 25, start becomes 22.
        slot->flags = static_cast<std::uint8_t>(ignore ? slot->flags | TweenManager::kUnscaled
                                                       : slot->flags & ~TweenManager::kUnscaled);
        slot->start = _manager->Now(*slot) - position;
    }
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    if (_manager != nullptr && _manager->ResolvePlaying(*this) != nullptr) {
        _manager->ExtraAt(_index).onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    if (TweenManager::Slot* slot = _manager != nullptr ? _manager->ResolvePlaying(*this) : nullptr) {
        // The callback is tested before the move below, which may leave it empty. Passing an empty
        // callback clears the flag.
        slot->flags = static_cast<std::uint8_t>(callback ? slot->flags | TweenManager::kHasUpdate
                                                         : slot->flags & ~TweenManager::kHasUpdate);
        _manager->ExtraAt(_index).onUpdate = std::move(callback);
    }
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenManager::Slot* slot = _manager != nullptr ? _manager->ResolvePlaying(*this) : nullptr) {
        // The sequence's present duration is the start time, so the tween follows whatever has
        // been added so far. Reading it is why this method resolves the handle itself, while the
        // other sequence methods pass the handle on.
        _manager->Place(*this, tween, slot->duration, false);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (_manager != nullptr) {
        _manager->Place(*this, tween, 0.0f, true);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (_manager != nullptr) {
        // A negative time is raised to 0, so nothing is placed before the sequence begins.
        _manager->Place(*this, tween, std::max(atSeconds, 0.0f), false);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (_manager != nullptr) {
        _manager->AddCallback(*this, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_manager != nullptr) {
        // The seconds are passed on as given, with no clamp here, unlike in Insert.
        _manager->AddInterval(*this, seconds);
    }
    return *this;
}
