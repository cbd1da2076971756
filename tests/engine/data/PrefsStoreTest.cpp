/*
 * Tests a typed key-value store that keeps changes in memory until Flush writes them to a file.
 * Most tests change one store, flush it, and open a second one on the same folder to see what
 * really reached the disk. Others feed damaged bytes to the decoder or the file, or put a
 * FaultyFileSystem under the store to make chosen steps of a save fail. Messages go to a captured
 * log, whose exact lines are part of what is checked.
 */
#include "engine/data/PrefsStore.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/FileSystem.h"

#include "tests/engine/data/CapturedLog.h"
#include "tests/engine/data/FaultyFileSystem.h"
#include "tests/engine/data/TempFolder.h"

namespace {

class PrefsStoreTest : public ::testing::Test {
protected:
    // A store on the folder as a new run of the game would see it.
    PrefsStore Reopened() { return PrefsStore(real, folder.Path(), "saves.dat", "SavePrefs"); }

    // Members are built from top to bottom, and the order matters: the store takes the folder's
    // path and the file system, and the log must already be capturing when the store is
    // constructed.
    TempFolder folder;
    CapturedLog captured;
    Log& log = captured.log;
    PosixFileSystem real;
    PrefsStore store{real, folder.Path(), "saves.dat", "SavePrefs"};
};

TEST_F(PrefsStoreTest, ValuesSurviveAReopenWithTheirTypes) {
    store.SetInt("PREFS_Coins", -42);
    store.SetFloat("YARN_VARIABLE_evil", 2.5f);
    store.SetBool("SKIN_Red_UNLOCKED", true);
    store.SetString("YARN_VARIABLE_TYPE_evil", "Number");
    store.SetString("", "an empty key is a key");
    // The length is given because the text holds a zero byte: 5 + 1 + 6 = 12. Without it the
    // string would end after "bytes".
    store.SetString("unicode ключ", std::string("bytes\0inside", 12));
    ASSERT_TRUE(store.Flush());

    // The first store is still alive with its values in memory, so reading through a second one
    // proves that they came from the file.
    PrefsStore again = Reopened();
    EXPECT_EQ(again.GetInt("PREFS_Coins", 0), -42);
    EXPECT_EQ(again.GetFloat("YARN_VARIABLE_evil", 0.0f), 2.5f);
    EXPECT_TRUE(again.GetBool("SKIN_Red_UNLOCKED", false));
    EXPECT_EQ(again.GetString("YARN_VARIABLE_TYPE_evil"), "Number");
    EXPECT_EQ(again.GetString(""), "an empty key is a key");
    EXPECT_EQ(again.GetString("unicode ключ"), std::string("bytes\0inside", 12));
    EXPECT_EQ(again.Count(), 6u);
    // A normal save and load is silent at every level, not just free of errors.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PrefsStoreTest, AKeyReadAsAnotherTypeGivesTheDefault) {
    store.SetInt("int", 1);
    store.SetFloat("float", 1.0f);
    store.SetBool("bool", true);
    store.SetString("string", "1");
    // Each row gives the result of reading one key as all four types. The defaults (-1, -1.0f,
    // false, "d") differ from the stored 1, 1.0f, true and "1", so a conversion between types
    // would show up.
    const struct {
        const char* key;
        int asInt;
        float asFloat;
        bool asBool;
        std::string asString;
    } rows[] = {
        {"int", 1, -1.0f, false, "d"},     {"float", -1, 1.0f, false, "d"},   {"bool", -1, -1.0f, true, "d"},
        {"string", -1, -1.0f, false, "1"}, {"absent", -1, -1.0f, false, "d"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(store.GetInt(row.key, -1), row.asInt);
        EXPECT_EQ(store.GetFloat(row.key, -1.0f), row.asFloat);
        EXPECT_EQ(store.GetBool(row.key, false), row.asBool);
        EXPECT_EQ(store.GetString(row.key, "d"), row.asString);
    }
    EXPECT_EQ(store.GetString("absent"), "");

    // Setting another type replaces value and type.
    store.SetString("int", "now a string");
    // A key holds one value with one type, so the earlier integer is gone and not kept beside the
    // string.
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetString("int"), "now a string");
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllArePersisted) {
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "three");
    ASSERT_TRUE(store.Flush());

