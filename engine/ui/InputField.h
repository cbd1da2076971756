#pragma once

#include <string>
#include <string_view>

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/data/EnumNames.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

class Graphic;
class Text;

// What an input field accepts. Characters that do not fit are dropped as they are typed or set:
// - Standard, Password: any printable character (Password shows each as '*');
// - IntegerNumber: digits, and a minus sign only as the first character;
// - DecimalNumber: the same plus one decimal point;
// - Alphanumeric: ASCII letters and digits;
// - Pin: digits only.
enum class ContentType : unsigned char {
    Standard,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Password,
    Pin
};
PACTUM_ENUM_NAMES(ContentType, "ContentType", Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password,
                  Pin);

// A one-line text field. Pressing it selects and focuses it (when interactable); while focused it takes the
// characters typed each frame (Input::inputString: '\b' erases the last character, a return ends
// the edit and lets go of the selection, so the next press focuses it again) and always edits at
// the end of the text. Losing focus (return, a press elsewhere, or
// DeactivateInputField) raises onEndEdit with the text. Setting the text runs the same character
// rules and the character limit. The text component shows the text, the placeholder is enabled
// exactly while the text is empty.
class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    static void Describe(TypeBuilder<InputField>& type);
    InputField() = default;
    InputField(const InputField&) = default;

    const std::string& text() const { return _text; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    ContentType contentType() const { return _contentType; }
    void SetContentType(ContentType type) { _contentType = type; }
    // Most characters kept; 0 for no limit.
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    Text* textComponent() const;
    void SetTextComponent(Text* text);
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* placeholder);

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    SceneEvent<std::string> onValueChanged;
    SceneEvent<std::string> onEndEdit;

    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    // `text` with every character the rules refuse left out, cut to the limit.
    std::string Validate(std::string_view text) const;
    bool Accepts(const std::string& sofar, char c) const;
    void Show();

    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    Handle<Text> _textComponent;
    Handle<Graphic> _placeholder;
    bool _focused = false;
};
