#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/PlayerDriver.h"

class GameObject;

// Reads the dialogue's chat as a person reads it and answers it with the driver's finger: the
// bubbles shown in a message list, in order, each with who says it (a bubble right of the list's
// middle is the player's), the texts of the option buttons, a tap on one of them, and a signature
// drawn on a contract with the finish button pressed after it.
//
// It reads only what is shown: a bubble still typing (no text showing yet) is not a line, and the
// options are the buttons shown under the options container. Names of the containers are the
// scene's, given in Layout.
class ChatReader {
public:
    struct Layout {
        std::string messages = "Messages";  // the list the bubbles are children of
        std::string options = "Options";    // the buttons' parent
        std::string finishButton = "Finish Button";
    };
    // The chat tells bubbles apart by side only: the player's on the right, everyone else's on the left.
    static constexpr const char* kPlayerSpeaker = "Player";
    static constexpr const char* kOtherSpeaker = "Other";
    struct Line {
        std::string speaker;  // kPlayerSpeaker or kOtherSpeaker
        std::string text;

        friend bool operator==(const Line&, const Line&) = default;
    };

    explicit ChatReader(PlayerDriver& driver) : ChatReader(driver, Layout{}) {}
    ChatReader(PlayerDriver& driver, Layout layout) : _driver(driver), _layout(std::move(layout)) {}

    std::vector<Line> Lines() const;
    std::vector<std::string> Options() const;
    bool IsShown() const { return _driver.screen().IsShown(_layout.messages); }

    // Steps until the chat shows at least `count` lines.
    DriverResult WaitForLines(std::size_t count, int frameLimit);
    // Steps until option buttons are shown.
    DriverResult WaitForOptions(int frameLimit);
    // Taps the option at `index` (0 is the top one) or the one showing `text`; fails when there is
    // no such option shown.
    DriverResult Choose(std::size_t index);
    DriverResult Choose(std::string_view text);

    // Draws a signature across the UI element `surface` (a wavy stroke over the middle of its lower
    // half, one finger sample per frame), then waits for the finish button and taps it.
    DriverResult DrawSignature(std::string_view surface, int frameLimit);
    // The two halves of DrawSignature.
    DriverResult DrawStroke(std::string_view surface, int frameLimit);
    DriverResult PressFinish(int frameLimit);

    // Plays a dialogue to its end as a player would: each time options are shown the next of
    // `answers` is tapped (by its text; the top option once the answers run out), a contract shown
    // as `contract` is signed, and every line is handed to `onLine` once, in order, as it appears.
    // Done when `dialogueObject` (an object the dialogue scene shows) is gone.
    struct Playthrough {
        std::vector<std::string> answers;
        std::string contract = "Contract Paper";
        std::string dialogueObject = "Close-up";
        std::function<void(const Line&)> onLine;
        // Called with what is shown just before each answer is tapped and before a contract is
        // signed (a test reads the screen there).
        std::function<void()> beforeAnswer;
        std::function<void()> beforeSigning;
        int frameLimit = 120 * 60;
    };
    DriverResult PlayDialogue(const Playthrough& play);

    static std::string Format(const Line& line) { return line.speaker + ": " + line.text; }

private:
    std::vector<GameObject*> OptionButtons() const;
    DriverResult TapButton(GameObject& button);

    PlayerDriver& _driver;
    Layout _layout;
};
