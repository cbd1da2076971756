#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/dialogue/DialogueCommandListener.h"
#include "game/rewards/DooberSpawner.h"

// "spawn_doober evil" sends one icon from the evil spawner, "spawn_doober good" one from the good
// spawner; any other word, or none, does nothing. The script does not wait for the icon.
class DialogueEvilMeterDooberCommandListener : public DialogueCommandListener {
public:
    static void Describe(TypeBuilder<DialogueEvilMeterDooberCommandListener>& type);
    // Serialized fields.
    Handle<DooberSpawner> _evilSpawner;
    Handle<DooberSpawner> _goodSpawner;

    std::string CommandString() const override { return "spawn_doober"; }
    void PerformCommand(std::span<const std::string> parameters) override;
};
