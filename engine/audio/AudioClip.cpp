/*
 * Turns the WAV file a clip names into samples and plays them as an effect. Load goes from the
 * file name through Resources to DecodeWav, and a step that fails logs its own reason and leaves
 * the clip without samples. Play builds a request and hands it to AudioModule.
 */
#include "engine/audio/AudioClip.h"

#include <optional>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"

bool AudioClip::Load() {
    // Cleared first, so a failed reload leaves IsLoaded() false instead of keeping the old sound.
    _sound = {};
    const auto fail = [this](const std::string& why) {
        Log::Error("Audio: the clip '" + Name() + "' has no sound: " + why, this);
        return false;
    };
    if (_file.empty()) {
        return fail("its _file names no sound file");
    }
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return fail("there is no engine to read '" + _file + "' with");
    }
    const Resources& resources = engine->Module<Resources>();
    if (!resources.IsAllowed(_file)) {
        return fail("its file '" + _file + "' may not be read");  // Resources said why
    }
    if (!resources.Exists(_file)) {
        return fail("its file '" + _file + "' is not in the content folder");
    }
    // Resources logs why a file that is there cannot be read.
    std::optional<std::string> bytes = resources.LoadText(_file);
    if (!bytes) {
        return fail("its file '" + _file + "' cannot be read");
    }
    // Empty means success; otherwise the text completes the error sentence, as in "its file
    // 'audio/Tap.wav' has no samples".
    const std::string why = DecodeWav(*bytes, _sound);
    if (!why.empty()) {
        return fail("its file '" + _file + "' " + why);
    }
    return true;
}

void AudioClip::Play(const AudioClip* clip, float pitch) {
    if (clip == nullptr) {
        return;
    }
    AudioPlay play;
    // AudioModule does not read the clip's own volume, so it has to go into the request.
    play.volume = clip->_volume;
    play.pitch = pitch;
    AudioModule::Current().Play(*clip, play);
}

void AudioClip::Describe(TypeBuilder<AudioClip>& type) {
    type.PACTUM_FIELD(_file).PACTUM_FIELD(_volume).PACTUM_METHOD(PlayOneShot);
}
