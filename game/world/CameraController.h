#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"

#include "game/variables/DialogueRunnerVariable.h"
#include "game/variables/ReferenceBehaviour.h"

class StateDrivenCamera;

// Lets dialogue scripts switch the camera shot: "camera_state <state> [<blend style> [<seconds>]]"
// (blocking) sets the state-driven camera's default blend to that style and time, plays the state
// (lower-cased) on its animated target and lets the script go on when the blend is over: at once
// for a cut or a time of 0, after the time otherwise.
//
// Styles by name (exact case) or number: 0 Cut, 1 EaseInOut, 2 EaseIn, 3 EaseOut, 4 HardIn,
// 5 HardOut, 6 Linear, 7 Custom. Seconds are read with '.' as the point whatever the language.
// A command without a state, or with a style or time that cannot be read, is reported as a warning
// and still completes (a missing style or time counts as Cut or 0), so the dialogue never stalls.
//
// It attaches when enabled and whenever the published runner changes while it is enabled; disabling
// it keeps the handler on the runner.
class CameraController : public ReferenceBehaviour<Handle<Yarn::DialogueRunner>, DialogueRunnerVariable,
                                                   DialogueRunnerReference> {
public:
    static void Describe(TypeBuilder<CameraController>& type);
    // Serialized field.
    Handle<StateDrivenCamera> _stateDrivenCamera;

    void CameraTransitionTo(std::span<const std::string> parameters, std::function<void()> onComplete);

protected:
    void OnValueChanged(const Handle<Yarn::DialogueRunner>& oldValue,
                        const Handle<Yarn::DialogueRunner>& newValue) override;

private:
    Routine DoCameraTransitionTo(std::vector<std::string> parameters, std::function<void()> onComplete);
};
