#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Punch.h"

namespace {

// At t == 1 (the end of every ease) the end value itself, not a sum that may round short of it.
TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t) {
    if (t == 1.0f) {
        return b;
    }
    TweenValue out;
    for (int i = 0; i < 4; ++i) {
        out.f[i] = a.f[i] + (b.f[i] - a.f[i]) * t;
    }
    return out;
}

// Shortest-path spherical interpolation; `t` may overshoot 0..1 with Back and Elastic eases.
glm::quat Slerp(glm::quat a, glm::quat b, float t) {
    if (t == 1.0f) {
        return b;
    }
    float cosine = glm::dot(a, b);
    // q and -q are the same rotation, so flipping one end when the dot product is negative picks
    // the shorter way round.
    if (cosine < 0.0f) {
        b = -b;
        cosine = -cosine;
    }
    // Close to parallel, the sine below nears 0 and the division loses its precision. Above 0.9995
    // (an angle under about 0.032 radians) a normalized straight blend is practically the same.
    if (cosine > 0.9995f) {
        return glm::normalize(a + (b - a) * t);
    }
    const float angle = std::acos(std::min(cosine, 1.0f));
    const float sine = std::sin(angle);
    return (a * std::sin((1.0f - t) * angle) + b * std::sin(t * angle)) / sine;
}

// Logs the exception being handled as Guarded does, with the tween's target as context.
void LogCurrentException(const Object* context) {
    // The bare throw rethrows the exception in flight, so this may be called only from inside a
    // catch block; elsewhere it would terminate the program.
    Guarded(context, [] { throw; });
}

// Runs a tween callback; one that throws is logged and reported as failed. Small enough to inline
// into the frame loop, unlike Guarded itself.
template <class F>
[[gnu::always_inline]] inline bool RunCallback(const Object* context, F&& callback) {
    try {
        callback();
        return true;
    } catch (...) {
        LogCurrentException(context);
        return false;
    }
}

}  // namespace

TweenManager::TweenManager(Engine& engine) : _engine(engine), _objects(engine.Objects()) {}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() {
    return Engine::Current()->Module<TweenManager>();
}

std::uint32_t TweenManager::Allocate() {
    if (_free.empty()) {
        _chunks.push_back(std::make_unique<Chunk>());
        const std::uint32_t base = _slotCount;
        _slotCount += kChunkSize;
        _free.reserve(_slotCount);
        _active.reserve(_slotCount);
        for (std::uint32_t i = kChunkSize; i-- > 0;) {
            _free.push_back(base + i);
        }
    }
    const std::uint32_t index = _free.back();
    _free.pop_back();
    PACTUM_ASSERT(SlotAt(index).state == State::Free && ExtraAt(index).serial == 0,
                  "a tween slot on the free list is still in use");
    return index;
}

void TweenManager::Free(std::uint32_t index) {
    PACTUM_ASSERT(SlotAt(index).state != State::Free, "a tween slot is freed twice");
    Extra& extra = ExtraAt(index);
    for (std::uint32_t child = extra.firstChild; child != kNone;) {
        const std::uint32_t next = ExtraAt(child).nextSibling;
        Free(child);
        child = next;
    }
    Slot& slot = SlotAt(index);
    slot.setter.Reset();
    slot.state = State::Free;
    slot.flags = 0;
    slot.target = ObjectId{};
    extra.serial = 0;
    extra.getter.Reset();
    extra.onComplete.Reset();
    extra.onUpdate.Reset();
    extra.curve.Clear();
    extra.parent = extra.firstChild = extra.lastChild = extra.nextSibling = kNone;
    extra.start = extra.lastStart = extra.endedAt = 0.0f;
    _free.push_back(index);
}

