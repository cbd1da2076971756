/*
 * Shows a running dialogue through scene events and option buttons, and keeps the callbacks it is
 * given until a tap, a click or a timer answers. A line goes from RunLine through RevealLine or
 * ShowWholeLine to LineDisplayed, and MarkLineComplete later calls the stored callback. Options go
 * from RunOptions through a button's click to SelectOption, which calls back with the index. Both
 * take the callback out of its member before calling it, because the call may bring the next line
 * or options at once.
 */
#include "engine/dialogue/DialogueUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Yarn {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx. For 'é' (C3 A9), A9 & C0
// gives 80 and matches, while C3 & C0 gives C0 and does not.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

}  // namespace

// Copies settings and events only. The current line, pending callbacks, routine handles and click
// listeners start empty, so a copy never answers for the original's dialogue.
DialogueUI::DialogueUI(const DialogueUI& other)
    : DialogueViewBase(other),
      _textSpeed(other._textSpeed),
      _autoContinueSeconds(other._autoContinueSeconds),
      _optionButtons(other._optionButtons),
      onLineUpdate(other.onLineUpdate),
      onLineFinishDisplaying(other.onLineFinishDisplaying),
      onLineEnd(other.onLineEnd),
      onDialogueStart(other.onDialogueStart),
      onDialogueEnd(other.onDialogueEnd),
      onOptionsStart(other.onOptionsStart),
      onOptionsEnd(other.onOptionsEnd),
      onCommand(other.onCommand) {}

void DialogueUI::DialogueStarted() {
    HideOptions();
    onDialogueStart.Invoke();
}

// Drops the pending line callback and the reveal flag, so a late MarkLineComplete finds nothing to
// show or finish.
void DialogueUI::DialogueComplete() {
    StopRoutine(_reveal);
    StopRoutine(_autoContinue);
    _revealing = false;
    _onLineFinished = nullptr;
    HideOptions();
    onDialogueEnd.Invoke();
}

void DialogueUI::RunLine(const DeliveredText& line, std::function<void()> onFinished) {
    // A timer left from the previous line would otherwise complete this one early.
    StopRoutine(_reveal);
    StopRoutine(_autoContinue);
    _line.assign(line.text);
    _onLineFinished = std::move(onFinished);
    if (_textSpeed <= 0.0f) {
        ShowWholeLine();
        return;
    }
    // Set before the routine starts, because RevealLine's loop runs only while this is true.
    _revealing = true;
    _reveal = StartRoutine(*this, RevealLine());
}

Routine DialogueUI::RevealLine() {
    std::string shown;
    for (std::size_t i = 0; i < _line.size() && _revealing;) {
        // One character at a time, never half of a multi-byte one.
        std::size_t next = i + 1;
        while (next < _line.size() && IsContinuationByte(_line[next])) {
            ++next;
        }
        // The text grows from the start of the line, so each update carries everything revealed so
        // far: "H", then "Hé".
        shown.append(_line, i, next - i);
        i = next;
        onLineUpdate.Invoke(shown);
        co_await WaitForSeconds(_textSpeed);
    }
    // If the flag was cleared during an update or a wait, the line was already shown whole or the
    // dialogue ended, so its display must not be announced again.
    if (_revealing) {
        _revealing = false;
        LineDisplayed();
    }
}

void DialogueUI::ShowWholeLine() {
    _revealing = false;
    onLineUpdate.Invoke(_line);
    LineDisplayed();
}

void DialogueUI::LineDisplayed() {
    onLineFinishDisplaying.Invoke();
    // Tested after the event, since a handler may already have completed the line and emptied the
    // callback; no timer is needed then.
    if (_autoContinueSeconds > 0.0f && _onLineFinished) {
        _autoContinue = StartRoutine(*this, ContinueAfterDelay());
    }
}

Routine DialogueUI::ContinueAfterDelay() {
    co_await WaitForSeconds(_autoContinueSeconds);
    MarkLineComplete();
}

