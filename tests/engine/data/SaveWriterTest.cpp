#include "engine/data/SaveWriter.h"

#include <condition_variable>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/FileSystem.h"
#include "engine/data/PrefsStore.h"

#include "tests/engine/data/TempFolder.h"

namespace {

// The real file system, with a gate: while it is closed a save stops at its first step (after
// saying it got there), so a test can hand snapshots while a write is in flight. It also counts
// the saves that run at the same time.
class GatedFileSystem : public PosixFileSystem {
public:
    int CreateNew(const std::string& path, int& descriptor) override {
        std::unique_lock lock(_mutex);
        ++_inside;
        ++_arrived;
        _mostInside = std::max(_mostInside, _inside);
        _changed.notify_all();
        _changed.wait(lock, [&] { return _open; });
        lock.unlock();
        return PosixFileSystem::CreateNew(path, descriptor);
    }
    int SyncFolder(const std::string& folder) override {
        const int result = PosixFileSystem::SyncFolder(folder);
        std::lock_guard lock(_mutex);
        --_inside;
        return result;
    }
    void Open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    void WaitForArrivals(int count) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _arrived >= count; });
    }
    int MostInside() {
        std::lock_guard lock(_mutex);
        return _mostInside;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
    int _inside = 0;
    int _arrived = 0;
    int _mostInside = 0;
};

std::string Stored(const TempFolder& folder) {
    PosixFileSystem files;
    return PrefsStore(files, folder.Path(), "saves.dat", "Test").GetString("coins", "none");
}

// A count-up changes the coins every frame while the disk is slow: the first snapshot is written,
// the ones handed during that write replace each other, and the newest is written next; one write
// runs at a time, and nothing is lost.
TEST(SaveWriter, WritesOneSnapshotAtATimeAndTheNewestWins) {
    TempFolder folder;
    GatedFileSystem files;
    SaveWriter writer;
    ASSERT_TRUE(writer.IsThreaded());
    {
        PrefsStore store(files, folder.Path(), "saves.dat", "SavePrefs");
        store.SetWriter(&writer);
        store.SetString("coins", "1");
        EXPECT_FALSE(store.FlushWhenDue());  // handed, not yet written
        files.WaitForArrivals(1);            // the write of "1" is in flight, held at the gate
        for (int coins = 2; coins <= 30; ++coins) {
            store.SetString("coins", std::to_string(coins));
            store.FlushWhenDue();
        }
        EXPECT_TRUE(writer.IsBusy(store.File()));
        EXPECT_EQ(Stored(folder), "none");
        files.Open();
        writer.WaitUntilIdle();
        EXPECT_EQ(Stored(folder), "30");
        EXPECT_EQ(writer.Written(), 2u);
        EXPECT_EQ(writer.Replaced(), 28u);
        EXPECT_EQ(files.MostInside(), 1);
        EXPECT_TRUE(store.FlushWhenDue());  // the results are in and nothing is left
    }
}

// Flush (Save, pause, quit) never lets an older snapshot land after it: it drops the one not yet
// started, waits for the one in flight and writes memory itself.
TEST(SaveWriter, FlushWaitsForTheWriteInFlightAndWritesTheNewest) {
    TempFolder folder;
    GatedFileSystem files;
    SaveWriter writer;
    PrefsStore store(files, folder.Path(), "saves.dat", "SavePrefs");
    store.SetWriter(&writer);
    store.SetString("coins", "1");
    store.FlushWhenDue();
    files.WaitForArrivals(1);
    store.SetString("coins", "2");
    store.FlushWhenDue();  // pending behind "1"
    store.SetString("coins", "3");
    files.Open();
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(writer.IsBusy(store.File()));
    EXPECT_EQ(Stored(folder), "3");
    EXPECT_EQ(writer.Written(), 1u);  // "2" was never written: "3" went in its place
}

TEST(SaveWriter, WithoutAThreadTheStoreWritesInTheFrame) {
    TempFolder folder;
    PosixFileSystem files;
    SaveWriter writer(false);
    EXPECT_FALSE(writer.IsThreaded());
    PrefsStore store(files, folder.Path(), "saves.dat", "SavePrefs");
    store.SetWriter(&writer);
    store.SetString("coins", "4");
    EXPECT_TRUE(store.FlushWhenDue());
    EXPECT_EQ(Stored(folder), "4");
    EXPECT_EQ(writer.Written(), 0u);
}

}  // namespace
