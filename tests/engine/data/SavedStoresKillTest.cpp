// A child process saves both stores in a loop and is killed with SIGKILL at a random moment; a
// fresh load must then find each store complete (old or new, never a mix within a store, never
// damaged, never older than what an earlier load found). The two stores may be a generation or
// more apart, which the game accepts (SavedStores says why). 200 trials, a few milliseconds each.
#include <chrono>
#include <filesystem>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/data/FileSystem.h"
#include "engine/data/PrefsStore.h"
#include "engine/data/SaveWriter.h"

#include "tests/engine/data/TempFolder.h"
#include "tests/engine/data/WriteModes.h"

namespace {

// One generation of a store: every key derives from `n`, so a mix of two generations shows.
void WriteGeneration(PrefsStore& store, int n) {
    store.SetInt("n", n);
    store.SetString("text",
                    std::string(static_cast<std::size_t>(n % 97) * 40, static_cast<char>('a' + n % 26)));
    store.SetInt("mirror", -n);
}

// -1 for a store with no generation yet; fails the test for an incomplete one.
int ReadGeneration(const std::string& folder, const char* file) {
    PosixFileSystem files;
    PrefsStore store(files, folder, file, "Test");
    if (!store.HasKey("n")) {
        EXPECT_EQ(store.Count(), 0u) << file << " holds a partial generation";
        return -1;
    }
    const int n = store.GetInt("n");
    EXPECT_EQ(store.GetInt("mirror"), -n) << file;
    EXPECT_EQ(store.GetString("text"),
              std::string(static_cast<std::size_t>(n % 97) * 40, static_cast<char>('a' + n % 26)))
        << file;
    return n;
}

// In the frame, the stores are written one after the other, as the engine writes them; on the
// writer's thread each "frame" hands both snapshots, and the thread writes while the next
// generations are made, so a kill also lands in the middle of handing over.
[[noreturn]] void SaveForever(const std::string& folder, bool onThread) {
    PosixFileSystem files;
    SaveWriter writer(onThread);
    PrefsStore saves(files, folder, "saves.dat", "SavePrefs");
    PrefsStore engine(files, folder, "engine-prefs.dat", "EnginePrefs");
    saves.SetWriter(&writer);
    engine.SetWriter(&writer);
    for (int n = saves.GetInt("n", 0) + 1;; ++n) {
        WriteGeneration(saves, n);
        saves.FlushWhenDue();
        WriteGeneration(engine, n);
        engine.FlushWhenDue();
    }
}

class SavedStoresKill : public ::testing::TestWithParam<bool> {};

TEST_P(SavedStoresKill, EachStoreIsOldOrNewAndCompleteAfterAKillAtAnyMoment) {
    TempFolder folder;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> microseconds(0, 3000);
    int lastSaves = -1;
    int lastEngine = -1;
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveForever(folder.Path(), GetParam());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const int saves = ReadGeneration(folder.Path(), "saves.dat");
        const int engine = ReadGeneration(folder.Path(), "engine-prefs.dat");
        EXPECT_GE(saves, lastSaves);
        EXPECT_GE(engine, lastEngine);
        lastSaves = saves;
        lastEngine = engine;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << "a kill left damage: " << entry.path();
        }
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GT(lastSaves, 0);  // the children did get to save
}

INSTANTIATE_TEST_SUITE_P(Writes, SavedStoresKill, ::testing::Values(false, true), WriteModeName);

}  // namespace
