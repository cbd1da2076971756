#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

// Where the game is heard from: the scene's ears, usually on the camera. Sounds are not placed in
// space (the game is watched from one place, and its sounds are interface and music), so what the
// listener gives is the master volume (`_volume`, 0..1) while it is enabled. With none enabled the
// master volume is 1. When several are enabled the last one enabled is heard.
class AudioListener : public Component {
public:
    static void Describe(TypeBuilder<AudioListener>& type);

    float volume() const { return _volume; }
    void SetVolume(float volume);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _volume = 1.0f;
};
