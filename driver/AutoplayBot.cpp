/*
 * Plays the game's levels through a simulated finger and on-screen signs, and records each step in
 * a hashed transcript. Run plays the levels in turn; within a level the bot walks to a character,
 * holds the dialogue through the chat reader, and moves on or backs away by its outcome. Waits for
 * a sign on screen go through Await, which steps the game until the sign shows or the stuck limit
 * runs out. Failure is a shared latch: Fail keeps the first reason in the result and returns
 * false, and that false unwinds the nested calls up to Run or RunDialogue.
 */
#include "driver/AutoplayBot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/EngineStateHash.h"

namespace {

// Names of scene objects looked up on screen. A slash joins parent and child, as in the meter's
// bar below or "World/" plus a character's name, so renaming an object in a scene needs the same
// change here.
constexpr const char* kWorld = "World";
constexpr const char* kRingCanvas = "Ring Canvas";
constexpr const char* kCounter = "Character Counter";
constexpr const char* kCoins = "Coin Counter";
constexpr const char* kCloseUp = "Close-up";
constexpr const char* kObjective = "Objective";
// The meter shows evil as the width of its bar against the whole meter (its image is never
// "filled": the bar grows), so that is what the bot reads, as a person would judge it by eye.
constexpr const char* kEvilMeter = "Evil Meter";
constexpr const char* kEvilMeterFill = "Evil Meter/Fill";
constexpr const char* kWinBanner = "Win Banner";
constexpr const char* kLoseBanner = "Lose Banner";
constexpr const char* kContract = "Contract Paper";
constexpr const char* kLevelComplete = "Level Complete";
constexpr const char* kBonusButton = "Bonus Button";
constexpr const char* kPlayer = "Player";

// Close enough to fill a ring (the characters fill theirs within 2 units) and far enough to empty it.
constexpr float kTalkDistance = 1.5f;
// Must stay above the talk distance: between the two, a walk away would end while the player still
// stands close to the character.
constexpr float kLeaveDistance = 3.5f;
// Counted in driver steps, 180 in all; the look around ends sooner if a close-up opens.
constexpr int kLookAroundFrames = 3 * 60;
// The dialogue loop reads the screen on its frames 0, 6, 12 and so on, and just steps the game on
// those between.
constexpr int kGlanceFrames = 6;

// SplitMix64: advances the state by a fixed amount, then mixes a copy of it into the output. The
// state is taken by reference so that successive calls move along one stream, which a seed
// reproduces exactly.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Gives a fraction with two decimals and no percent sign: 0.5 becomes "0.50".
std::string Percent(float fill) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(fill));
    return text;
}

}  // namespace

// Matches the exact lower-case names that AutoplayPolicyName gives back; other text, "Evil"
// included, yields no policy and leaves the caller to decide.
std::optional<AutoplayPolicy> ParseAutoplayPolicy(std::string_view name) {
    if (name == "evil") {
        return AutoplayPolicy::Evil;
    }
    if (name == "good") {
        return AutoplayPolicy::Good;
    }
    if (name == "random") {
        return AutoplayPolicy::Random;
    }
    return std::nullopt;
}

const char* AutoplayPolicyName(AutoplayPolicy policy) {
    switch (policy) {
        case AutoplayPolicy::Evil:
            return "evil";
        case AutoplayPolicy::Good:
            return "good";
        case AutoplayPolicy::Random:
            return "random";
    }
    // Reached just by a value outside the enumerators. With no default case in the switch, a
    // compiler can still warn when a new policy is not handled.
    return "?";
}

// Members initialise in the order the class declares them, so _options must stay declared before
// _random and _stuckFrames, which read it; the parameter itself has been moved from by then. The
// stuck time is turned into whole steps, rounded up and at least 1: 60 s at 0.25 s a step is 240
// frames.
AutoplayBot::AutoplayBot(PlayerDriver& driver, AutoplayOptions options)
    : _driver(driver),
      _chat(driver),
      _options(std::move(options)),
      _random(_options.seed),
      _stuckFrames(std::max(1, static_cast<int>(std::ceil(_options.stuckSeconds / driver.stepSeconds())))) {}

