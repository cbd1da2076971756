#include "engine/dialogue/YarnRegistration.h"

#include "engine/data/TypeRegistry.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/dialogue/DialogueUI.h"
#include "engine/dialogue/DialogueViewBase.h"
#include "engine/dialogue/VariableStorageBehaviour.h"
#include "engine/dialogue/YarnProgram.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRegistration.h"

void RegisterYarnTypes(TypeRegistry& registry) {
    using namespace Yarn;
    registry.Use(&RegisterUiTypes);

    registry.Add<YarnProgram>("YarnProgram");

    // Abstract bases: a game's storage or view is found through a field of the base's type.
    registry.AddAbstract<VariableStorageBehaviour>("VariableStorageBehaviour");
    registry.AddAbstract<DialogueViewBase>("DialogueViewBase");

    registry.Add<DialogueRunner>("DialogueRunner");

    registry.Add<DialogueUI>("DialogueUI");
}
