#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioModule.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneEvent.h"
#include "engine/physics/LayerMask.h"

class AudioClip;
class Camera;
class SpriteRenderer;
class Texture;

// The contract's drawing surface. It never writes pixels: each frame the screen is touched it casts
// the touch through `_camera` onto the contract's layers and places one brush sprite over the
// segment from the previous sample to the hit, half a thickness beyond each end so that segments
// overlap. The contract scene renders the brush into one of `_renderTextures` with a camera that
// never clears, so every placement stays as ink.
//
// A press starts a new segment (a square mark of side `_thickness`); a held finger that was off the
// contract at the last sample starts a new one too, so a stroke dragged off the edge and back is two
// strokes, never a line across the gap. There is no interpolation between samples: a fast stroke
// gives long straight segments, but every sample the platform delivered between two frames is
// one: each frame places one brush per sample (copies of the brush beyond the first).
//
// The ink textures are assets that every contract scene shares, so a new surface also clears them:
// each contract starts blank.
//
// The finish button shows once the ink on the contract adds up to `_minimumStrokeLength` (so a tap,
// a dot or a touch beside the sheet never offers the seal), and Finish (bound to it) raises
// `_onFinished` and disables the surface. The clear button shows with the first ink; Clear (bound to
// it) wipes the ink textures and hides both buttons again, so the player can start over.
class DrawingController : public Component {
public:
    static void Describe(TypeBuilder<DrawingController>& type);
    // Serialized fields, in this order.
    Handle<Camera> _camera;
    Handle<Transform> _brush;
    LayerMask _contractLayer;
    SceneEvent<> _onFinished;
    std::vector<Texture*> _renderTextures;  // sized to the screen and cleared when created
    Handle<SpriteRenderer> _brushSpriteRenderer;
    float _thickness = 0.05f;           // world units
    Handle<Transform> _contractCamera;  // carried for the scene; no operation reads it
    Handle<GameObject> _finishButton;
    // The pen's scratch (none: quiet), played again whenever the pen moves on the contract and the
    // last scratch has ended, so it sounds for as long as the stroke goes on.
    const AudioClip* _scribbleSound = nullptr;
    // Ink needed before the seal is offered, in world units along the strokes: about a tenth of the
    // sheet's width, more than any tap or wobble of a resting finger.
    float _minimumStrokeLength = 0.5f;
    Handle<GameObject> _clearButton;
    float _inkLength = 0.0f;             // run-time: ink laid since the contract was last blank
    bool _isDrawing = false;             // run-time: the last sample hit the contract
    glm::vec3 _positionNextFrame{0.0f};  // run-time: where the next segment starts
    // Run-time: copies of the brush for the frames whose finger samples make more than one
    // segment; shown only in the frame they are placed.
    std::vector<Handle<Transform>> _extraBrushes;

    DrawingController() = default;
    DrawingController(const DrawingController& other);

    // One sample at the finger (or the mouse); `repositionBrush` starts a new segment at the hit.
    void PerformDraw(bool repositionBrush);
    Transform* ExtraBrush(std::size_t index);
    // Places `brush` over the segment from the last sample to `to`; true when it has a length.
    bool PlaceSegment(Transform& brush, bool main, glm::vec3 to, glm::vec3 normal);
    void Finish();
    void Clear();

protected:
    void Awake() override;
    void Update() override;

private:
    void HideButtons();
    void HideExtraBrushes();

    AudioVoiceId _scribble;
};
