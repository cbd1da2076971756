#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/StateHash.h"

#include "driver/ChatReader.h"
#include "driver/PlayerDriver.h"

// How the bot answers the chat. Options of a choice are written from the kindest (top) to the most
// wicked (bottom), so a person reading them, and the bot, can tell the two ends apart by place:
// Good taps the top option, Evil the bottom one, Random any (from the bot's seeded stream).
enum class AutoplayPolicy { Evil, Good, Random };

std::optional<AutoplayPolicy> ParseAutoplayPolicy(std::string_view name);
const char* AutoplayPolicyName(AutoplayPolicy policy);

struct AutoplayOptions {
    int levels = 3;  // levels to finish before stopping
    // The number of the level play starts at (the game's current level, as --level sets it): the
    // transcript numbers levels as they are played, this one first.
    int firstLevel = 1;
    // Only the story goes to onLine: each dialogue's heading, what is said, the objectives, the
    // answers chosen, signatures and banners. Every line still counts for the hash.
    bool storyOnly = false;
    AutoplayPolicy policy = AutoplayPolicy::Evil;
    std::uint64_t seed = 1;
    // A level counts as stuck when nothing a person could see moves on for this long (no new chat
    // line, no options, no character reached or finished, no new level), in simulated seconds.
    float stuckSeconds = 60.0f;
    // Dialogues with one character before the level counts as stuck (every one after the first is
    // answered at random: a player who lost being nice tries something else).
    int attemptsPerCharacter = 8;
    // Each transcript line, as it happens (only the story's with storyOnly).
    std::function<void(const std::string&)> onLine;
    // Whether the result keeps the transcript (a long run that prints its lines needs not).
    bool keepTranscript = true;
    // Called after each finished level with its number in the run (1 for the first).
    std::function<void(int)> onLevelFinished;
    // Asked between actions; a non-empty answer stops the run with that reason (the front end says
    // when an error has been logged).
    std::function<std::string()> stopReason;
};

struct AutoplayResult {
    bool ok = false;
    std::string failure;  // why the run stopped early, when it did
    int levelsFinished = 0;
    std::vector<std::string> transcript;  // empty unless kept
    // FNV-1a of the transcript and the frame of each of its lines: the same seed and content give
    // the same hash, run after run. It stands for what a person saw, so it is what the bot prints.
    std::uint64_t hash = StateHash::kOffsetBasis;
    // The engine's state hash taken as each level finished, folded together: the same seed and
    // content leave the same world behind each level, not only the same screens (0 before the first).
    std::uint64_t worldHash = 0;
};

// The QA bot: plays level after level as a person would, through the driver's finger and what the
// screen shows only. On each level it walks to the nearest character still standing, waits for the
// ring, reads the chat and answers it by its policy, signs each contract and presses finish, then
// watches the character sink (won) or walks off and comes back later (lost), and after the last one
// waits for the counter, the completion screen and the next level. A dialogue that opens by itself
// (the opening, a bonus level) is played the same way; a bonus level's start button is tapped.
//
// What it expects of the scenes (the names a person would see): characters are the children of
// `World` that show a `Ring Canvas`; the level's counter is `Character Counter`; the dialogue shows
// `Close-up`, its chat `Messages`/`Options`, `Objective`, `Evil Meter` and its bar `Fill`, `Win Banner`,
// `Lose Banner`; a contract shows `Contract Paper` and `Finish Button`; a bonus level shows
// `Bonus Button`; a `Coin Counter` is read when shown.
class AutoplayBot {
public:
    AutoplayBot(PlayerDriver& driver, AutoplayOptions options);

    AutoplayResult Run();
    // Plays the one dialogue that opens by itself (a dialogue preview) to its end, answering by the
    // policy; ok when it opened and closed.
    AutoplayResult RunDialogue(const std::string& with);

private:
    struct Character {
        std::string name;
        int attempts = 0;
        bool done = false;
    };

    void Begin(const std::string& what);
    bool PlayLevel(int number);
    bool PlayDialogue(const std::string& with, bool randomAnswers);
    bool TalkTo(Character& character);
    bool WalkAwayFrom(const std::string& name, float distance);
    std::vector<std::string> CharactersShown() const;
    std::string SpeakerShown() const;
    std::size_t PickOption(std::size_t count, bool randomAnswers);
    std::uint64_t NextRandom();

    // Steps until `condition` holds; false (with the run's failure set) after the stuck time.
    bool Await(const std::function<bool()>& condition, const std::string& awaited);
    bool Stopped();
    bool Fail(std::string reason);
    void Say(const std::string& line, bool story = false);

    PlayerDriver& _driver;
    ChatReader _chat;
    AutoplayOptions _options;
    AutoplayResult _result;
    StateHash _transcript;
    StateHash _world;
    std::uint64_t _random;
    int _stuckFrames;
    bool _lastDialogueWon = false;      // the last dialogue showed its win banner
    bool _levelBehindDialogues = true;  // a dialogue ends when the level shows again (not in a preview)
};