    store.DeleteKey("a");
    // Deleting a key that does not exist is allowed and changes nothing.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    ASSERT_TRUE(store.Flush());
    PrefsStore afterDelete = Reopened();
    EXPECT_FALSE(afterDelete.HasKey("a"));
    EXPECT_TRUE(afterDelete.HasKey("b"));

    store.DeleteAll();
    EXPECT_EQ(store.Count(), 0u);
    ASSERT_TRUE(store.Flush());
    PrefsStore afterDeleteAll = Reopened();
    EXPECT_EQ(afterDeleteAll.Count(), 0u);
    EXPECT_EQ(afterDeleteAll.GetString("c"), "");
}

TEST_F(PrefsStoreTest, OnlyRealChangesMakeTheStoreDirty) {
    // NaN is not equal to itself, so a store that compared floats with == would take the same NaN
    // for a change every time.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    store.SetInt("n", 5);
    store.SetFloat("f", nan);
    store.SetFloat("zero", 0.0f);
    ASSERT_TRUE(store.Flush());
    // The rows run in order on one store and depend on each other: "n" goes from 5 to 6, then to
    // the float 6.0f, and is then deleted. "delete all" still finds "f" and "zero", and the last
    // row finds nothing. Negative zero equals zero under == but has other bits, so it counts as a
    // change.
    const struct {
        const char* name;
        std::function<void()> change;
        bool dirty;
    } rows[] = {
        {"same int", [&] { store.SetInt("n", 5); }, false},
        {"same NaN", [&] { store.SetFloat("f", nan); }, false},
        {"delete an absent key", [&] { store.DeleteKey("absent"); }, false},
        {"another int", [&] { store.SetInt("n", 6); }, true},
        {"same number, another type", [&] { store.SetFloat("n", 6.0f); }, true},
        {"negative zero", [&] { store.SetFloat("zero", -0.0f); }, true},
        {"delete a key", [&] { store.DeleteKey("n"); }, true},
        {"delete all", [&] { store.DeleteAll(); }, true},
        {"delete all when empty", [&] { store.DeleteAll(); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.change();
        EXPECT_EQ(store.IsDirty(), row.dirty);
        // Clears the dirty state for the next row. It must also succeed where the row changed
        // nothing.
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.IsDirty());
    }
}

TEST_F(PrefsStoreTest, FloatsKeepTheirExactBits) {
    const float values[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        store.SetFloat(std::to_string(i), values[i]);
    }
    ASSERT_TRUE(store.Flush());
    PrefsStore again = Reopened();
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // Compares bits because == would fail for NaN and would accept 0.0f in place of -0.0f. The
        // default 7.0f is not among the values, so a lost key cannot pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(again.GetFloat(std::to_string(i), 7.0f)),
                  std::bit_cast<std::uint32_t>(values[i]))
            << i;
    }
}

