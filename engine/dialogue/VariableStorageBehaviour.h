#pragma once

#include "engine/core/Component.h"
#include "engine/dialogue/VariableStorage.h"

namespace Yarn {

// The scene component a dialogue runner keeps its script variables in. The game derives its own
// storage from it (saved variables, change events); the runner only sees the VariableStorage
// operations, so tools and tests can hand it an InMemoryVariableStorage instead.
class VariableStorageBehaviour : public Component, public VariableStorage {};

}  // namespace Yarn
