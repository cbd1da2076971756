/*
 * Finds an audio clip by the command's first word and plays it, logging an error when there is
 * none.
 */
#include "game/dialogue/PlaySoundCommandListener.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/data/Asset.h"
#include "engine/data/TypeBuilder.h"

void PlaySoundCommandListener::PerformCommand(std::span<const std::string> parameters) {
    if (parameters.empty()) {
        Log::Error("play_sound: the command names no sound", this);
        return;
    }
    const AssetDatabase& assets = AssetDatabase::Current();
    const AudioClip* clip = assets.Find<AudioClip>(parameters[0]);
    // The exact name wins: "Seal" is tried first and "SealSound" only when that finds nothing.
    // Words after the first are ignored.
    if (clip == nullptr) {
        clip = assets.Find<AudioClip>(parameters[0] + "Sound");
    }
    if (clip == nullptr) {
        Log::Error("play_sound: there is no sound named '" + parameters[0] + "'", this);
        return;
    }
    AudioClip::Play(clip);
}

void PlaySoundCommandListener::Describe(TypeBuilder<PlaySoundCommandListener>& type) {
    type.PACTUM_FIELD(_dialogueRunner);
}