void AutoplayBot::Begin(const std::string& what) {
    // The bot reads every failed wait as its own result; nothing goes to the log from the driver.
    _driver.SetFailureHandler([](const std::string&) {});
    // Policy, seed and the kind of run go into the transcript first, so they are part of its hash:
    // two seeds give different input to the hash even when no answer is drawn at random.
    Say("autoplay: policy " + std::string(AutoplayPolicyName(_options.policy)) + ", seed " +
        std::to_string(_options.seed) + ", " + what);
}

// Plays the levels in order and stops at the first that does not finish. The result is moved out
// at the end, so a bot is meant for one run.
AutoplayResult AutoplayBot::Run() {
    Begin(std::to_string(_options.levels) + " levels");
    for (int level = 1; level <= _options.levels; ++level) {
        // Level numbers continue from firstLevel: starting at 5, a run of three plays 5, 6 and 7,
        // while onLevelFinished receives 1, 2 and 3.
        if (!PlayLevel(_options.firstLevel + level - 1)) {
            break;
        }
        ++_result.levelsFinished;
        // _world accumulates over the run, so the value copied to the result covers all levels
        // finished so far, in order. It is updated before the callback runs.
        AddEngineState(_driver.engine(), _world);
        _result.worldHash = _world.Value();
        if (_options.onLevelFinished) {
            _options.onLevelFinished(level);
        }
    }
    _result.ok = _result.failure.empty() && _result.levelsFinished == _options.levels;
    // This last line still changes _result.hash through Say, so it has to come before the result
    // is moved out.
    Say("autoplay: " + std::to_string(_result.levelsFinished) + " of " + std::to_string(_options.levels) +
        " levels finished" + (_result.ok ? "" : " (stopped: " + _result.failure + ")"));
    return std::move(_result);
}

AutoplayResult AutoplayBot::RunDialogue(const std::string& with) {
    Begin("one dialogue");
    // A preview has no level to return to; without this, PlayDialogue would wait for the player to
    // show again and end as stuck.
    _levelBehindDialogues = false;
    _result.ok = PlayDialogue(with, false) && _result.failure.empty();
    Say(std::string("autoplay: the dialogue ") + (_result.ok ? "ended" : "stopped: " + _result.failure));
    return std::move(_result);
}

