/*
 * Turns the chat's object tree into speaker and text pairs and works the dialogue through one
 * finger of the driver. ShownText gathers the visible words of a subtree, and both the lines and
 * the option texts are built from it. Nothing read is cached: each query walks the scene again, so
 * its result holds only until the next step. The waiting and tapping methods advance frames
 * through the driver, and PlayDialogue combines them in one loop that reports lines, signs
 * contracts and picks answers until the dialogue object is gone.
 */
#include "driver/ChatReader.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// The shown, non-empty texts below `object`, in hierarchy order, with the first one's object.
std::string ShownText(const GameObject& object, const GameObject** first) {
    std::string text;
    if (!object.activeInHierarchy()) {
        return text;
    }
    // An object's own text comes before its children's, and non-empty parts are joined by one
    // space: a label "Hi" with a child "there" gives "Hi there".
    if (const Text* label = object.GetComponent<Text>(); label != nullptr && label->enabled()) {
        const std::string plain = label->plainText();
        if (!plain.empty()) {
            text = plain;
            // Set once for the whole recursion, so the caller must pass in a null pointer. It
            // stays null exactly when the returned text is empty.
            if (*first == nullptr) {
                *first = &object;
            }
        }
    }
    for (const auto& child : object.children()) {
        const std::string more = ShownText(*child, first);
        if (!more.empty()) {
            text += text.empty() ? more : " " + more;
        }
    }
    return text;
}

}  // namespace

std::vector<ChatReader::Line> ChatReader::Lines() const {
    std::vector<Line> lines;
    const ScreenReader& screen = _driver.screen();
    GameObject* messages = screen.FindObject(_layout.messages);
    if (messages == nullptr) {
        return lines;
    }
    // Without a rectangle for the list there is no middle to compare with, and each line is then
    // given to kOtherSpeaker.
    const std::optional<ScreenReader::ScreenRect> list = screen.ScreenRectOfUi(*messages);
    for (const auto& bubble : messages->children()) {
        const GameObject* textObject = nullptr;
        std::string text = ShownText(*bubble, &textObject);
        if (text.empty()) {
            continue;
        }
        std::string speaker = kOtherSpeaker;
        if (list) {
            // textObject is not null here, because a non-empty text means ShownText has set it.
            // The side is judged by the text's own object, not the bubble's, whose rectangle may
            // differ. With a list from 0 to 400 the middle is 200: a text centred at 260 is the
            // player's, one at exactly 200 is not.
            if (auto at = screen.ScreenRectOfUi(*textObject); at && at->Centre().x > list->Centre().x) {
                speaker = kPlayerSpeaker;
            }
        }
        lines.push_back({std::move(speaker), std::move(text)});
    }
    return lines;
}

// Looks at direct children only, and skips hidden ones, so an index counts shown buttons and not
// child positions. The pointers are owned by the scene and should be fetched again after a step.
std::vector<GameObject*> ChatReader::OptionButtons() const {
    std::vector<GameObject*> buttons;
    GameObject* options = _driver.screen().FindObject(_layout.options);
    if (options == nullptr) {
        return buttons;
    }
    for (const auto& child : options->children()) {
        if (child->activeInHierarchy() && child->GetComponent<Button>() != nullptr) {
            buttons.push_back(child.get());
        }
    }
    return buttons;
}

// Keeps one entry for each button, in the same order, even when a button shows no text. Choose by
// text relies on this to use the position of a text as a button index.
std::vector<std::string> ChatReader::Options() const {
    std::vector<std::string> texts;
    for (GameObject* button : OptionButtons()) {
        const GameObject* first = nullptr;
        texts.push_back(ShownText(*button, &first));
    }
    return texts;
}

DriverResult ChatReader::WaitForLines(std::size_t count, int frameLimit) {
    return _driver.StepUntil([&] { return Lines().size() >= count; }, frameLimit,
                             "the chat to show " + std::to_string(count) + " lines");
}

DriverResult ChatReader::WaitForOptions(int frameLimit) {
    return _driver.StepUntil([&] { return !OptionButtons().empty(); }, frameLimit,
                             "option buttons in the chat");
}

// Failures here and in Choose are returned directly and do not pass through the driver's failure
// handler.
DriverResult ChatReader::TapButton(GameObject& button) {
    std::optional<ScreenReader::ScreenRect> rect = _driver.screen().ScreenRectOfUi(button);
    if (!rect) {
        return {false, "ChatReader: the option " + button.Name() + " is not on the screen"};
    }
    // TapAt steps two frames, so the button may be gone once it returns.
    _driver.TapAt(rect->Centre());
    return {};
}

DriverResult ChatReader::Choose(std::size_t index) {
    std::vector<GameObject*> buttons = OptionButtons();
    if (index >= buttons.size()) {
        return {false, "ChatReader: there is no option " + std::to_string(index) + " among " +
                           std::to_string(buttons.size()) + " shown"};
    }
    return TapButton(*buttons[index]);
}

