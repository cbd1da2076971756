/*
 * Checks that content files saved while the game runs are taken in, or refused with a message
 * while the last good state plays on. Every test works on a private copy of the content, writes
 * files through one helper that also polls the change through, and then reads the outcome from the
 * assets or scene, the log and the reported problem. Saves within a test build on each other, so
 * their order matters: a refused file must leave what the save before it set.
 */
#include "app/core/LiveReload.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"
#include "game/levels/LevelList.h"

#include "tests/engine/data/TempFolder.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// The game's content copied to a folder of its own, loaded, with the example scene shown and live
// reload watching; files are saved as an editor saves them and each change is polled until it
// settles (it is taken once it has stayed the same for one poll).
class LiveReloadTest : public testing::Test {
protected:
    void SetUp() override {
        fs::copy(std::string(PACTUM_SOURCE_DIR) + "/content", content.Path(), fs::copy_options::recursive);
        LoadGameContent(engine, content.Path());
        engine.Module<SceneManager>().LoadSceneAsync("Example");
        engine.StepFrames(3);
        ASSERT_NE(engine.FindScene("Example"), nullptr);
        // The tests compare the whole list of info messages, so what loading and start-up logged
        // has to be gone first.
        engine.ClearLog();
        reload.Watch();
    }

    void Save(const std::string& file, const std::string& text) {
        // The stream is a temporary: it is closed at the end of this statement, so the polls below
        // see the complete text.
        std::ofstream(content.Path() + "/" + file, std::ios::binary | std::ios::trunc) << text;
        ASSERT_EQ(reload.Poll(), 0u);  // changed, not settled yet
        // A refused file counts as 1 too, since the broken saves also pass through here; whether
        // it was accepted shows only in problem() and the log.
        ASSERT_EQ(reload.Poll(), 1u);
        engine.StepFrames(3);
    }

    std::vector<std::string> Infos() { return engine.Logger().Messages(LogLevel::Info); }

    // Looks the asset up on each call, so a test reads the list as it stands after its latest
    // save.
    const std::vector<std::string>& Levels() {
        return engine.Module<AssetDatabase>().Find<LevelList>("Levels")->_levelScenes;
    }

    TempFolder content;
    TestEngine engine;
    // Bound to a module of the engine above, so it must stay declared after it.
    LiveReload& reload = engine.Module<LiveReload>();
};

TEST_F(LiveReloadTest, AnAssetReadsItsFieldsAgainAndABrokenOneKeepsThem) {
    Save("assets/levels/Levels.json",
         R"({"type": "LevelList", "fields": {"_levelScenes": ["Level2", "Level1"]}})");
    EXPECT_EQ(Levels(), (std::vector<std::string>{"Level2", "Level1"}));
    EXPECT_EQ(
        Infos(),
        (std::vector<std::string>{"LiveReload: reloaded assets/levels/Levels.json (fields read again)"}));
    EXPECT_EQ(reload.problem(), "");

    const struct {
        const char* text;
        const char* problem;
    } broken[] = {
        {R"({"type": "LevelList", "fields": {"_levelScenes": ["Level3")",
         "it is not an asset file the game can read"},
        {R"({"type": "IntVariable", "fields": {"_value": 3}})",
         "the asset 'Levels' is a LevelList; another type needs a restart"},
    };
    for (const auto& row : broken) {
        SCOPED_TRACE(row.text);
        engine.ClearLog();
        Save("assets/levels/Levels.json", row.text);
        EXPECT_EQ(Levels(), (std::vector<std::string>{"Level2", "Level1"}));
        // The first letter tells the rows apart: "it is not..." expects the pointer to the log,
        // "the asset..." does not. A new row whose problem starts with 'i' gets the suffix as
        // well.
        EXPECT_EQ(reload.problem(),
                  std::string("assets/levels/Levels.json is not reloaded, the last good version "
                              "plays on:\n") +
                      row.problem + (row.problem[0] == 'i' ? " (see the log)" : ""));
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(engine.Warnings().empty());
        EXPECT_EQ(engine.Warnings().back(), "LiveReload: " + reload.problem());
    }
    // A good save again takes the problem away.
    Save("assets/levels/Levels.json", R"({"type": "LevelList", "fields": {"_levelScenes": ["Level1"]}})");
    EXPECT_EQ(Levels(), (std::vector<std::string>{"Level1"}));
    EXPECT_EQ(reload.problem(), "");
}

TEST_F(LiveReloadTest, ANewAssetFileWaitsForARestart) {
    Save("assets/levels/Level6Completed.json", R"({"type": "BoolVariable"})");
    EXPECT_EQ(reload.problem(),
              "assets/levels/Level6Completed.json is not reloaded, the last good version plays on:\n"
              "a new asset is created when the game starts: restart to add it");
}

TEST_F(LiveReloadTest, ALoadedSceneLoadsAgainInPlaceAndABrokenOneStays) {
    Save("scenes/Example.json", R"({"objects": [{"name": "World", "children": [{"name": "Tree"}]}]})");
    Scene* scene = engine.FindScene("Example");
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->Find("World/Tree"), nullptr);
    EXPECT_EQ(scene->Find("World/Ground"), nullptr);
    EXPECT_EQ(Infos(),
              (std::vector<std::string>{"LiveReload: reloaded scenes/Example.json (loaded again in place)"}));

    Save("scenes/Example.json", R"({"objects": [{"name": "World", "children": [)");
    // Asked for again after the save, as loading again may have replaced the scene object.
    scene = engine.FindScene("Example");
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->Find("World/Tree"), nullptr);
    EXPECT_NE(reload.problem().find("scenes/Example.json is not reloaded"), std::string::npos)
        << reload.problem();
}

}  // namespace