// Returns true once the next level is in place, and false with the run's failure already set. The
// waits follow the order of the screens, so each starts from the state the one before it
// established.
bool AutoplayBot::PlayLevel(int number) {
    const ScreenReader& screen = _driver.screen();
    if (!Await(
            [&] {
                return screen.IsShown(kCounter) || screen.IsShown(kCloseUp) || screen.IsShown(kBonusButton);
            },
            "level " + std::to_string(number) + " to show")) {
        return false;
    }
    // The counter decides first: a bonus button shown together with a counter does not make this a
    // bonus level.
    if (!screen.IsShown(kCounter) && screen.IsShown(kBonusButton)) {
        // A bonus level: one dialogue, started with the button, then the next level takes its place.
        Say("level " + std::to_string(number) + ": bonus");
        if (DriverResult tapped = _driver.Tap(kBonusButton); !tapped) {
            return Fail(tapped.failure);
        }
        if (!PlayDialogue("bonus", false)) {
            return false;
        }
        // The next level's counter, with no close-up over it, is the sign that the bonus level is
        // over. There is no completion screen to wait for on this path.
        if (!Await([&] { return screen.IsShown(kCounter) && !screen.IsShown(kCloseUp); },
                   "the level after the bonus")) {
            return false;
        }
        Say("level " + std::to_string(number) + ": finished");
        return true;
    }
    // A person looks around first: a dialogue may open over the level by itself (the opening).
    for (int frame = 0; frame < kLookAroundFrames && !screen.IsShown(kCloseUp); ++frame) {
        _driver.Step();
    }
    if (screen.IsShown(kCloseUp)) {
        if (!PlayDialogue("opening", false)) {
            return false;
        }
    }
    if (!Await([&] { return screen.IsShown(kCounter) && !screen.IsShown(kCloseUp); },
               "level " + std::to_string(number) + "'s counter")) {
        return false;
    }
    // Keeps what follows the slash, so "0/5" gives "5"; a counter without a slash is kept whole.
    // The final wait needs this to build "5/5".
    const std::string total = [&] {
        const std::string counter = screen.TextOf(kCounter).value_or("");
        const std::size_t slash = counter.find('/');
        return slash == std::string::npos ? counter : counter.substr(slash + 1);
    }();
    // The list is made once, before the first walk, and does not grow afterwards, so the pointer
    // chosen in the loop below stays valid. Characters that appear later are not met.
    std::vector<Character> characters;
    for (std::string& name : CharactersShown()) {
        characters.push_back({std::move(name)});
    }
    std::string names;
    for (const Character& character : characters) {
        names += (names.empty() ? "" : ", ") + character.name;
    }
    Say("level " + std::to_string(number) + ": counter " + screen.TextOf(kCounter).value_or("?") +
        ", meets " + names);

    while (true) {
        if (Stopped()) {
            return false;
        }
        // The nearest character still standing; one that has gone meanwhile counts as done.
        Character* next = nullptr;
        float nearest = std::numeric_limits<float>::max();
        const glm::vec3 player = screen.WorldPositionOf(kPlayer).value_or(glm::vec3(0.0f));
        for (Character& character : characters) {
            if (character.done) {
                continue;
            }
            const std::optional<glm::vec3> at =
                screen.WorldPositionOf(std::string(kWorld) + "/" + character.name);
            if (!at) {
                character.done = true;
                continue;
            }
            // A character lost before is met again only after the others, as a person would.
            const float distance =
                glm::distance(*at, player) + 1000.0f * static_cast<float>(character.attempts);
            // Someone 5 units away who was met once scores 1005, so a newcomer 40 units away,
            // scoring 40, goes first. On equal scores the earlier one in the list stays chosen.
            if (distance < nearest) {
                nearest = distance;
                next = &character;
            }
        }
        // Everyone is done, either won or no longer found in the world.
        if (next == nullptr) {
            break;
        }
        // TalkTo counts an attempt when it starts, so with a limit of 8 the eighth lost dialogue
        // is played in full and the run fails here on the next choice.
        if (next->attempts >= _options.attemptsPerCharacter) {
            return Fail(next->name + " was not won in " + std::to_string(next->attempts) + " dialogues");
        }
        if (!TalkTo(*next)) {
            return false;
        }
    }
    if (!Await([&] { return screen.TextOf(kCounter) == total + "/" + total; },
               "the counter to read " + total + "/" + total)) {
        return false;
    }
    Say("level " + std::to_string(number) + ": counter " + total + "/" + total);
    // The screen has to be seen before its disappearance is awaited below; waiting for "not shown"
    // alone would succeed at once, before it had come up.
    if (!Await([&] { return screen.IsShown(kLevelComplete); }, "the completion screen")) {
        return false;
    }
    // Read while the completion screen is up, and skipped without failing when no coin counter has
    // text.
    if (std::optional<std::string> coins = screen.TextOf(kCoins)) {
        Say("level " + std::to_string(number) + ": coins " + *coins);
    }
    // The next level's own flow takes the completion screen down once it is in place.
    if (!Await([&] { return !screen.IsShown(kLevelComplete); }, "the next level in place")) {
        return false;
    }
    Say("level " + std::to_string(number) + ": finished");
    return true;
}

