#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

// One clip of a legacy Animation: a name and a length. No curves are played; the clip keeps time.
struct AnimationClip {
    static void Describe(TypeBuilder<AnimationClip>& type);
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
};

// The playing state of one clip of a legacy Animation.
struct AnimationState {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    float speed = 1.0f;
    double time = 0.0;  // seconds into the clip (wraps for a looping clip)
    bool enabled = false;

    float normalizedTime() const {
        return length > 0.0f ? static_cast<float>(time / static_cast<double>(length)) : 0.0f;
    }
    void SetNormalizedTime(float value) { time = static_cast<double>(value) * static_cast<double>(length); }
};

// The legacy animation component: named clips, one default clip, and one playing clip at a time.
// Play stops the other clips; a clip that does not loop stops at its end. Time advances in Update
// by the game clock times the clip's speed, counted from the frame Play was called in (none of
// that frame passed before it), so at speed 1 a clip of d seconds stops in the frame where a
// routine's wait of d begun with it ends (ClockRule in engine/core/Time.h).
class Animation : public Component {
public:
    static void Describe(TypeBuilder<Animation>& type);
    Animation() = default;
    explicit Animation(std::vector<AnimationClip> clips, std::string defaultClip = {});

    void AddClip(AnimationClip clip);
    // The clip Play() plays; the first clip added unless set.
    const std::string& clip() const { return _defaultClip; }
    void SetClip(std::string name) { _defaultClip = std::move(name); }
    const AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(_states.size()); }

    // Plays the default clip / the named clip from its start. Returns false (and warns) when
    // there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // The state of a clip, or null when the component has no clip of that name.
    AnimationState* operator[](std::string_view name);
    const AnimationState* operator[](std::string_view name) const;

    void Advance(float seconds);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void AdvanceBy(double seconds);

    std::vector<AnimationClip> _clips;
    std::vector<AnimationState> _states;  // one per clip, same order
    std::string _defaultClip;
    double _clock = 0.0;  // game time up to which the clips' time has been counted
};
