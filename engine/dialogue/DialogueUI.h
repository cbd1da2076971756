#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/data/SceneEvent.h"
#include "engine/dialogue/DialogueViewBase.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

class Button;

namespace Yarn {

// The line view on the engine's UI. A line is handed out through `onLineUpdate` (revealed
// character by character when `_textSpeed` > 0, whole otherwise), then `onLineFinishDisplaying`;
// the dialogue goes on when the scene calls MarkLineComplete (a tap, a button), which first shows
// the whole line if it is still being revealed, or by itself `_autoContinueSeconds` after the line
// is fully shown when that is above 0. Options appear on `_optionButtons`, each showing
// its option's text in the Text below it; a click chooses. Commands that no handler answered go to
// `onCommand` as their whole text. What those events drive (a chat, a label) is scene data.
class DialogueUI : public DialogueViewBase {
public:
    static void Describe(TypeBuilder<DialogueUI>& type);
    // Seconds between two revealed characters; 0 shows each line whole.
    float _textSpeed = 0.0f;
    // Seconds a fully shown line waits before the dialogue goes on by itself; 0 waits for
    // MarkLineComplete (a tap).
    float _autoContinueSeconds = 0.0f;
    std::vector<Handle<Button>> _optionButtons;

    SceneEvent<std::string> onLineUpdate;
    SceneEvent<> onLineFinishDisplaying;
    SceneEvent<> onLineEnd;
    SceneEvent<> onDialogueStart;
    SceneEvent<> onDialogueEnd;
    SceneEvent<> onOptionsStart;
    SceneEvent<> onOptionsEnd;
    SceneEvent<std::string> onCommand;

    DialogueUI() = default;
    DialogueUI(const DialogueUI& other);

    void DialogueStarted() override;
    void RunLine(const DeliveredText& line, std::function<void()> onFinished) override;
    void RunOptions(std::span<const DeliveredText> options,
                    std::function<void(std::size_t)> onSelected) override;
    void RunCommand(std::string_view text) override;
    void DialogueComplete() override;

    void MarkLineComplete();
    // What the option buttons call; an index outside the shown options does nothing.
    void SelectOption(std::size_t index);

private:
    Routine RevealLine();
    Routine ContinueAfterDelay();
    void ShowWholeLine();
    void LineDisplayed();
    void HideOptions();

    std::string _line;
    std::function<void()> _onLineFinished;
    std::function<void(std::size_t)> _onSelected;
    std::size_t _shownOptions = 0;
    bool _revealing = false;
    RoutineHandle _reveal;
    RoutineHandle _autoContinue;
    std::vector<HandlerList<>> _clickListeners;
};

}  // namespace Yarn
