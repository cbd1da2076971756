#pragma once

#include "engine/core/Component.h"

class IntVariable;

// A play-testing aid of the front end (--advance-level-every N): adds 1 to the current-level
// variable every N frames, so a run walks through the level loop without anyone finishing a level.
// Content never names it, so it is not registered: the front end adds it in code. A change that
// arrives while a level swap is still running is dropped by the level loaders, as any other would
// be; the next one goes through.
class LevelAutoAdvance : public Component {
public:
    LevelAutoAdvance(IntVariable& currentLevel, int everyFrames)
        : _currentLevel(&currentLevel), _everyFrames(everyFrames) {}

protected:
    void Update() override;

private:
    IntVariable* _currentLevel;
    int _everyFrames;
    int _framesSinceAdvance = 0;
};
