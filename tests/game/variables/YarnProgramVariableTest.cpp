/*
 * Writes a tiny dialogue script and two assets to disk, loads them as game content and follows the
 * program into a shared variable. It checks that the default arrives on load, that the value is
 * boxed as the asset's id, and that change events carry boxed values.
 */
#include "game/variables/YarnProgramVariable.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

#include "game/GameRegistration.h"

#include "tests/support/TestEngine.h"

namespace {

// The game's content as a character's dialogue names it: a program compiled from its script, and
// the shared variable whose default is that program.
TEST(YarnProgramVariable, HoldsAProgramAssetNamedByContentAndBoxesItAsTheAssetsIdentity) {
    TestEngine engine;
    const std::string root = engine.dataFolder() + "/content";
    std::filesystem::create_directories(root + "/assets");
    std::filesystem::create_directories(root + "/dialogue");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // LoadAll reads it.
    std::ofstream(root + "/dialogue/Imp.yarn") << "title: Start\n---\nImp: Psst.\n===\n";
    std::ofstream(root + "/assets/ImpDialogue.json")
        << R"({"type": "YarnProgram", "fields": {"_script": "dialogue/Imp.yarn"}})";
    std::ofstream(root + "/assets/CurrentYarnProgram.json")
        << R"({"type": "YarnProgramVariable", "fields": {"_defaultValue": "ImpDialogue"}})";
    // Types and root come before LoadAll, which needs both to find the files and create what they
    // describe.
    engine.Module<TypeRegistry>().Use(&RegisterGameTypes);
    engine.Module<Resources>().SetContentRoot(root);
    EXPECT_EQ(AssetLoader::LoadAll(engine), 0u);

    AssetDatabase& database = engine.Module<AssetDatabase>();
    auto* program = database.Find<Yarn::YarnProgram>("ImpDialogue");
    auto* variable = database.Find<YarnProgramVariable>("CurrentYarnProgram");
    ASSERT_NE(program, nullptr);
    ASSERT_NE(variable, nullptr);
    ASSERT_NE(program->GetProgram(), nullptr);
    EXPECT_EQ(variable->Value(), program);  // enabling put the default in
    EXPECT_EQ(variable->GetValueAsObject(), Boxed(program->Id()));

    std::vector<std::string> changes;
    variable->EventValueAsObjectChanged += [&](const Boxed& before, const Boxed& after) {
        changes.push_back(before.ToString() + " -> " + after.ToString());
    };
    // The variable already holds this program, so setting it again raises nothing.
    variable->SetValue(program);
    EXPECT_EQ(changes, std::vector<std::string>{});
    // Clearing is a real change. The event shows the old program as its boxed id and the null as
    // an empty Boxed.
    variable->SetValue(nullptr);
    EXPECT_EQ(changes,
              std::vector<std::string>{Boxed(program->Id()).ToString() + " -> " + Boxed().ToString()});
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

}  // namespace