// During a reveal the first call only completes the text, and a second one moves on. Further calls
// find no callback and do nothing.
void DialogueUI::MarkLineComplete() {
    if (_revealing) {
        StopRoutine(_reveal);
        ShowWholeLine();
        return;
    }
    if (!_onLineFinished) {
        return;
    }
    StopRoutine(_autoContinue);
    // Cleared before the call: finished() may enter RunLine and store a new callback, which
    // clearing afterwards would erase.
    std::function<void()> finished = std::move(_onLineFinished);
    _onLineFinished = nullptr;
    onLineEnd.Invoke();
    finished();
}

void DialogueUI::RunOptions(std::span<const DeliveredText> options,
                            std::function<void(std::size_t)> onSelected) {
    // Also gives _clickListeners one slot per button, which the indexing below relies on.
    HideOptions();
    if (options.size() > _optionButtons.size()) {
        Log::Warning("Yarn: the dialogue offers " + std::to_string(options.size()) +
                         " options but there are only " + std::to_string(_optionButtons.size()) +
                         " option buttons; the rest cannot be chosen",
                     this);
    }
    _onSelected = std::move(onSelected);
    // The smaller count wins: 5 options on 3 buttons show options 0 to 2.
    _shownOptions = options.size() < _optionButtons.size() ? options.size() : _optionButtons.size();
    for (std::size_t i = 0; i < _shownOptions; ++i) {
        Button* button = _optionButtons[i].Get();
        if (button == nullptr) {
            continue;
        }
        button->gameObject().SetActive(true);
        if (Text* label = button->gameObject().GetComponentInChildren<Text>()) {
            label->SetText(std::string(options[i].text));
        }
        HandlerList<> listener([this, i] { SelectOption(i); });
        button->onClick.AddListener(listener);
        // Kept so that HideOptions can remove exactly this listener and leave the button's others
        // in place.
        _clickListeners[i] = std::move(listener);
    }
    onOptionsStart.Invoke();
}

void DialogueUI::SelectOption(std::size_t index) {
    if (!_onSelected || index >= _shownOptions) {
        return;
    }
    std::function<void(std::size_t)> selected = std::move(_onSelected);
    _onSelected = nullptr;
    // Hiding comes before selected(), which may show the next options at once; hiding later would
    // remove those.
    HideOptions();
    onOptionsEnd.Invoke();
    selected(index);
}

void DialogueUI::HideOptions() {
    _clickListeners.resize(_optionButtons.size());
    for (std::size_t i = 0; i < _optionButtons.size(); ++i) {
        Button* button = _optionButtons[i].Get();
        if (button == nullptr) {
            continue;
        }
        if (!_clickListeners[i].empty()) {
            button->onClick.RemoveListener(_clickListeners[i]);
            _clickListeners[i] = {};
        }
        button->gameObject().SetActive(false);
    }
    // With no options shown, SelectOption rejects every index.
    _shownOptions = 0;
}

void DialogueUI::RunCommand(std::string_view text) {
    onCommand.Invoke(std::string(text));
}

}  // namespace Yarn

// Registers the same fields that the copy constructor carries over; running state is in neither
// list.
void Yarn::DialogueUI::Describe(TypeBuilder<Yarn::DialogueUI>& type) {
    type.Base<DialogueViewBase>()
        .PACTUM_FIELD(_textSpeed)
        .PACTUM_FIELD(_autoContinueSeconds)
        .PACTUM_FIELD(_optionButtons)
        .PACTUM_FIELD(onLineUpdate)
        .PACTUM_FIELD(onLineFinishDisplaying)
        .PACTUM_FIELD(onLineEnd)
        .PACTUM_FIELD(onDialogueStart)
        .PACTUM_FIELD(onDialogueEnd)
        .PACTUM_FIELD(onOptionsStart)
        .PACTUM_FIELD(onOptionsEnd)
        .PACTUM_FIELD(onCommand)
        .PACTUM_METHOD(MarkLineComplete);
}