Tween TweenManager::Create(TweenSetup setup) {
    const std::uint32_t index = Allocate();
    Slot& slot = SlotAt(index);
    Extra& extra = ExtraAt(index);
    slot.setter = std::move(setup.setter);
    // Both scalar kinds are copied through the integer member; a float tween later reads the same
    // 32 bits as slot.from.f.
    if (IsScalar(setup.kind)) {
        slot.from.i = setup.from.i[0];
        slot.to.i = setup.to.i[0];
    } else {
        extra.from = setup.from;
        extra.to = setup.to;
    }
    slot.target = setup.target != nullptr ? setup.target->Id() : ObjectId{};
    SetDuration(slot, setup.duration);
    slot.kind = setup.kind;
    slot.ease = kDefaultEase;
    slot.state = State::Playing;
    // The flags are still 0 here, so this reads game time.
    slot.start = Now(slot);
    if (setup.getter) {
        extra.getter = std::move(setup.getter);
    } else {
        // With no getter there is nothing to read at the first step, so the tween counts as
        // started and the given start value stands.
        slot.flags |= kStarted;
    }
    extra.vibrato = setup.vibrato;
    extra.elasticity = setup.elasticity;
    extra.serial = NextSerial();
    _active.push_back(index);
    return Tween(this, index, extra.serial);
}

std::uint32_t TweenManager::NextSerial() {
    // Four billion tweens in one engine would take years of play; should it ever wrap, the
    // completion record starts afresh, and handles older than that may read a new tween.
    if (++_lastSerial == 0) {
        // Serial 0 marks an empty handle and a free slot, so numbering restarts at 1.
        _completed.clear();
        _lastSerial = 1;
    }
    // Each word covers 64 serials: serial 130 is bit 2 of word 2. Growing the record here is what
    // lets RememberCompleted index it without a bounds check.
    const std::size_t word = _lastSerial / 64;
    if (word >= _completed.size()) {
        _completed.resize(word + 1, 0);
    }
    return _lastSerial;
}

bool TweenManager::WasCompleted(std::uint32_t serial) const {
    const std::size_t word = serial / 64;
    return word < _completed.size() && (_completed[word] & (std::uint64_t{1} << (serial % 64))) != 0;
}

void TweenManager::RememberCompleted(std::uint32_t serial) {
    _completed[serial / 64] |= std::uint64_t{1} << (serial % 64);
}

float TweenManager::Position(std::uint32_t index) const {
    const Slot& slot = SlotAt(index);
    const Extra& extra = ExtraAt(index);
    // An item has no clock of its own: with its sequence at 1.2 s and its start at 0.5 s, it
    // stands at 0.7 s. Nested sequences resolve upwards the same way.
    if ((slot.flags & kNested) != 0 && extra.parent != kNone) {
        return Position(extra.parent) - extra.start;
    }
    // Subtracted as doubles and narrowed afterwards, so a large clock time doesn't cost precision
    // in the small difference.
    return static_cast<float>(Now(slot) - slot.start);
}

float TweenManager::Elapsed(std::uint32_t index) const {
    const Slot& slot = SlotAt(index);
    if (slot.state != State::Playing) {
        return ExtraAt(index).endedAt;
    }
    const float position = std::min(Position(index), slot.duration);
    // An item whose turn hasn't come reads 0, while a top-level tween in its delay keeps its
    // negative value.
    return (slot.flags & kNested) != 0 ? std::max(position, 0.0f) : position;
}

double TweenManager::Now(const Slot& slot) const {
    const TimeState& time = _engine.time();
    return (slot.flags & kUnscaled) != 0 ? time.unscaledTime : time.time;
}

Sequence TweenManager::CreateSequence() {
    TweenSetup setup;
    setup.kind = TweenKind::Sequence;
    const Tween tween = Create(std::move(setup));
    return Sequence(this, tween._index, tween._serial);
}

void TweenManager::SetDuration(Slot& slot, float duration) {
    // A NaN (a script's 0/0) plays as no duration rather than poisoning every position after it.
    slot.duration = duration > 0.0f ? duration : 0.0f;
}