DriverResult ChatReader::Choose(std::string_view text) {
    const std::vector<std::string> texts = Options();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The whole text must match exactly, and of several equal options the first is taken.
        if (texts[i] == text) {
            return Choose(i);
        }
    }
    std::string shown;
    for (const std::string& option : texts) {
        shown += (shown.empty() ? "\"" : ", \"") + option + "\"";
    }
    return {false, "ChatReader: no option reads \"" + std::string(text) + "\" (shown: " + shown + ")"};
}

DriverResult ChatReader::DrawSignature(std::string_view surface, int frameLimit) {
    if (DriverResult drawn = DrawStroke(surface, frameLimit); !drawn) {
        return drawn;
    }
    return PressFinish(frameLimit);
}

DriverResult ChatReader::DrawStroke(std::string_view surface, int frameLimit) {
    // The wait returns without another step once the surface is shown, so the lookups below see
    // the same frame the condition saw.
    if (DriverResult shown = _driver.StepUntil([&] { return _driver.screen().IsShown(surface); }, frameLimit,
                                               "the contract " + std::string(surface));
        !shown) {
        return shown;
    }
    GameObject* object = _driver.screen().FindObject(surface);
    std::optional<ScreenReader::ScreenRect> rect = _driver.screen().ScreenRectOfUi(*object);
    if (!rect) {
        return {false,
                "ChatReader: the contract " + std::string(surface) + " is not a UI element on the screen"};
    }
    // A looping scrawl from left to right across the lower half: two waves and a flourish.
    constexpr int kSamples = 24;
    // Gives 25 samples, both ends included. x runs from 0.15 to 0.85 of the width, and y swings
    // between 0.22 and 0.38 of the height. 12.566 is about 4 pi, hence two full waves: at i = 3, t
    // is 0.125 and the sine is about 1, the first crest.
    for (int i = 0; i <= kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        const glm::vec2 point = rect->At({0.15f + 0.7f * t, 0.3f + 0.08f * std::sin(t * 12.566f)});
        // The stroke has to begin with Press, since MoveFinger does nothing while no finger is
        // down.
        if (i == 0) {
            _driver.Press(point);
        } else {
            _driver.MoveFinger(point);
        }
        _driver.Step();
    }
    _driver.Release();
    // Release only queues the end of the touch; this step lets the engine process it.
    _driver.Step();
    return {};
}

DriverResult ChatReader::PressFinish(int frameLimit) {
    if (DriverResult finish =
            _driver.StepUntil([&] { return _driver.screen().IsShown(_layout.finishButton); }, frameLimit,
                              "the contract's " + _layout.finishButton);
        !finish) {
        return finish;
    }
    return _driver.Tap(_layout.finishButton);
}

DriverResult ChatReader::PlayDialogue(const Playthrough& play) {
    if (DriverResult opened = _driver.StepUntil([&] { return _driver.screen().IsShown(play.dialogueObject); },
                                                play.frameLimit, "the dialogue to open");
        !opened) {
        return opened;
    }
    // Number of lines already handed to onLine. It only grows, so a line is reported by its
    // position in the list and is not repeated on later passes.
    std::size_t reported = 0;
    std::size_t answered = 0;
    auto report = [&] {
        const std::vector<Line> lines = Lines();
        for (; reported < lines.size(); ++reported) {
            if (play.onLine) {
                play.onLine(lines[reported]);
            }
        }
    };
    // Counts passes of the loop, not engine frames: a signature or an answer steps several frames
    // within one pass. The waits inside DrawSignature get the full frameLimit again.
    for (int frame = 0; frame < play.frameLimit; ++frame) {
        // Comes before the check for the end, so that lines still readable when the dialogue
        // object disappears are handed over too.
        report();
        if (!_driver.screen().IsShown(play.dialogueObject)) {
            return {};
        }
        // A contract takes precedence over options shown at the same time.
        if (_driver.screen().IsShown(play.contract)) {
            if (play.beforeSigning) {
                play.beforeSigning();
            }
            if (DriverResult signature = DrawSignature(play.contract, play.frameLimit); !signature) {
                return signature;
            }
            // Signing has already stepped frames, so the screen is read afresh instead of stepping
            // once more. The same holds after an answer.
            continue;
        }
        if (!OptionButtons().empty()) {
            if (play.beforeAnswer) {
                play.beforeAnswer();
            }
            // With two answers given, the first two choices go by text and the third and later
            // ones tap the top option. An answer that no shown option matches ends the playthrough
            // with that failure.
            DriverResult chosen = answered < play.answers.size() ? Choose(play.answers[answered]) : Choose(0);
            ++answered;
            if (!chosen) {
                return chosen;
            }
            continue;
        }
        _driver.Step();
    }
    return {false,
            "ChatReader: the dialogue did not end within " + std::to_string(play.frameLimit) + " frames"};
}
