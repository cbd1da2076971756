#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/EngineModule.h"
#include "engine/core/ObjectId.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

class Engine;
class Object;
class ObjectTable;

// Writes a tween's value; `target` is the tween's live target, or null when it has none. Runs every
// frame, so it holds trivially copyable callables only (capture pointers, handles or plain values).
using TweenSetter = InlineFunction<void(Object* target, const TweenValue& value), 24, true>;
// Reads the start value when the tween starts playing.
using TweenGetter = InlineFunction<TweenValue(Object* target), 24>;

enum class TweenKind : std::uint8_t { Float, Int, Vector, Quaternion, Punch, Sequence, Callback };

// What a new value tween animates. `getter` null: it starts from `from`.
struct TweenSetup {
    TweenKind kind = TweenKind::Float;
    TweenValue from;
    TweenValue to;
    float duration = 0.0f;
    TweenSetter setter;
    TweenGetter getter;
    const Object* target = nullptr;
    // Punch only: oscillations per second and how far the back swings go (1: as far as out).
    int vibrato = 10;
    float elasticity = 1.0f;
};

// The engine's tweens. Every tween lives in a pool of slots that grows in blocks and is reused,
// so that, once warm, starting and running tweens allocates nothing. All tweens play once per
// frame in the Tweens step (after the routines, before LateUpdate), in the order they were made; a
// tween made during that step plays from the next frame. A tween starts from its getter's value
// at its first step.
//
// Time: a tween reads the engine's clock (game time, or unscaled time after SetIgnoreTimeScale),
// not a sum of its own. It starts at the time of the frame it was made in (plus its delay), and a
// tween of d seconds completes in the frame where a routine's wait of d begun at the same moment
// ends (ClockRule in engine/core/Time.h), whatever the frame time; at its end it writes its end value
// itself. A tween made before the Tweens step plays at position 0 in that frame: no time of the
// frame passed before it existed. An instant tween (duration 0) completes at its first step.
//
// Completion is remembered for every tween made (one bit each), so IsComplete stays true for as
// long as a handle to a completed tween is kept, even after its slot went to another tween.
//
// Callbacks (setters, getters, completion and update callbacks) run on the engine's thread. One
// that throws is logged with the tween's target and ends its tween. Slots never move, so a
// callback may start, stop or complete tweens, its own included.
class TweenManager : public EngineModule {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's manager.
    static TweenManager& Current();

    std::uint32_t FrameSteps() const override { return StepBit(FrameStep::Tweens); }
    void RunFrameStep(FrameStep step) override;

    Tween Create(TweenSetup setup);
    Sequence CreateSequence();

    // Playing tweens (sequences count once, with their contents).
    std::size_t ActiveCount() const;
    std::size_t PoolSize() const { return _slotCount; }

private:
    friend class Tween;
    friend class Sequence;

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr std::uint32_t kChunkBits = 10;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

    enum class State : std::uint8_t { Free, Playing, Ended };
    enum Flags : std::uint8_t {
        kStarted = 1,    // the getter has been read
        kCompleted = 2,  // ended by reaching its end
        kNested = 4,     // played by a sequence
        kHasUpdate = 8,  // has an update callback
        kSwept = 16,     // ended and seen by one sweep; freed by the next
        kUnscaled = 32,  // reads unscaled time
    };

