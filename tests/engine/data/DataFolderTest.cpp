/*
 * Checks where saved data goes, first by passing the two variables and the working folder to
 * ResolveDataFolder as arguments, then by calling DataFolder with the real process environment
 * changed. The table covers the order of choice: an absolute XDG_DATA_HOME, then an absolute HOME,
 * then a folder under the working one with an error logged. ScopedEnv puts the environment back
 * afterwards, and a CapturedLog collects the errors.
 */
#include "engine/data/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "tests/engine/data/CapturedLog.h"

namespace {

TEST(DataFolderTest, FollowsTheXdgRule) {
    const char* noHome =
        "DataFolder: HOME is not set to an absolute path, so saved data goes to "
        "'/work/game/.pactum-data'.";
    // A null xdg or home stands for an unset variable and "" for one that is set but empty; both
    // are passed over alike. A null error means that nothing may be logged.
    const struct {
        const char* name;
        const char* xdg;
        const char* home;
        const char* folder;
        const char* error;
    } rows[] = {
        {"absolute XDG_DATA_HOME", "/data/user", "/home/ana", "/data/user/pactum", nullptr},
        {"trailing slashes dropped", "/data/user//", "/home/ana", "/data/user/pactum", nullptr},
        {"XDG_DATA_HOME is the root", "/", "/home/ana", "/pactum", nullptr},
        {"empty XDG_DATA_HOME", "", "/home/ana", "/home/ana/.local/share/pactum", nullptr},
        {"relative XDG_DATA_HOME", "data/user", "/home/ana/", "/home/ana/.local/share/pactum", nullptr},
        {"unset XDG_DATA_HOME", nullptr, "/home/ana", "/home/ana/.local/share/pactum", nullptr},
        {"absolute XDG_DATA_HOME needs no HOME", "/data/user", nullptr, "/data/user/pactum", nullptr},
        {"nothing set", nullptr, nullptr, "/work/game/.pactum-data", noHome},
        {"empty HOME", "", "", "/work/game/.pactum-data", noHome},
        {"relative HOME", nullptr, "ana", "/work/game/.pactum-data", noHome},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new log for each row, so an error from one row cannot count in the next.
        CapturedLog log;
        EXPECT_EQ(ResolveDataFolder(row.xdg, row.home, "/work/game"), row.folder);
        EXPECT_EQ(log.Errors(),
                  row.error != nullptr ? std::vector<std::string>{row.error} : std::vector<std::string>{});
    }
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied into a string, because setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty optional means the variable was unset, which is restored with unsetenv and not by
    // setting it to "".
    ~ScopedEnv() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }
    // A copy would restore the variable a second time, possibly after a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // The pointer is kept without copying the text, so the name must outlive this object, as a
    // string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolderTest, ReadsTheEnvironment) {
    CapturedLog log;
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/ana");
        EXPECT_EQ(DataFolder(), "/home/ana/.local/share/pactum");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        const std::string folder = DataFolder();
        EXPECT_EQ(folder.front(), '/');
        EXPECT_TRUE(folder.ends_with("/.pactum-data")) << folder;
    }
    // One error from two calls: the relative XDG_DATA_HOME is skipped silently because HOME is
    // usable, and the call with neither variable logs.
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
