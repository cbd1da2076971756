/*
 * Runs the game's saves and the engine's own preferences through whole engine runs on a temporary
 * folder. A Set call changes memory; the end of a frame, Save(), SaveSoon(), a change of data
 * folder or the end of the engine then brings it to disk, on a writer's thread or in the frame.
 * Tests close an engine by leaving its block and look at the result through a new engine or
 * through StoredInt. Later tests put a failing file system under the stores and compare the exact
 * log lines and the number of attempts.
 */
#include "engine/data/SavePrefs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/EnginePrefs.h"
#include "engine/data/FileSystem.h"
#include "engine/data/SavedStores.h"

#include "tests/engine/data/CapturedLog.h"
#include "tests/engine/data/FaultyFileSystem.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/engine/data/WriteModes.h"
#include "tests/support/TestEngine.h"

namespace {

// Each engine is a run of the game on the same data folder.
class SavePrefsTest : public ::testing::Test {
protected:
    // Writes go to the writer's thread unless a test turns that off, so a test that reads the disk
    // after a frame must call WaitForWrites first.
    std::unique_ptr<TestEngine> Run() {
        auto engine = std::make_unique<TestEngine>();
        engine->Module<SavedStores>().SetDataFolder(folder.Path());
        return engine;
    }
    // What is on disk now, read apart from any engine.
    int StoredInt(const char* file, const char* key) {
        // A new store on the real file system sees only what has reached the disk, even while the
        // engine under test has a faulty one. The result -1 stands for an absent key, so a test
        // must not store -1 under a key it reads this way.
        PosixFileSystem files;
        return PrefsStore(files, folder.Path(), file, "Test").GetInt(key, -1);
    }

    // As a fixture member it outlives the engines, which are locals of the test bodies, so the
    // writes made while an engine closes still have their folder.
    TempFolder folder;
};

TEST_F(SavePrefsTest, ValuesSurviveANewEngineInSeparateStores) {
    {
        // No Save() and no frame follows: the end of the block destroys the engine, and that alone
        // must write both stores.
        auto engine = Run();
        SavePrefs::SetInt("PREFS_Coins", 5);
        SavePrefs::SetFloat("YARN_VARIABLE_evil", 0.75f);
        SavePrefs::SetBool("SKIN_Red_UNLOCKED", true);
        SavePrefs::SetString("YARN_VARIABLE_TYPE_evil", "Number");
        EnginePrefs::SetInt("AppInstalledEventFired", 1);
        EnginePrefs::SetFloat("volume", 0.5f);
        EnginePrefs::SetString("language", "en");
    }
    EXPECT_TRUE(folder.Exists("saves.dat"));
    EXPECT_TRUE(folder.Exists("engine-prefs.dat"));

    auto engine = Run();
    EXPECT_EQ(SavePrefs::GetInt("PREFS_Coins", 0), 5);
    // 0.75 and 0.5 have exact binary forms, so comparing floats for equality is sound here.
    EXPECT_EQ(SavePrefs::GetFloat("YARN_VARIABLE_evil", 0.0f), 0.75f);
    EXPECT_TRUE(SavePrefs::GetBool("SKIN_Red_UNLOCKED", false));
    EXPECT_EQ(SavePrefs::GetString("YARN_VARIABLE_TYPE_evil"), "Number");
    EXPECT_EQ(EnginePrefs::GetInt("AppInstalledEventFired", 0), 1);
    EXPECT_EQ(EnginePrefs::GetFloat("volume", 1.0f), 0.5f);
    EXPECT_EQ(EnginePrefs::GetString("language"), "en");
    EXPECT_FALSE(SavePrefs::HasKey("AppInstalledEventFired"));
    EXPECT_FALSE(EnginePrefs::HasKey("PREFS_Coins"));
    EXPECT_EQ(engine->Errors(), std::vector<std::string>{});
}

TEST_F(SavePrefsTest, AbsentKeysReadTheirDefaultsAndAnAbsentStringReadsEmpty) {
    auto engine = Run();
    EXPECT_EQ(SavePrefs::GetInt("PREFS_SKINPlayerSkin", 0), 0);
    // A default other than zero shows that the caller's value comes back and not just an empty
    // one.
    EXPECT_EQ(SavePrefs::GetInt("PREFS_Level", 7), 7);
    EXPECT_FALSE(SavePrefs::GetBool("SKIN_Blue_UNLOCKED"));
    EXPECT_EQ(SavePrefs::GetString("YARN_VARIABLE_TYPE_never"), "");
    EXPECT_EQ(EnginePrefs::GetInt("PREFS_HAPTICS", 1), 1);
    EXPECT_FALSE(folder.Exists("saves.dat"));  // reading writes nothing
}

TEST_F(SavePrefsTest, DeleteKeyAndDeleteAllReachTheNextRun) {
    {
        auto engine = Run();
        SavePrefs::SetInt("PREFS_Coins", 5);
        SavePrefs::SetInt("PREFS_Level", 2);
        // A stored -1 is a value like any other, so the later checks ask HasKey and not a default.
        EnginePrefs::SetInt("PREFS_HAPTICS", -1);
        EnginePrefs::SetInt("AppInstalledEventFired", 1);
    }
    {
        auto engine = Run();
        // Deleting is the only change of this run, so it must mark the store as changed by itself
        // or the next run would still find the key.
        SavePrefs::DeleteKey("PREFS_Coins");
        EnginePrefs::DeleteKey("PREFS_HAPTICS");
    }
    {
        auto engine = Run();
        EXPECT_FALSE(SavePrefs::HasKey("PREFS_Coins"));
        EXPECT_EQ(SavePrefs::GetInt("PREFS_Level", 0), 2);
        EXPECT_FALSE(EnginePrefs::HasKey("PREFS_HAPTICS"));
        EXPECT_EQ(EnginePrefs::GetInt("AppInstalledEventFired", 0), 1);
        SavePrefs::DeleteAll();
        EnginePrefs::DeleteAll();
    }
    auto engine = Run();
    EXPECT_FALSE(SavePrefs::HasKey("PREFS_Level"));
    EXPECT_FALSE(EnginePrefs::HasKey("AppInstalledEventFired"));
}

// In the frame or on the writer's thread, a frame's changes reach the disk without a Save(), and
// Save() writes at once.
class SavePrefsWritesTest : public SavePrefsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SavePrefsWritesTest, ChangesReachTheDiskAtTheEndOfTheFrameOrOnSave) {
    auto engine = Run();
    SavedStores& stores = engine->Module<SavedStores>();
    stores.SetWritesOnThread(GetParam());
    ASSERT_EQ(stores.WritesOnThread(), GetParam());
    SavePrefs::SetInt("PREFS_Coins", 5);
    EnginePrefs::SetInt("AppInstalledEventFired", 1);
    // Still absent: a Set call alone touches memory, not the file.
    EXPECT_EQ(StoredInt("saves.dat", "PREFS_Coins"), -1);
    // With the thread on, the step only hands a snapshot over, so the wait is needed before the
    // file can be read.
    engine->Step(TestEngine::kStep);
    stores.WaitForWrites();
    EXPECT_EQ(StoredInt("saves.dat", "PREFS_Coins"), 5);
    EXPECT_EQ(StoredInt("engine-prefs.dat", "AppInstalledEventFired"), 1);

