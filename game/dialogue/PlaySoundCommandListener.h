#pragma once

#include "engine/core/Fwd.h"

#include "game/dialogue/DialogueCommandListener.h"

// "play_sound <clip>": plays a sound once on the effects group, so a script can stress a moment
// ("<<play_sound Seal>>"). The clip is the AudioClip asset of that name, or of that name followed
// by "Sound" (how the game's clips are named). An unknown clip is an error line naming the
// command; the dialogue goes on.
class PlaySoundCommandListener : public DialogueCommandListener {
public:
    static void Describe(TypeBuilder<PlaySoundCommandListener>& type);

    std::string CommandString() const override { return "play_sound"; }
    void PerformCommand(std::span<const std::string> parameters) override;
};
