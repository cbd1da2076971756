/*
 * Passes its volume to AudioModule while the component is enabled and sets the module back to 1
 * when it is disabled.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioModule.h"
#include "engine/data/TypeBuilder.h"

void AudioListener::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    // A disabled listener only stores the value; OnEnable sends it later.
    if (isActiveAndEnabled()) {
        AudioModule::Current().SetListenerVolume(_volume);
    }
}

void AudioListener::OnEnable() {
    AudioModule::Current().SetListenerVolume(_volume);
}

void AudioListener::OnDisable() {
    AudioModule::Current().SetListenerVolume(1.0f);
}

void AudioListener::Describe(TypeBuilder<AudioListener>& type) {
    type.PACTUM_FIELD(_volume).PACTUM_METHOD(SetVolume);
}
