// Every component and data asset the game defines can be named by content (its type is registered)
// or is listed below as made by code only, with the reason. A new component that nobody registered
// would otherwise load as "unknown component type" the first time a designer puts it in a scene.
//
// The classes are found in the headers of game/ (and their bases in engine/ too): a class at the
// top level of a header, not a template, whose bases lead to Component or Asset.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"

#include "game/GameRegistration.h"

#include "tests/support/TestEngine.h"

namespace {

// Components and assets that content never names, and why.
const std::map<std::string, std::string> kCodeOnly = {
    {"VariableBase", "the untyped base of every variable"},
    {"DialogueCommandListener", "the base of the dialogue's command listeners"},
    {"DialogueBlockingCommandListener", "the base of the dialogue's blocking command listeners"},
    {"AttributionManager", "the publisher's set-up adds it to its persistent scene at start of play"},
    {"QuindleSDK", "the publisher's set-up adds it to its persistent scene at start of play"},
    {"AnalyticsServiceObject", "the publisher's set-up adds it to its persistent scene at start of play"},
    {"AdvertisementManager", "the publisher's QuindleSDK adds it beside itself"},
    {"AnalyticsManager", "the publisher's QuindleSDK adds it beside itself"},
    {"CrossPromoManager", "the publisher's QuindleSDK adds it beside itself"},
};

struct Declared {
    std::vector<std::string> bases;
    bool game = false;      // declared under game/
    bool concrete = false;  // not a template
    std::string file;
};

// The last name of a base as written (`public Yarn::DialogueRunner`, `ReferenceBehaviour<...>`).
std::string BaseName(std::string base) {
    base = std::regex_replace(base, std::regex("<.*"), "");
    const std::size_t colon = base.rfind("::");
    return colon == std::string::npos ? base : base.substr(colon + 2);
}

std::map<std::string, Declared> ReadClasses() {
    std::map<std::string, Declared> classes;
    const std::regex declaration(
        R"(^class\s+(\w+)(?:\s+final)?\s*:\s*(public|protected|private)?\s*([^{]+))");
    for (const char* root : {"engine", "game"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(PACTUM_SOURCE_DIR) + "/" + root)) {
            if (entry.path().extension() != ".h") {
                continue;
            }
            std::ifstream in(entry.path());
            std::string line;
            std::string previous;
            while (std::getline(in, line)) {
                std::smatch match;
                if (std::regex_search(line, match, declaration)) {
                    Declared& declared = classes[match[1]];
                    std::stringstream bases(match[3].str());
                    std::string base;
                    while (std::getline(bases, base, ',')) {
                        base = std::regex_replace(
                            base, std::regex(R"(^\s*(public|protected|private)?\s*|\s*$)"), "");
                        declared.bases.push_back(BaseName(base));
                    }
                    declared.game = std::string(root) == "game";
                    declared.concrete = previous.rfind("template", 0) != 0;
                    declared.file = std::filesystem::relative(entry.path(), PACTUM_SOURCE_DIR).string();
                }
                previous = line;
            }
        }
    }
    return classes;
}

bool LeadsTo(const std::map<std::string, Declared>& classes, const std::string& name, const std::string& root,
             int depth = 0) {
    if (name == root) {
        return true;
    }
    const auto found = classes.find(name);
    if (found == classes.end() || depth > 20) {
        return false;
    }
    for (const std::string& base : found->second.bases) {
        if (LeadsTo(classes, base, root, depth + 1)) {
            return true;
        }
    }
    return false;
}

TEST(ContentReach, EveryComponentAndAssetOfTheGameIsRegisteredOrListedAsCodeOnly) {
    TestEngine engine;
    TypeRegistry& registry = engine.Module<TypeRegistry>();
    registry.Use(&RegisterGameTypes);
    std::set<std::string> registered;
    for (const TypeInfo& type : registry.types()) {
        const std::size_t dot = type.name.rfind('.');
        registered.insert(dot == std::string::npos ? type.name : type.name.substr(dot + 1));
    }

    const std::map<std::string, Declared> classes = ReadClasses();
    int seen = 0;
    for (const auto& [name, declared] : classes) {
        if (!declared.game || !declared.concrete ||
            !(LeadsTo(classes, name, "Component") || LeadsTo(classes, name, "Asset"))) {
            continue;
        }
        ++seen;
        const bool known = registered.count(name) > 0;
        const bool codeOnly = kCodeOnly.count(name) > 0;
        EXPECT_TRUE(known || codeOnly)
            << name << " (" << declared.file << ") is neither registered for content nor listed as code-only";
        EXPECT_FALSE(known && codeOnly) << name << " is registered, yet listed as code-only";
    }
    // The scan found the game's classes at all (a moved folder would make this test pass empty).
    EXPECT_GT(seen, 100);
}

}  // namespace
