/*
 * Checks how Resources turns a path into text and a folder name into a list of files, and what it
 * logs when it cannot. Each test points the engine's Resources at a content root first, then looks
 * at the returned value and, where a refusal is expected, at the error log, because a failure is
 * an empty result plus an error line. Cases that need a pipe, an oversized file or a denied
 * permission are built in a TempFolder. The permission tests first probe whether the system
 * enforces the mode bits for this user, and skip if it does not.
 */
#include "engine/data/Resources.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/data/TempFolder.h"
#include "tests/support/TestEngine.h"

TEST(Resources, LoadsOnlyInsideTheContentFolder) {
    struct Case {
        const char* path;
        const char* error;  // empty: allowed
    };
    // A '..' is refused for being there, not for where it leads: 'scenes\..\x.json' would come out
    // inside the folder and is still turned down. Backslashes count as separators and a drive
    // letter as absolute, although neither is special on a POSIX system.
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
        // An empty error text marks the row as allowed, so one field drives both checks: a value
        // and an empty log, or no value and exactly that line.
        EXPECT_EQ(allowed, c.error[0] == '\0');
        EXPECT_EQ(engine.Errors(),
                  c.error[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    }
}

TEST(Resources, ListsFilesRecursivelyInOrder) {
    TestEngine engine;
    Resources& resources = engine.Module<Resources>();
    resources.SetContentRoot(PACTUM_FIXTURES_DIR "/data/content");
    // The names come back relative to the content root with the folder in front, the same form of
    // path that LoadText takes.
    EXPECT_EQ(resources.ListFiles("assets", ".json"),
              (std::vector<std::string>{"assets/Bonus.json", "assets/Score.json"}));
    EXPECT_EQ(resources.ListFiles("nothing", ".json"), std::vector<std::string>{});
}

// A file that cannot be read as text says why, and a FIFO is refused at once, never waited on.
TEST(Resources, NamesWhyAFileCannotBeRead) {
    TempFolder content;
    std::filesystem::create_directories(content / "scenes/Folder.json");
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does, so a loader that opened it plainly would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((content / "scenes/Pipe.json").c_str(), 0600), 0);
    content.Write("scenes/Huge.json", "x");
    // One byte over the limit is the smallest size that must be refused. resize_file sets the
    // length without the test writing that much data.
    std::filesystem::resize_file(content / "scenes/Huge.json", kMaxContentFileBytes + 1);
    const struct {
        const char* path;
        std::string error;
    } rows[] = {
        {"scenes/Missing.json",
         "Resources: scenes/Missing.json: cannot be read (no such file in the content folder)"},
        {"scenes/Folder.json", "Resources: scenes/Folder.json: cannot be read (it is a folder, not a file)"},
        {"scenes/Pipe.json", "Resources: scenes/Pipe.json: cannot be read (it is not a regular file)"},
        {"scenes/Huge.json", "Resources: scenes/Huge.json: cannot be read (it is larger than the limit of " +
                                 std::to_string(kMaxContentFileBytes) + " bytes)"},
    };
    TestEngine engine;
    engine.Module<Resources>().SetContentRoot(content.Path());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        engine.ClearLog();
        EXPECT_EQ(engine.Module<Resources>().LoadText(row.path), std::nullopt);
        EXPECT_EQ(engine.Errors(), std::vector<std::string>{row.error});
    }
}

TEST(Resources, PermissionDeniedIsNotReportedAsAMissingFile) {
    TempFolder content;
    content.Write("Locked.json", "{}");
    ::chmod((content / "Locked.json").c_str(), 0);
    // A privileged user can open the file despite mode 0, and then the error under test cannot
    // occur.
    if (std::ifstream(content / "Locked.json").is_open()) {
        GTEST_SKIP() << "file permissions are not enforced for this user (running as root?)";
    }
    TestEngine engine;
    engine.Module<Resources>().SetContentRoot(content.Path());
    EXPECT_EQ(engine.Module<Resources>().LoadText("Locked.json"), std::nullopt);
    EXPECT_EQ(engine.Errors(),
              std::vector<std::string>{"Resources: Locked.json: cannot be read (permission denied)"});
}

// A listing that cannot be made is an error, not an empty folder.
TEST(Resources, AFileWhereAFolderShouldBeIsReported) {
    TempFolder content;
    content.Write("assets", "not a folder");
    TestEngine engine;
    Resources& resources = engine.Module<Resources>();
    resources.SetContentRoot(content.Path());
    EXPECT_EQ(resources.ListFiles("assets", ".json"), std::vector<std::string>{});
    EXPECT_EQ(engine.Errors(),
              std::vector<std::string>{"Resources: '" + content.Path() +
                                       "/assets' is not a folder; no files are listed from it"});
}

TEST(Resources, AFolderThatCannotBeReadIsReportedAndItsSiblingsStillList) {
    TempFolder content;
    std::filesystem::create_directories(content / "scenes/locked");
    content.Write("scenes/A.json", "{}");
    content.Write("scenes/locked/B.json", "{}");
    TestEngine engine;
    Resources& resources = engine.Module<Resources>();
    resources.SetContentRoot(content.Path());
    ::chmod((content / "scenes/locked").c_str(), 0);
    // The error_code overload returns false when the lookup is denied, where the other one would
    // throw and leave the folder locked.
    std::error_code denied;
    const bool enforced = !std::filesystem::exists(content / "scenes/locked/B.json", denied);
    // The listing is made while the folder is locked and kept for later; the mode is restored
    // before a skip or a failed assertion can return from the test.
    const std::vector<std::string> listed = resources.ListFiles("scenes", ".json");
    ::chmod((content / "scenes/locked").c_str(), 0700);
    if (!enforced) {
        GTEST_SKIP() << "file permissions are not enforced for this user (running as root?), so the "
                        "unreadable folder case cannot be made";
    }
    EXPECT_EQ(listed, std::vector<std::string>{"scenes/A.json"});
    ASSERT_EQ(engine.Errors().size(), 1u);
    // rfind with position 0 can match only at the front, so this is a starts-with check; the
    // reason in the brackets is left open.
    EXPECT_EQ(
        engine.Errors()[0].rfind("Resources: could not list '" + content.Path() + "/scenes/locked' (", 0),
        0u);
}