    SavePrefs::SetInt("PREFS_Coins", 6);
    // No wait follows, because Save() must have the value on disk by the time it returns.
    EXPECT_TRUE(SavePrefs::Save());
    EXPECT_EQ(StoredInt("saves.dat", "PREFS_Coins"), 6);

    // A snapshot handed but not yet written never overtakes a later Save().
    SavePrefs::SetInt("PREFS_Coins", 7);
    // In the threaded case the snapshot with 7 may be waiting or half written when 8 is saved. The
    // wait after Save() gives a late 7 the time to land, so that a wrong order would show.
    engine->Step(TestEngine::kStep);
    SavePrefs::SetInt("PREFS_Coins", 8);
    EXPECT_TRUE(SavePrefs::Save());
    stores.WaitForWrites();
    EXPECT_EQ(StoredInt("saves.dat", "PREFS_Coins"), 8);

    // SaveSoon (level completion) hands over past the end of the frame.
    SavePrefs::SetInt("PREFS_Coins", 9);
    // No Step comes between the change and the wait, so the value can reach the disk only through
    // this call.
    stores.SaveSoon();
    stores.WaitForWrites();
    EXPECT_EQ(StoredInt("saves.dat", "PREFS_Coins"), 9);
    EXPECT_EQ(engine->Errors(), std::vector<std::string>{});
}

// false writes in the frame, true on the writer's thread.
INSTANTIATE_TEST_SUITE_P(Writes, SavePrefsWritesTest, ::testing::Values(false, true), WriteModeName);

