#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

class IntVariable;

namespace Project {

// Level start, win and loss reports for scene wiring: each goes to analytics for level
// `_currentLevel` + 1 (the variable counts from 0 here; the level loader reports its own reference
// as it is).
class LevelAnalytics : public Component {
public:
    static void Describe(TypeBuilder<LevelAnalytics>& type);

    // Serialized field.
    IntVariable* _currentLevel = nullptr;

    void SendLevelStart();
    void SendLevelWon();
    void SendLevelLoss();

private:
    int LevelNumber() const;
};

}  // namespace Project
