#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"

#include "game/variables/ValueTraits.h"
#include "game/variables/Variable.h"

namespace Project::UI::VariableDisplays {

// Shows a variable in a text: the value when the component starts, then every change. It stays
// subscribed from its start to its destruction, so it follows changes while its object is
// inactive too.
template <class T>
class VariableDisplay : public Component {
public:
    template <class Self>
    static void Describe(TypeBuilder<Self>& type) {
        type.PACTUM_FIELD(_data).PACTUM_FIELD(_textfield);
    }

    // Serialized fields.
    Variable<T>* _data = nullptr;
    Handle<Text> _textfield;

    virtual std::string FormatValueString(Param<T> newVal) const = 0;

protected:
    void Start() override {
        if (_data == nullptr) {
            return;
        }
        Show(_data->Value());
        _data->EventValueChanged += Bind<&VariableDisplay::OnValueChanged>(this);
        _subscribed = _data;
    }
    void OnDestroy() override {
        if (_subscribed != nullptr) {
            _subscribed->EventValueChanged -= Bind<&VariableDisplay::OnValueChanged>(this);
            _subscribed = nullptr;
        }
    }
    void OnValueChanged(Param<T> /*oldValue*/, Param<T> newValue) { Show(newValue); }

private:
    void Show(Param<T> value) {
        if (Text* text = _textfield.Get()) {
            text->SetText(FormatValueString(value));
        }
    }

    Variable<T>* _subscribed = nullptr;
};

}  // namespace Project::UI::VariableDisplays