TweenManager::Slot* TweenManager::Resolve(const Tween& tween) const {
    // The index is checked before the slot is touched. A tween that has ended but isn't freed yet
    // still resolves; ResolvePlaying leaves those out.
    if (tween._manager != this || tween._serial == 0 || tween._index >= _slotCount) {
        return nullptr;
    }
    Slot& slot = SlotAt(tween._index);
    return ExtraAt(tween._index).serial == tween._serial && slot.state != State::Free ? &slot : nullptr;
}

TweenManager::Slot* TweenManager::ResolvePlaying(const Tween& tween) const {
    Slot* slot = Resolve(tween);
    return slot != nullptr && slot->state == State::Playing ? slot : nullptr;
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (std::uint32_t index : _active) {
        const Slot& slot = SlotAt(index);
        // A tween just placed in a sequence stays in the list until the next step drops it, so it
        // has to be skipped here.
        count += slot.state == State::Playing && (slot.flags & kNested) == 0 ? 1 : 0;
    }
    return count;
}

void TweenManager::RunFrameStep(FrameStep step) {
    if (step != FrameStep::Tweens) {
        return;
    }
    const double gameTime = _engine.time().time;
    const double unscaledTime = _engine.time().unscaledTime;
    // Tweens made during this step are appended behind `count` and wait for the next frame.
    const std::size_t count = _active.size();
    // The list is compacted in place: entries that stay are written back at `kept`, which never
    // runs ahead of `i`. Callbacks may append meanwhile and reallocate the vector, so the loop
    // uses positions, not iterators.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        Slot& slot = SlotAt(index);
        if ((slot.flags & kNested) != 0) {
            continue;  // its sequence plays it now
        }
        if (slot.state == State::Playing) {
            const double now = (slot.flags & kUnscaled) != 0 ? unscaledTime : gameTime;
            if (ClockRule::IsOver(now, slot.start, slot.duration)) {
                GotoEnd(index);
            } else {
                const auto position = static_cast<float>(now - slot.start);
                if (position >= 0.0f) {  // else still in its delay
                    // The clamp covers the narrowing to float, which can round the position past
                    // the duration.
                    PlayBetween(index, slot, std::min(position, slot.duration));
                }
            }
        } else if ((slot.flags & kSwept) != 0) {
            // Second sweep after the end. A tween that ends while being played in frame N is
            // marked in N+1 and freed in N+2.
            Free(index);
            continue;
        } else {
            // Ended since the last step: kept one more frame so that IsComplete still answers.
            slot.flags |= kSwept;
        }
        _active[kept++] = index;
    }
    // Closes the gap before the tweens added meanwhile: with 5 entries at the start, 3 kept and 2
    // added, entries 5 and 6 move to 3 and 4 and the size becomes 5.
    const std::size_t added = _active.size() - count;
    std::copy(_active.begin() + static_cast<std::ptrdiff_t>(count), _active.end(),
              _active.begin() + static_cast<std::ptrdiff_t>(kept));
    _active.resize(kept + added);
}

// Finds the live target and reads the start value at the first step; false (and the tween ended)
// when the target is gone or the getter threw.
inline bool TweenManager::PrepareStep(std::uint32_t index, Slot& slot, Object*& target) {
    // The target is looked up anew at each step and before the getter runs, so neither getter nor
    // setter is handed a destroyed object. Without a target they get null.
    if (!slot.target.IsNone()) {
        target = _objects.Find(slot.target);
        if (target == nullptr) {
            End(index, false);
            return false;
        }
    }
    if ((slot.flags & kStarted) == 0 && !Startup(index, target)) {
        End(index, false);
        return false;
    }
    return true;
}

// The per-frame path of every tween (a position short of its end); kept small so that it inlines
// into the frame loop, with the rarer work (start-up, sequences, vectors, callbacks, ending) out of
// line.
inline bool TweenManager::PlayBetween(std::uint32_t index, Slot& slot, float position) {
    Object* target = nullptr;
    if (!PrepareStep(index, slot, target)) {
        return false;
    }
    bool played;
    if (slot.kind == TweenKind::Float) {
        TweenValue value;
        value.f[0] = slot.from.f + (slot.to.f - slot.from.f) * EasedFraction(slot, index, position);
        played = RunCallback(target, [&] { slot.setter(target, value); });
    } else {
        played = Play(index, target, position);
    }
    if (!played) {
        End(index, false);
        return false;
    }
    // The test spares tweens without an update callback the out-of-line call.
    if ((slot.flags & kHasUpdate) != 0) {
        return Finish(index, false);
    }
    return true;
}

