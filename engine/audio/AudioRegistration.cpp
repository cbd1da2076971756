/*
 * Binds the audio classes to the names that content files use for them, through one call on the
 * registry.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Add<AudioClip>("AudioClip");
    registry.Add<AudioSource>("AudioSource");
    registry.Add<AudioListener>("AudioListener");
}
