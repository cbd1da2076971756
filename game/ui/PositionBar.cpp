/*
 * Moves a marker by writing its horizontal anchors as a fraction of the parent's width.
 */
#include "game/ui/PositionBar.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace Project::UI {

void PositionBar::Describe(TypeBuilder<PositionBar>& type) {
    type.PACTUM_FIELD(_marker).PACTUM_METHOD(SetMarkerPosition);
}

void PositionBar::SetMarkerPosition(float position) {
    RectTransform* marker = _marker.Get();
    if (marker == nullptr) {
        return;
    }
    // Both anchors get the same x, so 0.25 pins the marker at a quarter without stretching it;
    // each keeps its own y.
    marker->SetAnchorMin({position, marker->anchorMin().y});
    marker->SetAnchorMax({position, marker->anchorMax().y});
}

}  // namespace Project::UI
