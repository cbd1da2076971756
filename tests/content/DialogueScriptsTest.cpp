/*
 * Checks the dialogue scripts of the level characters without playing the levels. Program names
 * are collected from the level files, each is followed through its asset to a script, and the
 * script is run once with the choices that sign and once with those that refuse. The JSON is
 * searched as plain text, so the result depends on how the content files are spaced. A new
 * character program in a level also needs its two lists of choices in the test's table.
 */
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/dialogue/ScriptRun.h"

namespace {

// A file that cannot be opened gives an empty string and no error here; it shows up later as a
// program or script that was not found.
std::string ReadContent(const std::string& path) {
    std::ifstream file(std::string(PACTUM_SOURCE_DIR "/content/") + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every value of `"field": "..."` in a JSON text, in order.
std::vector<std::string> StringValues(const std::string& json, const std::string& field) {
    std::vector<std::string> values;
    // The key includes the colon, one space and the opening quote. For the field _script, the text
    // "_script": "a.yarn" gives a.yarn, while a value that is not a string, or has no space before
    // it, is passed over.
    const std::string key = "\"" + field + "\": \"";
    for (std::size_t at = json.find(key); at != std::string::npos; at = json.find(key, at)) {
        at += key.size();
        const std::size_t end = json.find('"', at);
        values.push_back(json.substr(at, end - at));
    }
    return values;
}

// The characters of the level scenes with the program asset each one plays.
std::map<std::string, std::string> LevelCharacterPrograms() {
    // Keyed by program, so one that appears in several levels is checked once, and the level kept
    // for the trace is the last one naming it.
    std::map<std::string, std::string> programs;
    for (const char* level : {"scenes/Level1.json", "scenes/Level2.json", "scenes/Level3.json",
                              "scenes/Level4.json", "scenes/Level5.json"}) {
        for (const std::string& program : StringValues(ReadContent(level), "_yarnProgram")) {
            if (program != "OpeningDialogue") {
                programs[program] = level;
            }
        }
    }
    return programs;
}

// What every character's dialogue does at least once.
const char* const kCommandsEveryScriptUses[] = {
    "<<character_face ",
    "<<animate_character ",
    "<<set_objective ",
    "<<spawn_doober evil>>",
    "<<spawn_doober good>>",
    "<<sign_contract reopen_dialogue>>",
    "<<sign_contract>>",
    "<<camera_state ",
    "<<wait ",
    "<<win>>",
    "<<lose>>",
    "<<end_dialogue win>>",
    "<<end_dialogue lose>>",
};

TEST(DialogueScripts, EveryLevelCharacterHasAScriptThatCanBeWonAndLost) {
    // The choices (0 is the top option) that lead to a signed contract, and to a refusal.
    const std::map<std::string, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> ways = {
        {"BakerDialogue", {{1, 2, 1}, {0, 0}}},  {"GuardDialogue", {{1, 1}, {0, 0}}},
        {"FisherDialogue", {{1, 2, 1}, {0}}},    {"MillerDialogue", {{1, 1}, {1, 0}}},
        {"SmithDialogue", {{1, 1}, {1, 0}}},     {"WeaverDialogue", {{1, 1}, {1, 0}}},
        {"MayorDialogue", {{1, 1}, {1, 0}}},     {"PriestDialogue", {{1, 1}, {1, 0}}},
        {"PoetDialogue", {{1, 2}, {0, 0}}},      {"SailorDialogue", {{1, 1}, {0, 0, 0}}},
        {"GardenerDialogue", {{1, 2}, {0, 0}}},  {"KnightDialogue", {{1, 2}, {0, 0, 0}}},
        {"AlchemistDialogue", {{1, 2}, {0, 0}}},
    };
    const std::map<std::string, std::string> programs = LevelCharacterPrograms();
    // Equal sizes here, and the lookup of every program below, together mean that the table has no
    // row left over from a removed character.
    EXPECT_EQ(programs.size(), ways.size());
    std::vector<std::string> scripts;
    for (const auto& [program, level] : programs) {
        SCOPED_TRACE(program + " in " + level);
        const std::vector<std::string> found =
            StringValues(ReadContent("assets/dialogue/" + program + ".json"), "_script");
        // Stops the test here, because the first element is read next.
        ASSERT_EQ(found.size(), 1u);
        const std::string path = found[0];
        EXPECT_TRUE(std::find(scripts.begin(), scripts.end(), path) == scripts.end()) << "shared: " << path;
        scripts.push_back(path);
        const std::string source = ReadContent(path);
        // This only shows that the command is written somewhere in the script; the two runs below
        // show which ending is reached. Entries ending in a space accept any argument, while the
        // closed <<sign_contract>> is not satisfied by the reopen_dialogue form.
        for (const char* command : kCommandsEveryScriptUses) {
            EXPECT_NE(source.find(command), std::string::npos) << command;
        }
        // Checked first because at() throws for a program without a row.
        ASSERT_TRUE(ways.count(program) > 0);
        // For BakerDialogue the choices 1, 2, 1 take the second, third and second option in turn.
        const std::string won = RunScript(source, ways.at(program).first);
        EXPECT_NE(won.find("COMMAND end_dialogue win"), std::string::npos) << won;
        EXPECT_EQ(won.find("COMMAND end_dialogue lose"), std::string::npos) << won;
        const std::string lost = RunScript(source, ways.at(program).second);
        EXPECT_NE(lost.find("COMMAND end_dialogue lose"), std::string::npos) << lost;
        // The text has no argument, so a refusal fails the test if it reaches either form of
        // sign_contract.
        EXPECT_EQ(lost.find("COMMAND sign_contract"), std::string::npos) << lost;
    }
}

}  // namespace