// The end: writes the end value itself and completes the tween.
[[gnu::noinline]] bool TweenManager::GotoEnd(std::uint32_t index) {
    Slot& slot = SlotAt(index);
    Object* target = nullptr;
    if (!PrepareStep(index, slot, target)) {
        return false;
    }
    bool played;
    if (slot.kind == TweenKind::Float) {
        TweenValue value;
        const float eased = EndFraction(slot, index);
        // A curve need not end at 1: from 2 to 6 with a last key value of 0.5, the tween ends at
        // 4. At exactly 1 the stored end value is used, free of rounding.
        value.f[0] = eased == 1.0f ? slot.to.f : slot.from.f + (slot.to.f - slot.from.f) * eased;
        played = RunCallback(target, [&] { slot.setter(target, value); });
    } else {
        played = Play(index, target, slot.duration);
    }
    if (!played) {
        End(index, false);
        return false;
    }
    return Finish(index, true);
}

// Steps a sequence's item. An item of duration 0 goes straight to its end, since 0 >= 0.
bool TweenManager::Goto(std::uint32_t index, float position) {
    Slot& slot = SlotAt(index);
    return position >= slot.duration ? GotoEnd(index) : PlayBetween(index, slot, position);
}

bool TweenManager::Finish(std::uint32_t index, bool reachedEnd) {
    const Slot& slot = SlotAt(index);
    // The setter may have stopped this tween, in which case its update callback must not run. The
    // result true means that nothing failed, not that the tween is still playing.
    if ((slot.flags & kHasUpdate) != 0 && slot.state == State::Playing) {
        const TweenCallback& onUpdate = ExtraAt(index).onUpdate;
        if (!Guarded(Context(slot), [&] { onUpdate(); })) {
            End(index, false);
            return false;
        }
    }
    if (reachedEnd) {
        // If the update callback stopped the tween, End finds it no longer playing and the
        // completion callback is skipped.
        End(index, true);
    }
    return true;
}

bool TweenManager::Startup(std::uint32_t index, Object* target) {
    Slot& slot = SlotAt(index);
    // Set before the getter runs, so that a getter which steps its own tween doesn't start it a
    // second time.
    slot.flags |= kStarted;
    Extra& extra = ExtraAt(index);
    return Guarded(target, [&] {
        const TweenValue from = extra.getter(target);
        if (IsScalar(slot.kind)) {
            slot.from.i = from.i[0];
        } else {
            extra.from = from;
        }
    });
}

float TweenManager::EndFraction(const Slot& slot, std::uint32_t index) const {
    // The end itself, not a fraction that might round short of 1.
    if (slot.ease != Ease::Curve) {
        return 1.0f;
    }
    const AnimationCurve& curve = ExtraAt(index).curve;
    return curve.Evaluate(curve.LastKeyTime());
}

inline float TweenManager::EasedFraction(const Slot& slot, std::uint32_t index, float position) const {
    if (position >= slot.duration) {
        return EndFraction(slot, index);
    }
    const float t = position / slot.duration;  // 0 <= position < duration here
    if (slot.ease == Ease::OutQuad) {
        return t * (2.0f - t);  // the default, kept inline for the common case
    }
    if (slot.ease == Ease::Linear) {
        return t;  // as common for values that move at an even pace (counters, fills)
    }
    if (slot.ease == Ease::Curve) {
        const AnimationCurve& curve = ExtraAt(index).curve;
        return curve.Evaluate(t * curve.LastKeyTime());
    }
    return EaseValue(slot.ease, t);
}

