/*
 * Connects a text field to an int variable. Enabling sets up the field, subscribes to its end of
 * edit and shows the current value; disabling unsubscribes. Later changes of the variable from
 * elsewhere are not shown until the next enable.
 */
#include "game/ui/IntInputFieldSetter.h"

#include <charconv>
#include <cstdint>

#include "engine/data/TypeBuilder.h"
#include "engine/ui/InputField.h"

#include "game/variables/IntVariable.h"

void IntInputFieldSetter::Describe(TypeBuilder<IntInputFieldSetter>& type) {
    type.PACTUM_FIELD(_intVariable)
        .PACTUM_FIELD(_inputField)
        .PACTUM_FIELD(_minValue)
        .PACTUM_FIELD(_maxValue)
        .PACTUM_METHOD(OnEndEdit);
}

void IntInputFieldSetter::OnEnable() {
    InputField* field = _inputField.Get();
    if (field == nullptr) {
        return;
    }
    field->SetContentType(ContentType::IntegerNumber);
    field->onEndEdit.AddListener(Bind<&IntInputFieldSetter::OnEndEdit>(this));
    if (_intVariable != nullptr) {
        field->SetText(std::to_string(_intVariable->Value()));
    }
}

void IntInputFieldSetter::OnDisable() {
    if (InputField* field = _inputField.Get()) {
        // Must bind the same method and object as OnEnable, so that this listener is the one
        // removed.
        field->onEndEdit.RemoveListener(Bind<&IntInputFieldSetter::OnEndEdit>(this));
    }
}

void IntInputFieldSetter::OnEndEdit(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // An optional leading '+' is not part of the field's integer format; from_chars refuses it too.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be a number: "12a" parses as 12 but stops before the end, and
    // "3000000000" is reported as out of range for 32 bits. Both leave the variable alone.
    if (error != std::errc() || stop != end || text.empty()) {
        return;
    }
    if (value < _minValue) {
        value = _minValue;
    }
    // Checked last, so the maximum wins if the bounds are crossed: with 10 and 5, every input
    // gives 5.
    if (value > _maxValue) {
        value = _maxValue;
    }
    if (_intVariable != nullptr) {
        _intVariable->SetValue(value);
    }
}