// Who the close-up shows: its view ("BakerView(Clone)", "Stranger View") names the character, words split
// where the name has them run together ("FortuneTellerView" is the Fortune Teller).
std::string AutoplayBot::SpeakerShown() const {
    const GameObject* closeUp = _driver.screen().FindObject(kCloseUp);
    if (closeUp == nullptr) {
        return {};
    }
    constexpr std::string_view kView = "View";
    constexpr std::string_view kCopy = "(Clone)";
    for (const auto& child : closeUp->children()) {
        std::string name = child->Name();
        // The copy suffix has to go first, because the view suffix is looked for at the very end:
        // "BakerView(Clone)" becomes "BakerView", then "Baker". The size checks refuse a name that
        // is nothing but a suffix.
        if (name.size() > kCopy.size() && name.ends_with(kCopy)) {
            name.resize(name.size() - kCopy.size());
        }
        if (!child->activeInHierarchy() || name.size() <= kView.size() || !name.ends_with(kView)) {
            continue;
        }
        name.resize(name.size() - kView.size());
        std::string words;
        for (std::size_t i = 0; i < name.size(); ++i) {
            // A break goes where a capital follows a small letter, so "FortuneTeller" becomes
            // "Fortune Teller" and a run of capitals stays whole. The casts are needed because
            // these functions are undefined for negative char values.
            const bool startsWord = i > 0 && std::isupper(static_cast<unsigned char>(name[i])) != 0 &&
                                    std::islower(static_cast<unsigned char>(name[i - 1])) != 0;
            words += startsWord ? std::string(" ") + name[i] : std::string(1, name[i]);
        }
        // "Stranger View" loses "View" and leaves "Stranger " with its space, which is trimmed
        // here.
        while (!words.empty() && words.back() == ' ') {
            words.pop_back();
        }
        return words;
    }
    return {};
}

// Looks at the active direct children of the world and takes those with a ring canvas directly
// beneath them, in child order. The canvas itself need not be active. Without a world the list is
// empty.
std::vector<std::string> AutoplayBot::CharactersShown() const {
    std::vector<std::string> names;
    const GameObject* world = _driver.screen().FindObject(kWorld);
    if (world == nullptr) {
        return names;
    }
    for (const auto& child : world->children()) {
        if (!child->activeInHierarchy()) {
            continue;
        }
        for (const auto& part : child->children()) {
            if (part->Name() == kRingCanvas) {
                names.push_back(child->Name());
                break;
            }
        }
    }
    return names;
}

// Holds one dialogue with a character. True means the run can go on, whether the dialogue was won
// or lost; a win is told by character.done, and false means the run has failed.
bool AutoplayBot::TalkTo(Character& character) {
    const ScreenReader& screen = _driver.screen();
    const std::string path = std::string(kWorld) + "/" + character.name;
    ++character.attempts;
    // Taken before the dialogue so that a change after a win can be recognised by comparing the
    // text.
    const std::string counted = screen.TextOf(kCounter).value_or("");
    Say("walks to " + character.name + (character.attempts > 1 ? " again" : ""));
    PlayerDriver::DragOptions drag;
    drag.frameLimit = _stuckFrames;
    if (DriverResult walked = _driver.DragToward(path, kTalkDistance, drag); !walked) {
        return Fail(walked.failure);
    }
    if (!Await([&] { return screen.IsShown(kCloseUp); }, "the ring of " + character.name + " to fill")) {
        return false;
    }
    // From the second attempt on the answers are random, since a policy that always picks the same
    // end would tend to repeat the lost dialogue.
    if (!PlayDialogue(character.name, character.attempts > 1)) {
        return false;
    }
    if (_lastDialogueWon) {
        if (!Await([&] { return !screen.IsShown(path); }, character.name + " to sink into the portal")) {
            return false;
        }
        character.done = true;
        // Its reward icon flies to the counter, which then counts it.
        if (!Await(
                [&] {
                    // Any text different from the one noted before the walk counts, while a
                    // counter with no text at the moment keeps the wait going.
                    const std::optional<std::string> now = screen.TextOf(kCounter);
                    return now && *now != counted;
                },
                "the counter to count " + character.name)) {
            return false;
        }
        Say(character.name + ": won; counter " + screen.TextOf(kCounter).value_or("?"));
        return true;
    }
    Say(character.name + ": not won");
    // Leaves the character's range so that the next visit starts with a fresh approach; the
    // character stays not done and PlayLevel will choose it again.
    return WalkAwayFrom(path, kLeaveDistance);
}