bool TweenManager::Play(std::uint32_t index, Object* target, float position) {
    Slot& slot = SlotAt(index);
    TweenValue value;
    switch (slot.kind) {
        case TweenKind::Sequence:
            return GotoSequence(index, position);
        case TweenKind::Callback:
            // Nothing to write: the callback is held in onComplete and runs when the item ends.
            return true;
        case TweenKind::Int: {
            // Whole numbers round to nearest, halves to the even neighbour.
            const double from = slot.from.i;
            const double to = slot.to.i;
            const double eased = EasedFraction(slot, index, position);
            // From 0 to 5 at a fraction of 0.5 gives 2.5 and writes 2; from 0 to 7 gives 3.5 and
            // writes 4.
            value.i[0] = static_cast<std::int32_t>(std::nearbyint(from + (to - from) * eased));
            break;
        }
        default:
            value = VectorValue(index, position);
            break;
    }
    return Guarded(target, [&] { slot.setter(target, value); });
}

TweenValue TweenManager::VectorValue(std::uint32_t index, float position) const {
    const Slot& slot = SlotAt(index);
    const Extra& extra = ExtraAt(index);
    if (slot.kind == TweenKind::Punch) {
        // A punch passes on an Ease value and no curve, so a tween eased by a curve falls back to
        // linear. Here `to` is the punch vector, added as an offset to the start value.
        const Ease ease = slot.ease == Ease::Curve ? Ease::Linear : slot.ease;
        return TweenValue::Of(extra.from.Vec3() + PunchOffset(extra.to.Vec3(), extra.vibrato,
                                                              extra.elasticity, slot.duration, position,
                                                              ease));
    }
    const float eased = EasedFraction(slot, index, position);
    if (slot.kind == TweenKind::Quaternion) {
        return TweenValue::Of(Slerp(extra.from.Quat(), extra.to.Quat(), eased));
    }
    return Lerp(extra.from, extra.to, eased);
}

// Visits the items in the order they were added, not by start time, and steps those whose start
// has been reached. Ended items are skipped, so each one finishes once.
bool TweenManager::GotoSequence(std::uint32_t index, float position) {
    const Slot& sequence = SlotAt(index);
    for (std::uint32_t child = ExtraAt(index).firstChild; child != kNone;
         child = ExtraAt(child).nextSibling) {
        if (sequence.state != State::Playing) {
            return true;  // stopped by one of its own callbacks
        }
        Slot& item = SlotAt(child);
        // Each item follows the clock's rule on the sequence's timeline: it ends once the timeline
        // reaches start + duration (the same sum that set the sequence's length, so a completed
        // sequence has reached the end of every item), and plays at its exact duration there.
        const float start = ExtraAt(child).start;
        if (item.state != State::Playing || !ClockRule::HasElapsed(position, start)) {
            continue;
        }
        // With A lasting 0.5 s from 0 and B lasting 1 s from 0.5, a step to 0.7 finishes A at its
        // full 0.5 and then plays B at 0.2.
        const float local = ClockRule::HasElapsed(position, start + item.duration)
                                ? item.duration
                                : std::max(position - start, 0.0f);
        if (item.kind == TweenKind::Callback) {
            // End runs the callback. If it throws, the error is logged and the sequence carries
            // on.
            End(child, true);
            continue;
        }
        if (!Goto(child, local)) {
            // A lost target or a failed setter in one item makes the caller end the whole
            // sequence. An item that was merely killed doesn't come through here.
            return false;
        }
    }
    return true;
}

void TweenManager::End(std::uint32_t index, bool completed) {
    Slot& slot = SlotAt(index);
    // Makes ending idempotent: a callback that stops or completes its own tween again has no
    // effect.
    if (slot.state != State::Playing) {
        return;
    }
    // Must come before the state change, since Elapsed returns endedAt itself once the tween isn't
    // playing.
    ExtraAt(index).endedAt = completed ? slot.duration : Elapsed(index);
    slot.state = State::Ended;
    if (slot.kind == TweenKind::Sequence) {
        EndChildren(index);
    }
    if (completed) {
        // Recorded before the callback runs, so IsComplete already answers true inside it.
        slot.flags |= kCompleted;
        RememberCompleted(ExtraAt(index).serial);
        const TweenCallback& onComplete = ExtraAt(index).onComplete;
        if (onComplete) {
            Guarded(Context(slot), [&] { onComplete(); });
        }
    }
}

