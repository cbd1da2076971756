// The page's test probe: what a person sees, for the browser test. The names of what it looks for
// are the driver's (its chat reader's layout and playthrough), so the probe and the driver read the
// same scenes the same way.

#include <emscripten.h>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/data/SavedStores.h"
#include "engine/render/MeshRenderer.h"

#include "game/world/InteractableCharacter.h"

#include "app/web/WebGame.h"
#include "driver/ChatReader.h"
#include "driver/ScreenReader.h"

namespace {

constexpr const char* kPlayer = "Player";

// A point in the game's pixels (from the lower left) on the page: CSS pixels from the canvas's top left.
nlohmann::json ToPagePoint(const WebGame& game, glm::vec2 p) {
    const glm::vec2 css = DrawableToCanvas(game, game.core.ToDrawablePoint(p));
    return nlohmann::json{{"x", css.x}, {"y", css.y}};
}

}  // namespace

extern "C" {

// What a person sees, as a JSON text valid until the next call: where the player is on the page
// (CSS pixels from the canvas's top left), its body's colour and its place in the world; the first
// character still in the level and its place in the world; whether
// the chat and the dialogue are shown, where the dialogue options' buttons are, the contract's
// corners and its finish button while they are shown; how many entries the saved progress holds;
// how many frames the game has stepped; the canvas's drawing buffer and the game's area in it
// (device pixels).
EMSCRIPTEN_KEEPALIVE const char* PactumWebLook() {
    static std::string text;
    WebGame& game = TheWebGame();
    const ScreenReader screen(game.engine);
    const ChatReader::Layout chat;
    const ChatReader::Playthrough dialogue;
    const auto toPage = [&game](glm::vec2 p) {
        return ToPagePoint(game, p);
    };
    const GameArea& area = game.core.area();
    nlohmann::json look = {
        {"saved", game.engine.Module<SavedStores>().SavePrefsStore().Count()},
        {"chat", screen.IsShown(chat.messages)},
        {"dialogue", screen.IsShown(dialogue.dialogueObject)},
        {"frames", game.core.framesStepped()},
        {"buffer", {game.core.drawableWidth(), game.core.drawableHeight()}},
        {"area", {{"x", area.x}, {"y", area.y}, {"width", area.width}, {"height", area.height}}}};
    if (GameObject* player = screen.FindObject(kPlayer)) {
        if (const auto* body = player->GetComponentInChildren<MeshRenderer>();
            body != nullptr && screen.RenderingCamera() != nullptr) {
            const glm::vec3 p = screen.RenderingCamera()->WorldToScreenPoint(body->transform().position());
            if (p.z > 0) {
                const Color c = body->color();
                look["player"] = toPage({p.x, p.y});
                look["player"]["colour"] = {c.r * 255.0f, c.g * 255.0f, c.b * 255.0f};
                const glm::vec3 world = player->transform().position();
                look["player"]["world"] = {world.x, world.y, world.z};
            }
        }
    }
    // The first character still standing in the level, by its place in the world.
    if (GameObject* world = screen.FindObject("World")) {
        for (const auto& character : world->children()) {
            if (character->activeInHierarchy() &&
                character->GetComponent<InteractableCharacter>() != nullptr) {
                const glm::vec3 at = character->transform().position();
                look["character"] = {{"name", character->Name()}, {"world", {at.x, at.y, at.z}}};
                break;
            }
        }
    }
    look["options"] = nlohmann::json::array();
    if (GameObject* options = screen.FindObject(chat.options)) {
        for (const auto& button : options->children()) {
            if (!button->activeInHierarchy()) {
                continue;
            }
            if (auto rect = screen.ScreenRectOfUi(*button)) {
                look["options"].push_back(toPage(rect->Centre()));
            }
        }
    }
    if (GameObject* contract = screen.FindObject(dialogue.contract)) {
        if (auto rect = screen.ScreenRectOfUi(*contract)) {
            const nlohmann::json topLeft = toPage({rect->min.x, rect->max.y});
            const nlohmann::json bottomRight = toPage({rect->max.x, rect->min.y});
            look["contract"] = {{"left", topLeft["x"]},
                                {"top", topLeft["y"]},
                                {"right", bottomRight["x"]},
                                {"bottom", bottomRight["y"]}};
        }
    }
    if (auto finish = screen.ScreenPointOfUiObject(chat.finishButton)) {
        look["finish"] = toPage(*finish);
    }
    text = look.dump();
    return text.c_str();
}

// Where a world point shows on the page (as in PactumWebLook), "null" when it is behind the camera
// or there is no camera. A JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* PactumWebPagePointOf(float x, float y, float z) {
    static std::string text;
    const WebGame& game = TheWebGame();
    const ScreenReader screen(TheWebGame().engine);
    nlohmann::json point;
    if (const Camera* camera = screen.RenderingCamera()) {
        if (const glm::vec3 p = camera->WorldToScreenPoint({x, y, z}); p.z > 0) {
            point = ToPagePoint(game, {p.x, p.y});
        }
    }
    text = point.dump();
    return text.c_str();
}

}  // extern "C"
