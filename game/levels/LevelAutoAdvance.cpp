/*
 * Counts updates and writes the level variable once per full interval.
 */
#include "game/levels/LevelAutoAdvance.h"

#include "engine/data/TypeBuilder.h"

#include "game/variables/IntVariable.h"

void LevelAutoAdvance::Update() {
    // An interval below 1 switches the advance off and leaves the counter untouched.
    if (_currentLevel == nullptr || _everyFrames < 1) {
        return;
    }
    if (++_framesSinceAdvance >= _everyFrames) {
        _framesSinceAdvance = 0;
        _currentLevel->Add(1);
    }
}

void LevelAutoAdvance::Describe(TypeBuilder<LevelAutoAdvance>& type) {
    type.PACTUM_FIELD(_currentLevel).PACTUM_FIELD(_everyFrames);
}
