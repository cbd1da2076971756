#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class RectTransform;

namespace Project::UI {

// Places a marker along its parent by its horizontal anchors: 0 is the left end, 1 the right end.
class PositionBar : public Component {
public:
    static void Describe(TypeBuilder<PositionBar>& type);

    // Serialized field.
    Handle<RectTransform> _marker;

    void SetMarkerPosition(float position);
};

}  // namespace Project::UI