// Holds the finger like a joystick and points it from the character towards the player as seen on
// screen, updating the direction each frame as both move. It gives up after the stuck limit.
bool AutoplayBot::WalkAwayFrom(const std::string& name, float distance) {
    const ScreenReader& screen = _driver.screen();
    const glm::vec2 size = screen.ScreenSize();
    const glm::vec2 start = size * glm::vec2(0.5f, 0.35f);
    // If either position cannot be read there is nothing left to walk away from, so that counts as
    // away.
    auto away = [&] {
        const std::optional<glm::vec3> from = screen.WorldPositionOf(name);
        const std::optional<glm::vec3> player = screen.WorldPositionOf(kPlayer);
        return !from || !player || glm::distance(*from, *player) >= distance;
    };
    _driver.Press(start);
    for (int frame = 0; frame < _stuckFrames && !away(); ++frame) {
        const std::optional<glm::vec2> them = screen.ScreenPointOfWorldObject(name);
        const std::optional<glm::vec2> me = screen.ScreenPointOfWorldObject(kPlayer);
        // Used when a screen point is absent or the two are within one unit of each other, where
        // normalizing a near-zero vector would give no usable direction.
        glm::vec2 direction{0.0f, -1.0f};
        if (them && me && glm::distance(*them, *me) > 1.0f) {
            direction = glm::normalize(*me - *them);
        }
        // The finger stays at a fixed offset from where it was pressed, a fifth of the screen's
        // width: 200 on a screen 1000 wide.
        _driver.MoveFinger(start + direction * (0.2f * size.x));
        _driver.Step();
    }
    // The loop has no early return, so the finger is lifted on every path. The extra step lets the
    // release take effect before the distance is checked a last time.
    _driver.Release();
    _driver.Step();
    return away() ? true : Fail("could not walk away from " + name);
}

// The count must be above zero: zero would divide by zero here or wrap round below. PlayDialogue
// asks only when there are options. Of three, Good gives index 0 and Evil index 2.
std::size_t AutoplayBot::PickOption(std::size_t count, bool randomAnswers) {
    if (randomAnswers || _options.policy == AutoplayPolicy::Random) {
        return static_cast<std::size_t>(NextRandom() % count);
    }
    return _options.policy == AutoplayPolicy::Good ? 0 : count - 1;
}

std::uint64_t AutoplayBot::NextRandom() {
    return SplitMix(_random);
}

