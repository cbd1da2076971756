#pragma once

#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

class AnimationCurve;
class Object;
class TweenManager;

// What a tween calls when it completes, on each of its steps, or at its place in a sequence.
// Kept inline (no heap); capture handles or small values.
using TweenCallback = InlineFunction<void(), 48>;

// A handle to one tween of the engine's TweenManager. Tweens live in a pool; a handle names one
// slot and the serial number of the tween made in it, so a handle to a tween that has ended (and
// whose slot went to a new tween) reads as inactive and its operations do nothing.
// An empty handle behaves the same way. A handle must not be used after its engine is gone.
//
// Setting up (ease, target, delay, callbacks) is done right after creation, before the tween's
// first step: `Tweens::Move(transform, to, 0.5f).SetEase(Ease::InQuad).OnComplete([this] {...});`
class Tween {
public:
    Tween() = default;

    // The tween exists and has not ended (neither completed nor stopped).
    bool IsActive() const;
    // The tween played to its end (or was completed). Stays true for as long as the handle is kept,
    // so a WaitUntil on it started any time later ends at once.
    bool IsComplete() const;
    float Duration() const;
    // Seconds on the tween's clock since it began playing, up to Duration (negative while a delay
    // runs); once ended, where it stopped.
    float Elapsed() const;

    // Stops the tween where it stands: nothing more is written and no completion callback runs.
    // With `complete`, it is completed instead.
    void Kill(bool complete = false);
    // Jumps to the end: writes the end value (a sequence runs the rest of its steps in order),
    // runs the completion callback and ends the tween.
    void Complete();

    Tween& SetEase(Ease ease);
    // Eases by a curve: at elapsed time t the eased fraction is the curve at
    // (t / duration) * (time of its last key), so the whole curve plays once. The curve is copied.
    Tween& SetEase(const AnimationCurve& curve);
    // The object the tween animates. A tween whose target has been destroyed stops at its next
    // step without writing anything (no completion callback). Transform and UI tweens set it.
    Tween& SetTarget(const Object& target);
    // Waits this many seconds before playing. Set it before appending the tween to a sequence.
    Tween& SetDelay(float seconds);
    // Plays by unscaled time (on through a pause or a time scale of 0), or back by game time.
    // Set it right after creation; in a sequence, the sequence's own setting counts.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    Tween& OnComplete(TweenCallback callback);
    // After each step that wrote a value.
    Tween& OnUpdate(TweenCallback callback);

    bool IsEmpty() const { return _serial == 0; }
    void Reset() { *this = Tween(); }
    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t serial)
        : _manager(manager), _index(index), _serial(serial) {}

    TweenManager* _manager = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _serial = 0;
};

// A tween made of other tweens and callbacks placed on one timeline. Appended tweens play one
// after the other, a joined tween starts with the item appended last, callbacks run when the
// timeline reaches them; items reached in the same step run in the order they were added.
// A tween placed in a sequence is played by it (its own Kill still stops it). When the target of
// a tween in the sequence is destroyed, the whole sequence stops there.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& AppendInterval(float seconds);

private:
    friend class TweenManager;
    using Tween::Tween;
};
