#include "game/dialogue/DialogueEvilMeterDooberCommandListener.h"

void DialogueEvilMeterDooberCommandListener::PerformCommand(std::span<const std::string> parameters) {
    if (parameters.empty()) {
        return;
    }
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
