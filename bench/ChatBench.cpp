// A dialogue line on its way to a chat bubble: the runner delivers it to the line view, the view
// hands it to the chat and the chat makes the bubble, as the dialogue's interface is wired.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/data/Prefab.h"
#include "engine/data/TypeRegistry.h"
#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/dialogue/DialogueUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/GameRegistration.h"
#include "game/dialogue/ChatMessageView.h"
#include "game/dialogue/ChatParser.h"

#include "bench/AllocCounter.h"
#include "tests/support/TestEngine.h"

namespace {

// The bubble template of the game's chat: a view with a typing indicator and a bubble holding a
// text and a picture.
void BuildBubble(Prefab& prefab) {
    Scene& scene = prefab.templateScene();
    GameObject& root = scene.CreateGameObject("PlayerChatBubble");
    root.AddComponent<RectTransform>();
    auto& view = root.AddComponent<ChatMessageView>();
    GameObject& typing = scene.CreateGameObject("Typing", &root);
    typing.AddComponent<RectTransform>();
    typing.AddComponent<Image>();
    view._isTyping = typing;
    GameObject& bubble = scene.CreateGameObject("Bubble", &root);
    bubble.AddComponent<RectTransform>();
    bubble.AddComponent<Image>();
    view._speechBubble = bubble;
    GameObject& text = scene.CreateGameObject("Text", &bubble);
    text.AddComponent<RectTransform>();
    view._text = text.AddComponent<Text>();
    GameObject& picture = scene.CreateGameObject("Picture", &bubble);
    picture.AddComponent<RectTransform>();
    view._image = picture.AddComponent<Image>();
    prefab.SetRoot(&root);
}

// One player line per iteration (a player's bubble appears at once, so no typing pause is timed):
// the view is told to go on, the runner reaches the next line, which goes through the view's
// events into the chat and out as a new bubble. The chat is cleared every few hundred lines,
// outside the timing.
void BM_ChatLineToBubble(benchmark::State& state) {
    TestEngine engine;
    // Copying the bubble remaps its references (the view's text, its picture) through the types'
    // descriptions, so the engine must know the game's types as the game's own does.
    engine.Module<TypeRegistry>().Use(&RegisterGameTypes);
    Prefab bubble("PlayerChatBubble", engine);
    BuildBubble(bubble);
    GameObject& messages = engine.Create("Messages");
    messages.AddComponent<RectTransform>();
    GameObject& object = engine.Create("Dialogue Runner");
    auto& chat = object.AddComponent<ChatParser>();
    chat._playerChat = &bubble;
    chat._otherChat = &bubble;
    chat._chatParent = messages.transform();
    auto& view = object.AddComponent<Yarn::DialogueUI>();
    view.onLineUpdate.AddListener(
        HandlerList<std::string>([&chat](std::string line) { chat.SetText(line); }));
    view.onLineFinishDisplaying.AddListener(HandlerList<>([&chat] { chat.SendText(); }));
    auto& runner = object.AddComponent<Yarn::DialogueRunner>();
    runner._dialogueUI = view;
    runner.Add(Yarn::Compiler::Compile("Bench.yarn",
                                       "title: Start\n---\nPlayer: I would like to hear the terms first.\n"
                                       "[[Start]]\n===\n")
                   .program);
    runner.StartDialogue();
    const Text* shown = messages.transform().childCount() == 1
                            ? messages.transform().GetChild(0).gameObject().GetComponentInChildren<Text>()
                            : nullptr;
    if (shown == nullptr || shown->text() != "I would like to hear the terms first.") {
        state.SkipWithError("the line did not reach a bubble");
        return;
    }

    int sinceCleared = 0;
    AllocsCounter allocs(state);
    for (auto _ : state) {
        view.MarkLineComplete();
        if (++sinceCleared == 512) {
            state.PauseTiming();
            chat.ClearChat();
            engine.Step(TestEngine::kStep);
            sinceCleared = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(messages.transform().childCount());
}
BENCHMARK(BM_ChatLineToBubble);

}  // namespace