// Plays until the close-up goes away. True means the dialogue ended, not that it was won;
// _lastDialogueWon carries the outcome to TalkTo.
bool AutoplayBot::PlayDialogue(const std::string& with, bool randomAnswers) {
    const ScreenReader& screen = _driver.screen();
    if (!Await([&] { return screen.IsShown(kCloseUp); }, "the dialogue with " + with + " to open")) {
        return false;
    }
    // The chat tells the player's bubbles from the others'; the others' are the character's own.
    std::string speaker = SpeakerShown();
    if (speaker.empty()) {
        speaker = with;
    }
    Say("dialogue with " + speaker + (randomAnswers ? " (answers at random this time)" : ""), true);
    // Index of the first chat line not yet reported. Lines before it are not read again, which
    // relies on the chat's list growing at its end.
    std::size_t linesSeen = 0;
    std::string objective = screen.TextOf(kObjective).value_or("");
    bool winShown = false;
    bool loseShown = false;
    _lastDialogueWon = false;
    // Negative means the meter was never read, and then no meter line is written at the end.
    float evil = -1.0f;
    int stale = 0;
    int frame = 0;
    while (screen.IsShown(kCloseUp)) {
        if (Stopped()) {
            return false;
        }
        // A person glances at the chat a few times a second, not every frame; reading it costs
        // more than the frame itself.
        if (frame++ % kGlanceFrames != 0) {
            // Skipped frames count too, so staleness is measured in frames, as _stuckFrames is,
            // and not in glances.
            ++stale;
            _driver.Step();
            continue;
        }
        bool progressed = false;
        const std::vector<ChatReader::Line> lines = _chat.Lines();
        for (; linesSeen < lines.size(); ++linesSeen) {
            ChatReader::Line line = lines[linesSeen];
            if (line.speaker == ChatReader::kOtherSpeaker) {
                line.speaker = speaker;
            }
            Say("  " + ChatReader::Format(line), true);
            progressed = true;
        }
        if (std::optional<std::string> now = screen.TextOf(kObjective); now && *now != objective) {
            objective = *now;
            Say("  objective: " + objective, true);
        }
        // The latest reading is kept because the meter is reported after the close-up, and the
        // loop, have ended.
        if (std::optional<float> shown = screen.WidthFractionOf(kEvilMeterFill, kEvilMeter)) {
            evil = *shown;
        }
        // The flag makes the banner one transcript line however many glances see it.
        if (!winShown && screen.IsShown(kWinBanner)) {
            winShown = true;
            _lastDialogueWon = true;
            Say("  [win]", true);
        }
        if (!loseShown && screen.IsShown(kLoseBanner)) {
            loseShown = true;
            Say("  [lose]", true);
        }
        // Handled ahead of the options: while the contract shows, the signature is drawn and no
        // answer is tapped.
        if (screen.IsShown(kContract)) {
            Say("  signs the contract", true);
            if (DriverResult signature = _chat.DrawSignature(kContract, _stuckFrames); !signature) {
                return Fail(signature.failure);
            }
            stale = 0;
            // No step is needed before going round again: the frame count has already moved on, so
            // the next pass is a skipped frame that steps the game.
            continue;
        }
        if (const std::vector<std::string> options = _chat.Options(); !options.empty()) {
            const std::size_t pick = PickOption(options.size(), randomAnswers);
            // Places are written from 1 for the reader, while the pick itself counts from 0: index
            // 2 of three options reads "(3 of 3)".
            Say("  > " + options[pick] + "  (" + std::to_string(pick + 1) + " of " +
                    std::to_string(options.size()) + ")",
                true);
            if (DriverResult chosen = _chat.Choose(pick); !chosen) {
                return Fail(chosen.failure);
            }
            stale = 0;
            continue;
        }
        // New chat lines restart the count, as do a signature and a chosen answer above.
        stale = progressed ? 0 : stale + 1;
        if (stale > _stuckFrames) {
            return Fail("no progress in the dialogue with " + with + " for " +
                        std::to_string(static_cast<int>(_options.stuckSeconds)) + " s (" +
                        std::to_string(linesSeen) + " lines shown)");
        }
        _driver.Step();
    }
    if (evil >= 0.0f) {
        Say("  evil meter " + Percent(evil), true);
    }
    if (!_levelBehindDialogues) {
        return true;
    }
    // The level's world is hidden while a dialogue runs; it shows again once the dialogue is gone.
    return Await([&] { return screen.IsShown(kPlayer) && !screen.IsShown(kCloseUp); },
                 "the level after the dialogue with " + with);
}

// Tests before it steps, so a condition that already holds costs no frame. It is also tested
// before Stopped, so a sign that has appeared wins over a stop request made on the same frame.
bool AutoplayBot::Await(const std::function<bool()>& condition, const std::string& awaited) {
    for (int frame = 0; frame <= _stuckFrames; ++frame) {
        if (condition()) {
            return true;
        }
        if (Stopped()) {
            return false;
        }
        _driver.Step();
    }
    return Fail("stuck: no sign of " + awaited + " after " +
                std::to_string(static_cast<int>(_options.stuckSeconds)) + " s");
}

// Once a failure is set this stays true and stopReason is not asked again. A reason from the
// callback is stored through Fail, so it ends the run like any other failure.
bool AutoplayBot::Stopped() {
    if (!_result.failure.empty()) {
        return true;
    }
    if (_options.stopReason) {
        if (std::string reason = _options.stopReason(); !reason.empty()) {
            Fail(std::move(reason));
            return true;
        }
    }
    return false;
}

// The first reason wins, so a later failure met while unwinding does not hide the cause. It
// returns false so that callers can write return Fail(...).
bool AutoplayBot::Fail(std::string reason) {
    if (_result.failure.empty()) {
        _result.failure = std::move(reason);
    }
    return false;
}

// Each line is hashed with its frame number, so the same words one frame later give another hash.
// Hashing comes before the filters, so neither keepTranscript nor storyOnly changes the hash.
void AutoplayBot::Say(const std::string& line, bool story) {
    _transcript.AddBytes(line);
    _transcript.AddBytes("@" + std::to_string(_driver.engine().time().frameCount) + "\n");
    _result.hash = _transcript.Value();
    if (_options.keepTranscript) {
        _result.transcript.push_back(line);
    }
    if (_options.onLine && (story || !_options.storyOnly)) {
        _options.onLine(line);
    }
}