    union Scalar {
        float f;
        std::int32_t i;
    };
    // What every step touches, in one cache line. Float and int tweens keep their values here;
    // vectors, quaternions and punches keep theirs in Extra. The clock's start takes a double, so
    // there is no room for a stored 1 / duration (the fraction is a division) nor for the position
    // played (a playing tween's position is read from the clock; an ended one keeps it in Extra).
    struct alignas(64) Slot {
        TweenSetter setter;
        ObjectId target;
        Scalar from{0.0f};
        Scalar to{0.0f};
        double start = 0.0;  // clock time of position 0 (after the delay) of a top-level tween
        float duration = 0.0f;
        TweenKind kind = TweenKind::Float;
        Ease ease = kDefaultEase;
        State state = State::Free;
        std::uint8_t flags = 0;
    };
    // What only some tweens or some moments need.
    struct Extra {
        std::uint32_t serial = 0;  // of the tween in the slot; 0 when free
        TweenValue from;
        TweenValue to;
        TweenGetter getter;
        TweenCallback onComplete;  // a sequence callback keeps its callback here
        TweenCallback onUpdate;
        AnimationCurve curve;
        int vibrato = 10;
        float elasticity = 1.0f;
        std::uint32_t parent = kNone;
        std::uint32_t firstChild = kNone;
        std::uint32_t lastChild = kNone;
        std::uint32_t nextSibling = kNone;
        float start = 0.0f;      // place on the parent's timeline
        float endedAt = 0.0f;    // position where an ended tween stopped
        float lastStart = 0.0f;  // sequence: where the last appended item starts (for Join)
    };
    static_assert(sizeof(Slot) == 64, "a tween's per-frame data should stay in one cache line");
    static bool IsScalar(TweenKind kind) { return kind == TweenKind::Float || kind == TweenKind::Int; }

    struct Chunk {
        Slot slots[kChunkSize];
        Extra extras[kChunkSize];
    };

    Slot& SlotAt(std::uint32_t index) const {
        return _chunks[index >> kChunkBits]->slots[index & (kChunkSize - 1)];
    }
    Extra& ExtraAt(std::uint32_t index) const {
        return _chunks[index >> kChunkBits]->extras[index & (kChunkSize - 1)];
    }
    // The slot a handle names while its tween is not yet freed, else null.
    Slot* Resolve(const Tween& tween) const;
    Slot* ResolvePlaying(const Tween& tween) const;

    static void SetDuration(Slot& slot, float duration);
    double Now(const Slot& slot) const;
    // Seconds since position 0 (negative while a delay runs), not clamped: by the clock for a
    // top-level tween, on its sequence's timeline for an item.
    float Position(std::uint32_t index) const;
    float Elapsed(std::uint32_t index) const;
    std::uint32_t NextSerial();
    bool WasCompleted(std::uint32_t serial) const;
    void RememberCompleted(std::uint32_t serial);
    std::uint32_t Allocate();
    void Free(std::uint32_t index);

    // Plays tween `index` to `position` seconds since its start, completing it at its end.
    // Returns false when it stopped because its target is gone or a callback threw.
    bool Goto(std::uint32_t index, float position);
    // Goto for a position short of the end (the per-frame path), and for the end itself.
    bool PlayBetween(std::uint32_t index, Slot& slot, float position);
    bool PrepareStep(std::uint32_t index, Slot& slot, Object*& target);
    bool GotoEnd(std::uint32_t index);
    bool Finish(std::uint32_t index, bool reachedEnd);
    bool GotoSequence(std::uint32_t index, float position);
    bool Startup(std::uint32_t index, Object* target);
    // Writes the value of a tween other than a float tween (sequences play their items).
    bool Play(std::uint32_t index, Object* target, float position);
    // 0 at the start, 1 at the end (exactly 1 for every standard ease; a curve's last key otherwise).
    float EasedFraction(const Slot& slot, std::uint32_t index, float position) const;
    float EndFraction(const Slot& slot, std::uint32_t index) const;
    TweenValue VectorValue(std::uint32_t index, float position) const;
    void End(std::uint32_t index, bool completed);
    void EndChildren(std::uint32_t index);
    const Object* Context(const Slot& slot) const;

    // Sequence building.
    void Place(Sequence& sequence, Tween tween, float at, bool join);
    void AddCallback(Sequence& sequence, TweenCallback callback);
    void AddInterval(Sequence& sequence, float seconds);

    Engine& _engine;
    ObjectTable& _objects;
    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::uint32_t _slotCount = 0;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;  // top-level tweens in the order they were made
    std::uint32_t _lastSerial = 0;
    std::vector<std::uint64_t> _completed;  // one bit per serial: the tween completed
};
