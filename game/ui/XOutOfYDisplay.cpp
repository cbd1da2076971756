/*
 * Builds one text from two int variables. Start shows the current values and subscribes to both; a
 * change of either rebuilds the whole text, and destruction ends the subscriptions.
 */
#include "game/ui/XOutOfYDisplay.h"

#include "engine/core/Format.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"

#include "game/variables/IntVariable.h"

namespace Project::UI::VariableDisplays {

void XOutOfYDisplay::Describe(TypeBuilder<XOutOfYDisplay>& type) {
    type.PACTUM_FIELD(_x).PACTUM_FIELD(_y).PACTUM_FIELD(_textfield).PACTUM_FIELD(sizePercentOfLastPart);
}

void XOutOfYDisplay::Start() {
    Show();
    for (IntVariable** slot : {&_x, &_y}) {
        if (*slot != nullptr) {
            (*slot)->EventValueChanged += Bind<&XOutOfYDisplay::OnValueChanged>(this);
        }
    }
    // Remembers which variables were subscribed to, so OnDestroy leaves those even if `_x` or `_y`
    // is assigned anew in between.
    _subscribedX = _x;
    _subscribedY = _y;
}

void XOutOfYDisplay::OnDestroy() {
    for (IntVariable* variable : {_subscribedX, _subscribedY}) {
        if (variable != nullptr) {
            variable->EventValueChanged -= Bind<&XOutOfYDisplay::OnValueChanged>(this);
        }
    }
    _subscribedX = _subscribedY = nullptr;
}

void XOutOfYDisplay::OnValueChanged(int /*oldValue*/, int /*newValue*/) {
    // One handler serves both variables and cannot tell which changed, so both are read again.
    Show();
}

void XOutOfYDisplay::Show() {
    Text* text = _textfield.Get();
    if (text == nullptr) {
        return;
    }
    // A variable that is not set counts as 0.
    const int x = _x != nullptr ? _x->Value() : 0;
    const int y = _y != nullptr ? _y->Value() : 0;
    // 3 of 10 at 70 percent becomes "3<size=70%>/10"; the tag can stay open because nothing
    // follows it.
    text->SetText(Format("{0}<size={1}%>/{2}", x, sizePercentOfLastPart, y));
}

}  // namespace Project::UI::VariableDisplays
