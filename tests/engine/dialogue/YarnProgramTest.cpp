/*
 * Checks how a program asset turns its script file into a playable program, and what it logs and
 * keeps when that fails. The fixture registers the asset type and sets the content folder before a
 * test loads or creates assets. Compiling happens either when the asset is enabled or through a
 * direct call to Compile, and reads the file named by _script; GetProgram then gives the program,
 * or null after a failure.
 */
#include "engine/dialogue/YarnProgram.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/dialogue/YarnRegistration.h"

#include "tests/support/TestEngine.h"

namespace {

class YarnProgramTest : public testing::Test {
protected:
    YarnProgramTest() {
        engine.Module<TypeRegistry>().Use(&RegisterYarnTypes);
        engine.Module<Resources>().SetContentRoot(PACTUM_FIXTURES_DIR "/dialogue");
    }

    TestEngine engine;
};

TEST_F(YarnProgramTest, AProgramAssetFromContentCompilesItsScriptWhenEnabled) {
    // With false passed, the asset is found with its _script filled in but without a program.
    // Enabling is the separate step that compiles it.
    AssetLoader::LoadAll(engine, false);
    auto* program = engine.Module<AssetDatabase>().Find<Yarn::YarnProgram>("Tavern");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->_script, "Tavern.yarn");
    EXPECT_EQ(program->GetProgram(), nullptr);

    engine.Module<AssetDatabase>().EnableAll();
    ASSERT_NE(program->GetProgram(), nullptr);
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
    ASSERT_EQ(program->GetProgram()->Nodes().size(), 3u);
    EXPECT_NE(program->GetProgram()->FindNode("Leave"), nullptr);
    // The program names its script as content does, for runtime errors.
    EXPECT_EQ(program->GetProgram()->FileName(0), "Tavern.yarn");
}

// Each script first compiles a good one, so the table also shows that a failed compile drops the
// program the asset held before.
TEST_F(YarnProgramTest, AScriptThatCannotBeCompiledIsReportedWhereItFailsAndLeavesNoProgram) {
    struct Case {
        const char* script;
        std::vector<std::string> errors;
    };
    // Each string is one logged message. Compile errors carry the source line and a caret: '<<if
    // $pass' has 10 characters, so the missing '>>' is reported at column 11, just past the end.
    // They are listed by position, with the asset's own summary last. An unreadable file gives one
    // message from Resources before the summary, and an empty name gives the summary alone.
    const Case cases[] = {
        {"Broken.yarn",
         {"Yarn: Broken.yarn:4:1: error: this <<if>> is never closed: add <<endif>> after its last line\n"
          "<<if $pass\n"
          "^",
          "Yarn: Broken.yarn:4:11: error: expected '>>' to end the <<if>>, but found the end of the line\n"
          "<<if $pass\n"
          "          ^",
          "Yarn: Broken.yarn:6:16: error: expected '}' to close the '{' at column 10, but found the end of "
          "the line\n"
          "-> Bribe {$gold\n"
          "               ^",
          "Yarn: the program 'Guard' has no dialogue to play: its script 'Broken.yarn' has errors"}},
        {"Missing.yarn",
         {"Resources: Missing.yarn: cannot be read (no such file in the content folder)",
          "Yarn: the program 'Guard' has no dialogue to play: its script 'Missing.yarn' cannot be read"}},
        {"../dialogue/Tavern.yarn",
         {"Resources: refused '../dialogue/Tavern.yarn': paths may not leave the content folder with '..'",
          "Yarn: the program 'Guard' has no dialogue to play: its script '../dialogue/Tavern.yarn' cannot "
          "be read"}},
        {"", {"Yarn: the program 'Guard' has no dialogue to play: its _script names no script file"}},
    };
    // The same asset is reused for the whole table, so each row starts from whatever the row
    // before left in it.
    auto& program = engine.Module<AssetDatabase>().Create<Yarn::YarnProgram>("Guard");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.script);
        program._script = "Tavern.yarn";
        ASSERT_TRUE(program.Compile());
        // Clears the log after the good compile, so the exact comparison below sees the messages
        // of the failing one alone.
        engine.ClearLog();

        program._script = row.script;
        EXPECT_FALSE(program.Compile());
        EXPECT_EQ(program.GetProgram(), nullptr);
        EXPECT_EQ(engine.Errors(), row.errors);
    }
}

TEST_F(YarnProgramTest, AScriptWithOnlyWarningsLogsThemAndKeepsItsProgram) {
    std::string root = engine.dataFolder() + "/content";
    std::filesystem::create_directories(root);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the asset reads it.
    std::ofstream(root + "/Lost.yarn") << "title: Start\n---\nHello.\n[[Onward|Nowhere]]\n===\n";
    // Replaces the folder set by the fixture, since script names are looked up relative to the
    // content root.
    engine.Module<Resources>().SetContentRoot(root);
    auto& program = engine.Module<AssetDatabase>().Create<Yarn::YarnProgram>("Lost");
    program._script = "Lost.yarn";
    // Has to come after _script is set, because enabling compiles at once.
    engine.Module<AssetDatabase>().Enable(program);

    ASSERT_NE(program.GetProgram(), nullptr);
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
    // Column 10 is where 'Nowhere' starts, after '[[Onward|'. The warning points at the target of
    // the link and not at the link's beginning.
    EXPECT_EQ(engine.Warnings(),
              std::vector<std::string>{"Yarn: Lost.yarn:4:10: warning: there is no node named "
                                       "'Nowhere'\n[[Onward|Nowhere]]\n         ^"});
}

}  // namespace
