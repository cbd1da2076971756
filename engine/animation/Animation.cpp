/*
 * Keeps time for named clips without moving anything itself. Clips and their states sit in two
 * vectors that share an index, and AddClip keeps them paired. Play enables one state and restarts
 * the clock; Update then adds the game time passed since the clock to the enabled states, wrapping
 * looping clips and stopping the others at their end. The functions at the bottom expose the
 * component to described data.
 */
#include "engine/animation/Animation.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"

Animation::Animation(std::vector<AnimationClip> clips, std::string defaultClip) {
    for (AnimationClip& clip : clips) {
        AddClip(std::move(clip));
    }
    // A given name replaces the default that AddClip took from the first clip. It is not checked
    // here; an unknown name shows up when Play looks for it.
    if (!defaultClip.empty()) {
        _defaultClip = std::move(defaultClip);
    }
}

void Animation::AddClip(AnimationClip clip) {
    if (_defaultClip.empty()) {
        _defaultClip = clip.name;
    }
    // Filled while the clip still holds its name, before it is moved into the vector.
    AnimationState state;
    state.name = clip.name;
    state.length = clip.length;
    state.loop = clip.loop;
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        // A clip with a known name is replaced in its slot, which keeps the indices paired. Its
        // new state is stopped, at time 0 and speed 1, even if the old one was playing.
        if (_clips[i].name == clip.name) {
            _clips[i] = std::move(clip);
            _states[i] = std::move(state);
            return;
        }
    }
    _clips.push_back(std::move(clip));
    // Growing the vector may move the states, so a pointer from operator[] must not be kept across
    // AddClip.
    _states.push_back(std::move(state));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const AnimationClip& clip : _clips) {
        if (clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

bool Animation::Play() {
    return Play(_defaultClip);
}

bool Animation::Play(std::string_view name) {
    // Looked up before anything is stopped, so an unknown name leaves the current clip playing.
    AnimationState* state = (*this)[name];
    if (state == nullptr) {
        Log::Warning(
            "Animation: the clip \"" + std::string(name) + "\" does not exist on " + gameObject().Name(),
            this);
        return false;
    }
    for (AnimationState& other : _states) {
        other.enabled = false;
    }
    state->enabled = true;
    state->time = 0.0;
    // If the last Update was at 10.00 and Play is called in the frame at 10.02, that frame's
    // Update adds 0 seconds, not 0.02. The state's speed is kept from before.
    _clock = Time::timeAsDouble();
    return true;
}

// Stopping also rewinds, so a stopped clip cannot be resumed from where it was.
void Animation::Stop() {
    for (AnimationState& state : _states) {
        state.enabled = false;
        state.time = 0.0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = (*this)[name]) {
        state->enabled = false;
        state->time = 0.0;
    }
}

bool Animation::isPlaying() const {
    for (const AnimationState& state : _states) {
        if (state.enabled) {
            return true;
        }
    }
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = (*this)[name];
    return state != nullptr && state->enabled;
}

AnimationState* Animation::operator[](std::string_view name) {
    for (AnimationState& state : _states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

const AnimationState* Animation::operator[](std::string_view name) const {
    // Casting const away changes nothing here, as the other overload only reads and its result
    // leaves as const again.
    return const_cast<Animation&>(*this)[name];
}

void Animation::OnEnable() {
    _clock = Time::timeAsDouble();  // time while disabled does not count
}

void Animation::Update() {
    const double now = Time::timeAsDouble();
    AdvanceBy(now - _clock);
    _clock = now;
}

// Leaves _clock alone, so these seconds come on top of the game time that Update counts.
void Animation::Advance(float seconds) {
    AdvanceBy(seconds);
}

void Animation::AdvanceBy(double seconds) {
    for (AnimationState& state : _states) {
        if (!state.enabled) {
            continue;
        }
        state.time += seconds * static_cast<double>(state.speed);
        if (state.loop) {
            // A looping clip of length 1.5 at 1.4 that advances 0.2 goes to 1.6 and wraps to 0.1.
            // With length 0, fmod would give NaN, so the time just grows.
            if (state.length > 0.0f) {
                state.time = std::fmod(state.time, static_cast<double>(state.length));
            }
        } else if (ClockRule::HasElapsed(static_cast<float>(state.time), state.length)) {
            // The time goes back to 0 at the end, so normalizedTime reads 0 and not 1 for a
            // finished clip; isPlaying is what tells that it ended.
            state.enabled = false;
            state.time = 0.0;
        }
    }
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    type.PACTUM_FIELD(name).PACTUM_FIELD(length).PACTUM_FIELD(loop);
}

namespace {

std::string DefaultClipOf(const Animation& animation) {
    return animation.clip();
}
// Adds to the clips already there; a repeated name replaces the earlier clip.
void AddClips(Animation& animation, std::vector<AnimationClip> clips) {
    for (AnimationClip& clip : clips) {
        animation.AddClip(std::move(clip));
    }
}
// Play and Stop are overloaded, so their plain addresses would be ambiguous as template arguments;
// these wrappers pick the overloads without a name. The bool is dropped, but a missing clip still
// warns.
void PlayDefault(Animation& animation) {
    animation.Play();
}
void StopAll(Animation& animation) {
    animation.Stop();
}

}  // namespace

// Clips are added one by one, as the component keeps a playing state beside each. JSON keys are
// read in name order, so "_clip" (the default clip) is set before "_clips" adds theirs; AddClip
// only picks a default when none is set.
void Animation::Describe(TypeBuilder<Animation>& type) {
    type.Property<&DefaultClipOf, &Animation::SetClip>("_clip")
        .Property<nullptr, &AddClips>("_clips")
        .Method<&PlayDefault>("Play")
        .Method<&StopAll>("Stop");
}
