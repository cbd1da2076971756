/*
 * Uses the first word of the command to choose between two spawners and fires the chosen one.
 */
#include "game/dialogue/DialogueEvilMeterDooberCommandListener.h"

#include "engine/data/TypeBuilder.h"

void DialogueEvilMeterDooberCommandListener::PerformCommand(std::span<const std::string> parameters) {
    if (parameters.empty()) {
        return;
    }
    // Stays null for an unknown word as well as for a spawner that is not set, so the one check
    // below covers both.
    DooberSpawner* spawner = nullptr;
    if (parameters[0] == "evil") {
        spawner = _evilSpawner.Get();
    } else if (parameters[0] == "good") {
        spawner = _goodSpawner.Get();
    }
    if (spawner != nullptr) {
        spawner->Spawn();
    }
}

void DialogueEvilMeterDooberCommandListener::Describe(
    TypeBuilder<DialogueEvilMeterDooberCommandListener>& type) {
    type.PACTUM_FIELD(_dialogueRunner).PACTUM_FIELD(_evilSpawner).PACTUM_FIELD(_goodSpawner);
}
