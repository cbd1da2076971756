/*
 * Counts Update calls and adds 1 to the level variable every N calls.
 */
#include "app/LevelAutoAdvance.h"

#include "game/variables/IntVariable.h"

void LevelAutoAdvance::Update() {
    if (_everyFrames < 1) {
        return;
    }
    if (++_framesSinceAdvance >= _everyFrames) {
        _framesSinceAdvance = 0;
        _currentLevel->Add(1);
    }
}
