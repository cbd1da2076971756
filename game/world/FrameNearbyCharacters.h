#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class VirtualCamera;

// Sits beside a following virtual camera on a level and pulls it back along its view, every frame,
// just far enough that the followed player and every character within `_radius` of it are seen
// whole (feet and head) in the part of the screen the counters at the top leave free, a margin
// inside its edges. With nobody near, the camera keeps its own offset: it never comes closer than
// the scene's framing, so the level looks as composed when the player stands alone.
//
// The free part is a fraction of the screen height (`_freeTop`), not read from the HUD, because
// the camera runs before the interface is laid out each frame; the level framing test holds, on
// every phone, that what the camera frames stays below the counters. The pull-back is immediate
// (a cut character is worse than a quick move) and eases forward again (`_smoothing`, per second).
// It does not look at the ground: each level's ground reaches far enough past the player's playfield
// (its ConstrainInBounds box) that the view, pulled back or not, shows ground to the screen's
// corners from anywhere the player can stand.
class FrameNearbyCharacters : public Component {
public:
    static void Describe(TypeBuilder<FrameNearbyCharacters>& type);
    // Serialized fields.
    Handle<Transform> _characters;  // the characters are the InteractableCharacters under this
    float _radius = 6.0f;           // world units around the player
    float _height = 2.0f;           // a character's feet to the top of its head
    float _margin = 0.05f;          // of the screen's width, kept clear inside the free part
    float _freeTop = 0.78f;         // the free part's top, as a fraction of the screen height
    float _smoothing = 6.0f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // The least distance back along the view that frames every near point at once.
    float NeededPullBack(const VirtualCamera& camera) const;

    glm::vec3 _baseOffset{0.0f};
    float _pullBack = 0.0f;
    bool _started = false;
};
