#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include "game/variables/ReferenceBehaviour.h"
#include "game/variables/StringReference.h"
#include "game/variables/StringVariable.h"

// Shows a string reference in a UI text. Without a text set, it takes the one on its own object
// when it is created; with none at all it shows nothing.
class TextReferenceBehaviour : public ReferenceBehaviour<std::string, StringVariable, StringReference> {
public:
    static void Describe(TypeBuilder<TextReferenceBehaviour>& type);
    // Serialized field, after the inherited one.
    Handle<Text> _textComponent;

protected:
    void Awake() override;
    void OnValueChanged(const std::string& oldValue, const std::string& newValue) override;
};
