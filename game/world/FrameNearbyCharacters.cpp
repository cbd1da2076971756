#include "game/world/FrameNearbyCharacters.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Screen.h"

#include "game/world/InteractableCharacter.h"

namespace {

// The least d >= 0 for which a point at `across` (sideways or up in the camera's frame) and `depth`
// (along the view) seen from d farther back projects at or inside `limit` (a signed tangent of the
// view's half angle, negative for the left and bottom limits). Points that already fit need none.
float PullBackFor(float across, float depth, float limit) {
    if (across == 0.0f || (across > 0.0f) != (limit > 0.0f) || std::abs(limit) < 1e-4f) {
        return 0.0f;
    }
    return std::max(0.0f, across / limit - depth);
}

}  // namespace

void FrameNearbyCharacters::Start() {
    if (auto* camera = gameObject().GetComponent<VirtualCamera>()) {
        _baseOffset = camera->followOffset();
        _started = true;
    }
}

float FrameNearbyCharacters::NeededPullBack(const VirtualCamera& camera) const {
    Transform* player = camera.follow();
    if (player == nullptr || Screen::height() <= 0) {
        return 0.0f;
    }
    // The base pose: where the camera stands with its own offset, looking as it is turned.
    const Transform& own = camera.transform();
    const glm::vec3 eye = player->position() + _baseOffset;
    const glm::vec3 right = own.right();
    const glm::vec3 up = own.up();
    const glm::vec3 forward = own.forward();
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // The free part in tangents of the view: sideways a margin in from both edges, upward from a
    // margin above the bottom to a margin below the counters.
    const float marginX = 2.0f * _margin;
    const float marginY = marginX * aspect;
    const float side = (1.0f - marginX) * tanHalf * aspect;
    const float bottom = (-1.0f + marginY) * tanHalf;
    const float top = (2.0f * _freeTop - 1.0f - marginY) * tanHalf;

    float needed = 0.0f;
    const auto frame = [&](glm::vec3 foot) {
        for (const float lift : {0.0f, _height}) {
            const glm::vec3 seen = foot + glm::vec3(0.0f, lift, 0.0f) - eye;
            const float depth = glm::dot(seen, forward);
            const float x = glm::dot(seen, right);
            const float y = glm::dot(seen, up);
            needed = std::max({needed, PullBackFor(x, depth, side), PullBackFor(x, depth, -side),
                               PullBackFor(y, depth, top), PullBackFor(y, depth, bottom)});
        }
    };
    frame(player->position());
    if (Transform* root = _characters.Get()) {
        for (InteractableCharacter* character :
             root->gameObject().GetComponentsInChildren<InteractableCharacter>()) {
            const glm::vec3 at = character->transform().position();
            if (glm::distance(at, player->position()) <= _radius) {
                frame(at);
            }
        }
    }
    return needed;
}

void FrameNearbyCharacters::LateUpdate() {
    auto* camera = gameObject().GetComponent<VirtualCamera>();
    if (camera == nullptr) {
        return;
    }
    if (!_started) {
        Start();
    }
    const float needed = NeededPullBack(*camera);
    // Pull back at once when someone would be cut (a cut character is worse than a quick move);
    // ease forward again when they leave.
    if (needed >= _pullBack) {
        _pullBack = needed;
    } else {
        const float t = 1.0f - std::exp(-_smoothing * Time::deltaTime());
        _pullBack += (needed - _pullBack) * t;
    }
    camera->SetFollowOffset(_baseOffset - camera->transform().forward() * _pullBack);
}

void FrameNearbyCharacters::Describe(TypeBuilder<FrameNearbyCharacters>& type) {
    type.PACTUM_FIELD(_characters)
        .PACTUM_FIELD(_radius)
        .PACTUM_FIELD(_height)
        .PACTUM_FIELD(_margin)
        .PACTUM_FIELD(_freeTop)
        .PACTUM_FIELD(_smoothing);
}