TEST_F(PrefsStoreTest, DecodeRefusesMalformedEntries) {
    PrefsStore::Entries entries;
    entries.emplace("k", true);
    // The rows below rely on this layout: the entry count fills bytes 0 to 3 with the low byte
    // first, the type tag is byte 4, the key length starts at byte 5, and the bool is the last
    // byte.
    const std::string good = PrefsStore::EncodeEntries(entries);  // 1 entry: tag 3, "k", byte 1
    ASSERT_EQ(PrefsStore::DecodeEntries(good), entries);
    // Works on a copy of the good bytes, so a row differs from a valid payload in one byte and is
    // refused for that reason alone.
    auto with = [&](std::size_t at, char byte) {
        std::string bytes = good;
        bytes[at] = byte;
        return bytes;
    };
    // For the repeated key, substr(4) is the entry without its count; a count of 2 followed by
    // that entry twice is well formed except for the duplicate.
    const struct {
        const char* name;
        std::string payload;
    } rows[] = {
        {"nothing", ""},
        {"count larger than the entries", with(0, 2)},
        {"unknown type", with(4, 9)},
        {"bool neither 0 nor 1", with(good.size() - 1, 2)},
        {"key longer than the payload", with(5, 40)},
        {"trailing bytes", good + "x"},
        {"repeated key", std::string("\x02\0\0\0", 4) + good.substr(4) + good.substr(4)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One bad entry refuses the whole payload; entries read before it are not returned.
        EXPECT_EQ(PrefsStore::DecodeEntries(row.payload), std::nullopt);
    }
}

// A failed write keeps the changes in memory and the store dirty; the next flush writes them
// again. One error line for the streak, one info line when it ends.
TEST_F(PrefsStoreTest, AFailedWriteIsRetriedAndEachKindOfFailureLoggedOncePerStreak) {
    // The faults apply to this store alone. Reopened uses the real file system on the same folder
    // and so shows what is on the disk.
    FaultyFileSystem faulty;
    PrefsStore flaky(faulty, folder.Path(), "saves.dat", "SavePrefs");
    flaky.SetInt("PREFS_Level", 3);
    const auto line = [&](const char* step, int error) {
        return "SavePrefs: could not save '" + folder.Path() + "/saves.dat' (" + step + ": " +
               std::strerror(error) + "); the changes stay in memory and are written again later.";
    };
    // Four failures but three lines: a kind is the step together with the error. The third repeats
    // syncing with EIO and stays silent, while the fourth fails at the same step with ENOSPC and
    // is logged.
    for (const auto& [call, error] : {std::pair{FaultyFileSystem::Call::Sync, EIO},
                                      {FaultyFileSystem::Call::Close, EIO},
                                      {FaultyFileSystem::Call::Sync, EIO},
                                      {FaultyFileSystem::Call::Sync, ENOSPC}}) {
        // Arming again resets the count of calls seen, so the first call of that kind in the
        // coming flush fails. With crash off, the later calls still reach the disk.
        faulty.Arm(call, 1, error, false);
        EXPECT_FALSE(flaky.Flush());
    }
    EXPECT_TRUE(flaky.IsDirty());
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{line("syncing the temporary file", EIO),
                                        line("closing the temporary file", EIO),
                                        line("syncing the temporary file", ENOSPC)}));
    // None of the failed attempts put a file in place that a new run would load, so the default
    // comes back.
    EXPECT_EQ(Reopened().GetInt("PREFS_Level", -1), -1);

    faulty.Disarm();
    EXPECT_TRUE(flaky.Flush());
    EXPECT_FALSE(flaky.IsDirty());
    // The count is of failed flushes, including the one that logged no line of its own.
    EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{"SavePrefs: saved '" + folder.Path() +
                                                                     "/saves.dat' after 4 failed attempts."});
    EXPECT_EQ(Reopened().GetInt("PREFS_Level", -1), 3);

    // A new streak logs a kind seen in the last one again.
    flaky.SetInt("PREFS_Level", 4);
    faulty.Arm(FaultyFileSystem::Call::Sync, 1, EIO, false);
    EXPECT_FALSE(flaky.Flush());
    // Three lines from the first streak and one from this. Syncing with EIO was logged before, but
    // the successful save in between ended that streak.
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 4u);
}

TEST_F(PrefsStoreTest, ADamagedFileStartsFromTheBackupThenSavesNormally) {
    // Two saves are needed: the second puts 2 in the file and leaves the state with 1 as the
    // backup.
    store.SetInt("PREFS_Coins", 1);
    ASSERT_TRUE(store.Flush());
    store.SetInt("PREFS_Coins", 2);
    ASSERT_TRUE(store.Flush());
    std::string bytes = folder.Read("saves.dat");
    // Flips a single bit and keeps the length, so the damage is found by the checksum and not by a
    // short file.
    bytes.back() = static_cast<char>(bytes.back() ^ 0x40);
    folder.Write("saves.dat", bytes);

    PrefsStore again = Reopened();
    // The backup is one save behind, so the value is 1 and not 2.
    EXPECT_EQ(again.GetInt("PREFS_Coins", 0), 1);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"SavePrefs: '" + folder.Path() +
                                       "/saves.dat' is damaged (its checksum does not match); kept it as "
                                       "'saves.dat.corrupt-1' and loaded the backup."});
    // Saving works again after the recovery, and the next run reads the new file and not the
    // backup, which would give another number.
    again.SetInt("PREFS_Coins", 5);
    ASSERT_TRUE(again.Flush());
    EXPECT_EQ(Reopened().GetInt("PREFS_Coins", 0), 5);
}

}  // namespace