// Stops the items still playing without marking them completed or running their callbacks. Items
// not yet reached record 0. Elapsed works although the parent has already ended, because positions
// come from the clock and not from the state.
void TweenManager::EndChildren(std::uint32_t index) {
    for (std::uint32_t child = ExtraAt(index).firstChild; child != kNone;
         child = ExtraAt(child).nextSibling) {
        Slot& item = SlotAt(child);
        if (item.state == State::Playing) {
            ExtraAt(child).endedAt = Elapsed(child);
            item.state = State::Ended;
            if (item.kind == TweenKind::Sequence) {
                EndChildren(child);
            }
        }
    }
}

// Null both when no target was set and when it has since been destroyed.
const Object* TweenManager::Context(const Slot& slot) const {
    return slot.target.IsNone() ? nullptr : _objects.Find(slot.target);
}

void TweenManager::Place(Sequence& sequence, Tween tween, float at, bool join) {
    Slot* owner = ResolvePlaying(sequence);
    Slot* item = ResolvePlaying(tween);
    // Refuses ended tweens, a sequence placed in itself and a tween that already belongs to a
    // sequence; nothing has been changed at this point.
    if (owner == nullptr || item == nullptr || tween._index == sequence._index ||
        (item->flags & kNested) != 0) {
        return;
    }
    Extra& ownerExtra = ExtraAt(sequence._index);
    Extra& itemExtra = ExtraAt(tween._index);
    // Joining ignores `at` and leaves lastStart alone, so several joins in a row start together.
    if (join) {
        at = ownerExtra.lastStart;
    } else {
        ownerExtra.lastStart = at;
    }
    // A delay set on the tween shifts it on the sequence's timeline.
    const float delay = std::max(-Position(tween._index), 0.0f);
    // Set after the delay is read, because Position switches to the parent's timeline once the
    // flag and parent are in place. A tween with a fresh delay of 0.3 s and a length of 0.5 s
    // placed at 1 starts at 1.3 and stretches the sequence to at least 1.8.
    item->flags |= kNested;
    itemExtra.parent = sequence._index;
    itemExtra.start = at + delay;
    SetDuration(*owner, std::max(owner->duration, itemExtra.start + item->duration));
    // Appending at the tail keeps the order of adding, which GotoSequence relies on for items
    // reached in the same step.
    if (ownerExtra.lastChild == kNone) {
        ownerExtra.firstChild = tween._index;
    } else {
        ExtraAt(ownerExtra.lastChild).nextSibling = tween._index;
    }
    ownerExtra.lastChild = tween._index;
}

void TweenManager::AddCallback(Sequence& sequence, TweenCallback callback) {
    Slot* owner = ResolvePlaying(sequence);
    // Checked before anything is created, so a dead sequence doesn't leave a stray callback tween
    // behind.
    if (owner == nullptr) {
        return;
    }
    TweenSetup setup;
    setup.kind = TweenKind::Callback;
    Tween item = Create(std::move(setup));
    ExtraAt(item._index).onComplete = std::move(callback);
    // Placed at the current end with no length of its own. `owner` is still valid after Create
    // because slots don't move. This also sets lastStart, so a tween joined next starts with the
    // callback.
    Place(sequence, item, owner->duration, false);
}

void TweenManager::AddInterval(Sequence& sequence, float seconds) {
    if (Slot* owner = ResolvePlaying(sequence)) {
        // Lengthens the timeline without adding an item. lastStart stays as it was, so a join
        // after an interval still starts with the item before it.
        SetDuration(*owner, owner->duration + std::max(seconds, 0.0f));
    }
}
