#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/dialogue/ScriptRun.h"

namespace {

std::string ReadContent(const std::string& path) {
    std::ifstream file(std::string(PACTUM_SOURCE_DIR "/content/") + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The characters of the level scenes with the program asset each one plays.
std::map<std::string, std::string> LevelCharacterPrograms() {
    std::map<std::string, std::string> programs;
    const std::regex field("\"_yarnProgram\": \"([A-Za-z]+)\"");
    for (const char* level : {"scenes/Level1.json", "scenes/Level2.json", "scenes/Level3.json"}) {
        const std::string scene = ReadContent(level);
        for (std::sregex_iterator it(scene.begin(), scene.end(), field), end; it != end; ++it) {
            if ((*it)[1] != "OpeningDialogue") {
                programs[(*it)[1]] = level;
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
        {"BakerDialogue", {{1, 1, 0}, {0, 2}}}, {"GuardDialogue", {{1, 0}, {0, 1}}},
        {"FisherDialogue", {{0, 1, 1}, {2}}},   {"MillerDialogue", {{0, 0}, {0, 1}}},
        {"SmithDialogue", {{0, 0}, {0, 1}}},    {"WeaverDialogue", {{0, 0}, {0, 1}}},
        {"MayorDialogue", {{0, 0}, {0, 1}}},    {"PriestDialogue", {{0, 0}, {0, 1}}},
    };
    const std::map<std::string, std::string> programs = LevelCharacterPrograms();
    EXPECT_EQ(programs.size(), ways.size());
    std::vector<std::string> scripts;
    for (const auto& [program, level] : programs) {
        SCOPED_TRACE(program + " in " + level);
        const std::string asset = ReadContent("assets/dialogue/" + program + ".json");
        std::smatch found;
        ASSERT_TRUE(std::regex_search(asset, found, std::regex("\"_script\": \"([^\"]+)\"")));
        const std::string path = found[1];
        EXPECT_TRUE(std::find(scripts.begin(), scripts.end(), path) == scripts.end()) << "shared: " << path;
        scripts.push_back(path);
        const std::string source = ReadContent(path);
        for (const char* command : kCommandsEveryScriptUses) {
            EXPECT_NE(source.find(command), std::string::npos) << command;
        }
        ASSERT_TRUE(ways.count(program) > 0);
        const std::string won = RunScript(source, ways.at(program).first);
        EXPECT_NE(won.find("COMMAND end_dialogue win"), std::string::npos) << won;
        EXPECT_EQ(won.find("COMMAND end_dialogue lose"), std::string::npos) << won;
        const std::string lost = RunScript(source, ways.at(program).second);
        EXPECT_NE(lost.find("COMMAND end_dialogue lose"), std::string::npos) << lost;
        EXPECT_EQ(lost.find("COMMAND sign_contract"), std::string::npos) << lost;
    }
}

}  // namespace
