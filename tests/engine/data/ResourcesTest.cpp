#include "engine/data/Resources.h"

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

TEST(Resources, LoadsOnlyInsideTheContentFolder) {
    struct Case {
        const char* path;
        const char* error;  // empty: allowed
    };
    const Case cases[] = {
        {"scenes/Events.json", ""},
        {"/etc/passwd",
         "Resources: refused '/etc/passwd': paths are relative to the content folder, not absolute"},
        {"../secrets.json",
         "Resources: refused '../secrets.json': paths may not leave the content folder with '..'"},
        {"scenes/../../x.json",
         "Resources: refused 'scenes/../../x.json': paths may not leave the content folder with '..'"},
        {"scenes\\..\\x.json",
         "Resources: refused 'scenes\\..\\x.json': paths may not leave the content folder with '..'"},
        {"C:/x.json",
         "Resources: refused 'C:/x.json': paths are relative to the content folder, not absolute"},
        {"", "Resources: refused '': the path is empty"},
    };
    TestEngine engine;
    Resources& resources = engine.Module<Resources>();
    resources.SetContentRoot(PACTUM_FIXTURES_DIR "/data/content");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine.ClearLog();
        const bool allowed = resources.LoadText(c.path).has_value();
        EXPECT_EQ(allowed, c.error[0] == '\0');
        EXPECT_EQ(engine.Errors(),
                  c.error[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    }
}

TEST(Resources, ListsFilesRecursivelyInOrder) {
    TestEngine engine;
    Resources& resources = engine.Module<Resources>();
    resources.SetContentRoot(PACTUM_FIXTURES_DIR "/data/content");
    EXPECT_EQ(resources.ListFiles("assets", ".json"),
              (std::vector<std::string>{"assets/Bonus.json", "assets/Score.json"}));
    EXPECT_EQ(resources.ListFiles("nothing", ".json"), std::vector<std::string>{});
}
