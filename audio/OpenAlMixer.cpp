/*
 * Plays the audio module's voices through OpenAL, pairing voice i with source slot i. Until Open
 * succeeds, Sync does nothing; after that it compares each voice with what its slot last sent and
 * issues calls only for what differs, so it is cheap to run every frame. Close gives the sources,
 * buffers, context and device back.
 */
#include "audio/OpenAlMixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

OpenAlMixer::OpenAlMixer(Engine& engine) : _audio(engine.Module<AudioModule>()) {}

OpenAlMixer::~OpenAlMixer() {
    Close();
}

bool OpenAlMixer::Open() {
    if (_context != nullptr) {
        return true;
    }
    // A failure is remembered, so later calls neither retry the device nor log again.
    if (_failed) {
        return false;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
        // Said once: a game without a sound card plays on, silent.
        _failed = true;
        Log::Info("Audio: no sound device could be opened; the game plays without sound");
        return false;
    }
    _device = device;
    _context = context;
    // OpenAL calls act on the current context, so the sources can only be made once it has been
    // set above.
    for (Slot& slot : _slots) {
        alGenSources(1, &slot.source);
        // Sounds are not placed in space: each plays at the listener.
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(slot.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    Log::Info(std::string("Audio: playing through ") +
              (alGetString(AL_RENDERER) != nullptr ? alGetString(AL_RENDERER) : "OpenAL"));
    return true;
}

void OpenAlMixer::Close() {
    if (_context == nullptr) {
        return;
    }
    // Sources go first: OpenAL refuses to delete a buffer still attached to one.
    for (Slot& slot : _slots) {
        alSourceStop(slot.source);
        alDeleteSources(1, &slot.source);
        slot = {};
    }
    for (const auto& [clip, buffer] : _buffers) {
        alDeleteBuffers(1, &buffer);
    }
    _buffers.clear();
    // The context is released before it is destroyed, and the device is closed only once its
    // context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
    _context = nullptr;
    _device = nullptr;
}

void OpenAlMixer::RunFrameStep(FrameStep) {
    Sync();
}

// Uploads a clip's samples on first use and keeps the buffer, keyed by the clip's address, until
// Close, so repeated plays share one upload.
unsigned OpenAlMixer::Buffer(const AudioClip& clip) {
    auto found = _buffers.find(&clip);
    if (found != _buffers.end()) {
        return found->second;
    }
    const DecodedSound& sound = clip.sound();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(sound.samples[0])), sound.sampleRate);
    _buffers.emplace(&clip, buffer);
    return buffer;
}

void OpenAlMixer::Sync() {
    if (_context == nullptr) {
        return;
    }
    const auto voices = _audio.voices();
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const AudioVoice& voice = voices[i];
        Slot& slot = _slots[i];
        if (voice.clip == nullptr) {
            // Serial 0 marks a slot with nothing started, so an emptied voice is stopped once, not
            // on every Sync.
            if (slot.serial != 0) {
                alSourceStop(slot.source);
                slot.serial = 0;
            }
            continue;
        }
        // A changed serial means a new play, even of the same clip, so the sound starts from its
        // beginning. The source is stopped first because a playing one does not accept another
        // buffer.
        if (voice.serial != slot.serial) {
            alSourceStop(slot.source);
            alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(Buffer(*voice.clip)));
            alSourcei(slot.source, AL_LOOPING, voice.play.loop ? AL_TRUE : AL_FALSE);
            alSourcef(slot.source, AL_PITCH, voice.play.pitch);
            alSourcef(slot.source, AL_GAIN, voice.gain);
            alSourcePlay(slot.source);
            slot.serial = voice.serial;
            slot.gain = voice.gain;
            slot.pitch = voice.play.pitch;
            continue;
        }
        // Still the same play: gain and pitch change in place, without restarting the sound.
        if (voice.gain != slot.gain) {
            alSourcef(slot.source, AL_GAIN, voice.gain);
            slot.gain = voice.gain;
        }
        if (voice.play.pitch != slot.pitch) {
            alSourcef(slot.source, AL_PITCH, voice.play.pitch);
            slot.pitch = voice.play.pitch;
        }
    }
}
