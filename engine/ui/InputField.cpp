/*
 * Holds an editable line of text, filters what enters it and mirrors it into a text component and
 * a placeholder. Text set by code, loaded content and typed characters all pass the same
 * per-character filter before they are stored. Selection drives focus: being selected starts
 * editing, while deselection, disabling or a typed line break ends it. Typed input is read once
 * per update and only while focused.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRemap.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool InputField::Accepts(const std::string& sofar, char c) const {
    // Unsigned, because where char is signed the bytes of a multi-byte UTF-8 character would be
    // negative and fall below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
        return false;  // control characters, line breaks included
    }
    switch (_contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && sofar.empty());
        case ContentType::DecimalNumber:
            // The sign is accepted only as the first character and the point only once, so
            // "1.2-3.4" is reduced to "1.234".
            return IsDigit(c) || (c == '-' && sofar.empty()) ||
                   (c == '.' && sofar.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case ContentType::Pin:
            return IsDigit(c);
    }
    return false;
}

// Rejected characters are dropped without using up the limit: with a limit of 3, a Pin field turns
// "1a234" into "123". A limit of 0 or less means none.
std::string InputField::Validate(std::string_view text) const {
    std::string out;
    for (char c : text) {
        if (_characterLimit > 0 && out.size() >= static_cast<std::size_t>(_characterLimit)) {
            break;
        }
        if (Accepts(out, c)) {
            out.push_back(c);
        }
    }
    return out;
}

void InputField::SetText(std::string_view text) {
    std::string validated = Validate(text);
    // Compared after filtering, so a call whose extra characters were all rejected raises no
    // event.
    if (validated == _text) {
        return;
    }
    _text = std::move(validated);
    Show();
    onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    _text = Validate(text);
    Show();
}

Text* InputField::textComponent() const {
    return _textComponent.Get();
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    Show();
}

Graphic* InputField::placeholder() const {
    return _placeholder.Get();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    Show();
}

void InputField::Show() {
    if (Text* shown = _textComponent.Get()) {
        if (_contentType == ContentType::Password) {
            std::size_t characters = 0;
            for (char c : _text) {
                // Continuation bytes look like 10xxxxxx and are skipped, so "aé", three bytes
                // long, shows two asterisks.
                characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;  // UTF-8 lead bytes
            }
            shown->SetText(std::string(characters, '*'));
        } else {
            shown->SetText(_text);
        }
    }
    if (Graphic* placeholder = _placeholder.Get()) {
        placeholder->SetEnabled(_text.empty());
    }
}

void InputField::Awake() {
    SetTextWithoutNotify(_text);  // what content wrote obeys the rules too
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) {
        return;
    }
    _focused = true;
    EventSystem& events = gameObject().scene().engine().Module<EventSystem>();
    // Selecting the object leads back here through OnSelect, so it is requested only when the
    // object is not selected yet.
    if (events.currentSelectedGameObject() != &gameObject()) {
        events.SetSelectedGameObject(&gameObject());
    }
}

void InputField::DeactivateInputField() {
    if (!_focused) {
        return;
    }
    // Cleared before the event, so a listener that deselects or disables the field does not raise
    // onEndEdit a second time.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!_focused) {
        return;
    }
    const std::string& typed = Input::inputString();
    if (typed.empty()) {
        return;
    }
    // Edits go to a copy, so one update raises onValueChanged at most once: "ab" with typed "c",
    // backspace, "d" becomes "abd" in a single change, and a letter erased at once raises nothing.
    std::string edited = _text;
    bool ended = false;
    for (char c : typed) {
        if (c == '\b') {
            // Erase one whole UTF-8 character.
            while (!edited.empty() && (static_cast<unsigned char>(edited.back()) & 0xC0) == 0x80) {
                edited.pop_back();
            }
            // For "é", stored as C3 A9, the loop removed A9 and this removes C3. Backspace on
            // empty text does nothing.
            if (!edited.empty()) {
                edited.pop_back();
            }
        } else if (c == '\n' || c == '\r') {
            // Whatever was typed after the line break in this update is discarded.
            ended = true;
            break;
        } else if ((_characterLimit <= 0 || edited.size() < static_cast<std::size_t>(_characterLimit)) &&
                   Accepts(edited, c)) {
            edited.push_back(c);
        }
    }
    if (edited != _text) {
        _text = std::move(edited);
        Show();
        onValueChanged.Invoke(_text);
    }
    // Comes after the change event, so listeners get the final value before onEndEdit. The
    // OnDeselect that follows finds the focus already cleared and does nothing.
    if (ended) {
        DeactivateInputField();
        // Return also lets go of the selection: a field left selected would never be selected
        // again by the next press on it, so it could not be focused and edited again.
        EventSystem& events = gameObject().scene().engine().Module<EventSystem>();
        if (events.currentSelectedGameObject() == &gameObject()) {
            events.SetSelectedGameObject(nullptr);
        }
    }
}

void InputField::Describe(TypeBuilder<InputField>& type) {
    type.Base<Selectable>()
        .PACTUM_FIELD(_text)
        .PACTUM_FIELD(_contentType)
        .PACTUM_FIELD(_characterLimit)
        .PACTUM_FIELD(_textComponent)
        .PACTUM_FIELD(_placeholder)
        .PACTUM_FIELD(onValueChanged)
        .PACTUM_FIELD(onEndEdit);
}