// On the writer's thread a failed write is said on the main thread, once, and the store writes
// memory again after the back-off; quitting then writes what is left.
TEST_F(SavePrefsTest, AFailedWriteOnTheWritersThreadIsSaidAndWrittenAgain) {
    auto faulty = std::make_shared<FaultyFileSystem>();
    {
        auto engine = Run();
        SavedStores& stores = engine->Module<SavedStores>();
        ASSERT_TRUE(stores.WritesOnThread());
        stores.SetFileSystem(faulty);
        // Only the first sync fails: the count of calls seen passes 1 afterwards, and without
        // crash mode the retry goes through.
        faulty->Arm(FaultyFileSystem::Call::Sync, 1, EIO, false);
        SavePrefs::SetInt("PREFS_Coins", 5);
        engine->Step(TestEngine::kStep);
        stores.WaitForWrites();
        // The error is logged only when the main thread picks up the result, one frame after the
        // failed write.
        engine->Step(TestEngine::kStep);  // takes the result
        EXPECT_EQ(engine->Errors(),
                  std::vector<std::string>{"SavePrefs: could not save '" + folder.Path() +
                                           "/saves.dat' (syncing the temporary file: " + std::strerror(EIO) +
                                           "); the changes stay in memory and are written again later."});
        // The sync failed before the temporary file took the place of the real one, so nothing is
        // stored yet.
        EXPECT_EQ(StoredInt("saves.dat", "PREFS_Coins"), -1);
        // Four frames leave room for the first back-off, and waiting in each lets a retry finish
        // before the next frame.
        for (int frame = 0; frame < 4; ++frame) {
            engine->Step(TestEngine::kStep);
            stores.WaitForWrites();
        }
        EXPECT_EQ(StoredInt("saves.dat", "PREFS_Coins"), 5);
        // Left pending on purpose: closing the engine has to write it.
        SavePrefs::SetInt("PREFS_Coins", 6);
    }
    EXPECT_EQ(StoredInt("saves.dat", "PREFS_Coins"), 6);
}

// A disk that keeps failing is tried a few times a minute, not every frame, and the save goes
// through within a few seconds of the cause going away.
TEST_F(SavePrefsTest, AFailingDiskIsRetriedWithBackOffAndOneErrorLine) {
    auto engine = Run();
    auto faulty = std::make_shared<FaultyFileSystem>();
    // In the frame, so that the fault armed before each frame meets that frame's write.
    engine->Module<SavedStores>().SetWritesOnThread(false);
    engine->Module<SavedStores>().SetFileSystem(faulty);
    SavePrefs::SetInt("PREFS_Coins", 5);
    // Creating the temporary file is the first step of a save, so counting those calls counts
    // attempts, including the ones that fail right there.
    const auto attempts = [&] {
        return std::count(faulty->calls.begin(), faulty->calls.end(), FaultyFileSystem::Call::CreateNew);
    };
    for (int frame = 0; frame < 1500; ++frame) {
        // A fault fires once per arming, and arming again resets its count. Armed only once, the
        // second attempt would succeed.
        faulty->Arm(FaultyFileSystem::Call::CreateNew, 1, EACCES, false);  // the next attempt fails
        engine->Step(TestEngine::kStep);
    }
    // Taken before the fault is lifted, since the successful attempt also creates a file and the
    // info line below names only the failed ones.
    const long tries = attempts();
    EXPECT_GE(tries, 8);
    EXPECT_LE(tries, 20);  // one a frame would be 1500
    const std::string path = folder.Path() + "/saves.dat";
    EXPECT_EQ(engine->Errors(),
              std::vector<std::string>{"SavePrefs: could not save '" + path +
                                       "' (creating the temporary file: " + std::strerror(EACCES) +
                                       "); the changes stay in memory and are written again later."});
    EXPECT_EQ(StoredInt("saves.dat", "PREFS_Coins"), -1);

    faulty->Disarm();
    // Runs one frame more than the longest back-off, so a retry falls due whatever wait the store
    // had reached.
    for (int frame = 0; frame <= PrefsStore::kMaxBackoffCalls; ++frame) {
        engine->Step(TestEngine::kStep);
    }
    EXPECT_EQ(engine->Logger().Messages(LogLevel::Info),
              std::vector<std::string>{"SavePrefs: saved '" + path + "' after " + std::to_string(tries) +
                                       " failed attempts."});
    EXPECT_EQ(StoredInt("saves.dat", "PREFS_Coins"), 5);
}

