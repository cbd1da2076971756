#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

class IntVariable;

// A play-testing aid: adds 1 to the current-level variable every _everyFrames frames, so a headless
// run walks through the level loop without anyone finishing a level. A change that arrives while
// a level swap is still running is dropped by the level loaders, as any other would be; the next
// one goes through.
class LevelAutoAdvance : public Component {
public:
    static void Describe(TypeBuilder<LevelAutoAdvance>& type);
    // Serialized fields.
    IntVariable* _currentLevel = nullptr;
    int _everyFrames = 300;

protected:
    void Update() override;

private:
    int _framesSinceAdvance = 0;
};
