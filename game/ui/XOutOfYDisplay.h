#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class IntVariable;
class Text;

namespace Project::UI::VariableDisplays {

// Shows a count out of a total, "x/y", with the "/y" part at `sizePercentOfLastPart` percent of the
// text's size. Follows both variables from its start to its destruction.
class XOutOfYDisplay : public Component {
public:
    static void Describe(TypeBuilder<XOutOfYDisplay>& type);

    // Serialized fields.
    IntVariable* _x = nullptr;
    IntVariable* _y = nullptr;
    Handle<Text> _textfield;
    int sizePercentOfLastPart = 70;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnValueChanged(int oldValue, int newValue);
    void Show();

    IntVariable* _subscribedX = nullptr;
    IntVariable* _subscribedY = nullptr;
};

}  // namespace Project::UI::VariableDisplays