TEST_F(SavePrefsTest, ChangesThatCannotBeWrittenAtShutdownAreReportedLost) {
    std::vector<std::string> errors;
    {
        auto engine = Run();
        // The errors come while the engine is being destroyed, when its log can no longer be
        // asked. The sink copies them into a vector that outlives it.
        engine->Logger().SetSink([&](const LogEntry& entry) {
            if (entry.level == LogLevel::Error) {
                errors.push_back(entry.message);
            }
        });
        auto faulty = std::make_shared<FaultyFileSystem>();
        // The local pointer is released before the engine, being declared after it, so the stores
        // must hold their own share for the writes at shutdown.
        engine->Module<SavedStores>().SetFileSystem(faulty);
        faulty->Arm(FaultyFileSystem::Call::CreateNew, 1, EROFS, true);
        // No frame is stepped, so the first attempt to write comes from the shutdown itself.
        SavePrefs::SetInt("PREFS_Coins", 5);
    }
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{
            "SavePrefs: could not save '" + folder.Path() + "/saves.dat' (creating the temporary file: " +
                std::strerror(EROFS) + "); the changes stay in memory and are written again later.",
            // The crash mode fails every later call with EIO: a second kind of failure.
            "SavePrefs: could not save '" + folder.Path() + "/saves.dat' (creating the temporary file: " +
                std::strerror(EIO) + "); the changes stay in memory and are written again later.",
            "SavePrefs: the last changes could not be saved before the store closed and are lost."}));
    EXPECT_FALSE(folder.Exists("saves.dat"));
}

TEST_F(SavePrefsTest, MovingTheDataFolderWritesPendingChangesToTheOldOne) {
    // Declared before the engine so that the folder is still there when the engine closes.
    TempFolder other;
    auto engine = Run();
    SavePrefs::SetInt("PREFS_Coins", 5);
    // The pending 5 must be written before the switch, or it would be lost or land in the new
    // folder. The nested path does not exist yet; the save below has to make it.
    engine->Module<SavedStores>().SetDataFolder(other.Path() + "/made/on/save");
    EXPECT_EQ(StoredInt("saves.dat", "PREFS_Coins"), 5);
    EXPECT_FALSE(SavePrefs::HasKey("PREFS_Coins"));  // the new folder has nothing yet
    SavePrefs::SetInt("PREFS_Coins", 8);
    EXPECT_TRUE(SavePrefs::Save());
    EXPECT_TRUE(other.Exists("made/on/save/saves.dat"));
}

// A file where the data folder should be: one line per store saying so (not a "damaged" line per
// file), defaults, and the file left as it is.
TEST_F(SavePrefsTest, ADataFolderThatIsAFileIsSaidOncePerStore) {
    folder.Write("data", "someone's file");
    // Made directly and not with Run(), which would first point the stores at a good folder.
    TestEngine engine;
    const std::string data = folder / "data";
    engine.Module<SavedStores>().SetDataFolder(data);
    EXPECT_EQ(SavePrefs::GetInt("PREFS_Coins", 3), 3);
    EXPECT_EQ(EnginePrefs::GetInt("AppInstalledEventFired", 0), 0);
    SavePrefs::SetInt("PREFS_Coins", 5);
    // Gives the stores a chance to write the changed value, so the last check proves that the file
    // in the way survives an attempt.
    engine.Step(TestEngine::kStep);
    const std::vector<std::string> errors = engine.Errors();
    // Failed saves may add lines after these two, so only a minimum is asked. It is an ASSERT
    // because the lines below index the vector.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0], "SavePrefs: the data folder '" + data +
                             "' is not a folder (a file stands in its path); started from defaults, and "
                             "nothing is saved until it is one.");
    EXPECT_EQ(errors[1], "EnginePrefs: the data folder '" + data +
                             "' is not a folder (a file stands in its path); started from defaults, and "
                             "nothing is saved until it is one.");
    EXPECT_EQ(folder.Read("data"), "someone's file");
}

TEST_F(SavePrefsTest, WithNoEngineReadsGiveDefaultsAndWritesAreDropped) {
    // With no engine there is no engine log to read, so this one catches the lines.
    CapturedLog captured;
    const Log& log = captured.log;
    SavePrefs::SetInt("PREFS_Coins", 5);
    EXPECT_EQ(SavePrefs::GetInt("PREFS_Coins", 3), 3);
    EXPECT_EQ(EnginePrefs::GetString("language", "en"), "en");
    // One line per call, not per store: SetInt, GetInt and GetString give three.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "SavePrefs: used with no engine running; reads give defaults and writes are lost.",
                  "SavePrefs: used with no engine running; reads give defaults and writes are lost.",
                  "EnginePrefs: used with no engine running; reads give defaults and writes are lost."}));
}

}  // namespace
