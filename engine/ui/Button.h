#pragma once

#include "engine/core/Fwd.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

// A UI button: a click on it (a press that begins and ends over it) raises onClick, when the
// button is interactable. Only the left mouse button and touches click.
class Button : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Button>& type);
    Button() = default;
    Button(const Button&) = default;

    SceneEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};
