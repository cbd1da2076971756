/*
 * Tests the file format and the save sequence that keep one payload loadable through damage,
 * failures and crashes. A save writes header and payload to saves.dat.tmp, syncs and closes it,
 * renames the current file to saves.dat.bak, renames the temporary file into place and syncs the
 * folder. A load takes saves.dat if it decodes and is accepted, else the backup, else nothing.
 * FaultyFileSystem fails a chosen call in that sequence, and LoadFresh then reads the result with
 * a new object on the real file system, as a restarted game would.
 */
#include "engine/data/SavedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/FileSystem.h"

#include "tests/engine/data/CapturedLog.h"
#include "tests/engine/data/FaultyFileSystem.h"
#include "tests/engine/data/TempFolder.h"

namespace {

using Call = FaultyFileSystem::Call;

// What a fresh start reads from the folder: the payload, or nothing (defaults).
std::optional<std::string> LoadFresh(const std::string& folder,
                                     const std::function<bool(std::string_view)>& accept = {}) {
    PosixFileSystem files;
    SavedFile file(files, folder, "saves.dat", "SavePrefs");
    std::optional<std::string> loaded;
    // Returning false tells Load that the payload cannot be used, and it goes on as if the file
    // were damaged. The payload is copied out because the view need not outlive the callback.
    file.Load([&](std::string_view payload) {
        if (accept && !accept(payload)) {
            return false;
        }
        loaded = std::string(payload);
        return true;
    });
    return loaded;
}

// Leaves `newer` in saves.dat and `older` in saves.dat.bak.
void WriteTwoGenerations(const std::string& folder, std::string_view older, std::string_view newer) {
    PosixFileSystem files;
    SavedFile file(files, folder, "saves.dat", "SavePrefs");
    ASSERT_EQ(file.Write(older), std::nullopt);
    ASSERT_EQ(file.Write(newer), std::nullopt);
}

TEST(SavedFileTest, DecodeNamesWhatIsWrongWithTheHeader) {
    // "payload!" is 8 bytes behind a 24-byte header, so the good file has 32 bytes: 28 of them are
    // a cut payload, 10 not even a whole header.
    const std::string good = SavedFile::Encode("payload!");
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string badVersion = good;
    // Byte 8 belongs to the format version and byte 16 to the checksum, so each edit trips one
    // check. Moving a header field means changing these offsets.
    badVersion[8] = 7;
    std::string badChecksum = good;
    badChecksum[16] ^= 1;
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } rows[] = {
        {"empty file", "", "truncated: 0 bytes, shorter than its header"},
        {"cut in the header", good.substr(0, 10), "truncated: 10 bytes, shorter than its header"},
        {"cut in the payload", good.substr(0, 28), "truncated: 28 of 32 bytes"},
        {"trailing bytes", good + "xy", "2 bytes longer than its header says"},
        {"another file", badMagic, "it is not a saved-data file"},
        {"newer format", badVersion, "format version 7 is not one this build reads"},
        {"checksum flipped", badChecksum, "its checksum does not match"},
    };
    std::string problem;
    ASSERT_EQ(SavedFile::Decode(good, problem), std::optional<std::string_view>("payload!"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        problem.clear();
        EXPECT_EQ(SavedFile::Decode(row.bytes, problem), std::nullopt);
        EXPECT_EQ(problem, row.problem);
    }
}

TEST(SavedFileTest, EverySingleBitFlipIsDetected) {
    // The length is given because the text has zero bytes in it, and a plain C string would stop
    // at the first; 27 also takes in the closing zero. With the header that is 51 bytes, so 408
    // flips are tried.
    const std::string good = SavedFile::Encode(std::string("\x02\0\0\0coins and a longer key", 27));
    std::string problem;
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string bytes = good;
        bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
        EXPECT_EQ(SavedFile::Decode(bytes, problem), std::nullopt) << "bit " << bit;
    }
}

// A save cut at each of its steps, by a failure the game sees or by a crash, leaves the old or
// the new content loadable, never a mix; and a later save (the same file object again, or a
// restarted game) still writes.
struct CutRow {
    const char* name;
    Call call;
    // Counted from when the fault is armed: rename 1 moves the current file to the backup, rename
    // 2 moves the new one into place.
    int occurrence;  // of that call within the save
    int error;
    bool crash;
    SaveStep step;
    const char* loaded;  // what a fresh load finds
    bool backupOnly;     // the current file was moved to the backup and not replaced
};

// GoogleTest finds this function by its name and prints the row's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const CutRow& row, std::ostream* out) {
    *out << row.name;
}

class SavedFileCut : public ::testing::TestWithParam<CutRow> {};

TEST_P(SavedFileCut, LeavesOldOrNewLoadable) {
    const CutRow& row = GetParam();
    TempFolder folder;
    CapturedLog log;
    FaultyFileSystem files;
    SavedFile file(files, folder.Path() + "/nested/pactum", "saves.dat", "SavePrefs");
    const std::string data = folder.Path() + "/nested/pactum";
    // This first save also makes and syncs the nested folders, so in the save under test the first
    // SyncFolder call is the one after the rename.
    ASSERT_EQ(file.Write("old"), std::nullopt);

    // Cleared so that the search for the fault below looks at the second save only.
    files.calls.clear();
    if (row.call == Call::Write && row.crash) {
        // Pieces of 5 bytes split the 35-byte file (24 + 11) into several Write calls, so failing
        // the second leaves 5 bytes in the temporary file.
        files.CutWrites(5, false);  // the crash comes after part of the file is written
    }
    files.Arm(row.call, row.occurrence, row.error, row.crash);
    const std::optional<SaveFailure> failure = file.Write("new content");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, row.step);
    EXPECT_EQ(failure->error, row.error);
    // A crashed game cannot clean up after itself, so these checks apply only to failures it
    // survives.
    if (!row.crash) {
        // Nothing is written or synced after the failure: the retry starts from a new file.
        const auto fault = std::find(files.calls.begin(), files.calls.end(), row.call) + (row.occurrence - 1);
        // fault points at the call that failed: the first of its kind, or one further for rename
        // 2, which holds as long as nothing is called between the two renames.
        EXPECT_EQ(std::count(fault + 1, files.calls.end(), Call::Write), 0);
        EXPECT_EQ(std::count(fault + 1, files.calls.end(), Call::Sync), 0);
        EXPECT_FALSE(std::filesystem::exists(data + "/saves.dat.tmp"));
    }

    EXPECT_EQ(LoadFresh(data), std::optional<std::string>(row.loaded));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    const std::vector<std::string> missing = {"SavePrefs: '" + data +
                                              "/saves.dat' is missing; loaded the backup."};
    // Between the two renames saves.dat does not exist; the load must say that it used the backup,
    // as a warning and not an error.
    EXPECT_EQ(log.Warnings(), row.backupOnly ? missing : std::vector<std::string>{});

    // Written again from memory: the same object once the fault is gone, or a restarted game
    // after a crash (which also clears the temporary file a crash leaves).
    files.Disarm();
    files.CutWrites(0, false);
    PosixFileSystem real;
    SavedFile restarted(real, data, "saves.dat", "SavePrefs");
    ASSERT_EQ((row.crash ? restarted : file).Write("newer"), std::nullopt);
    EXPECT_EQ(LoadFresh(data), std::optional<std::string>("newer"));
    EXPECT_FALSE(std::filesystem::exists(data + "/saves.dat.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, SavedFileCut,
    ::testing::Values(CutRow{"TemporaryFileCannotBeOpened", Call::CreateNew, 1, EACCES, false, SaveStep::Open,
                             "old", false},
                      CutRow{"DiskFull", Call::Write, 1, ENOSPC, false, SaveStep::Write, "old", false},
                      CutRow{"CrashMidWrite", Call::Write, 2, EIO, true, SaveStep::Write, "old", false},
                      CutRow{"FsyncFails", Call::Sync, 1, EIO, false, SaveStep::Sync, "old", false},
                      CutRow{"CloseFails", Call::Close, 1, EIO, false, SaveStep::Close, "old", false},
                      CutRow{"CrashBeforeBackup", Call::Rename, 1, EIO, true, SaveStep::KeepBackup, "old",
                             false},
                      CutRow{"RenameFails", Call::Rename, 2, EACCES, false, SaveStep::Rename, "old", true},
                      CutRow{"CrashBeforeRename", Call::Rename, 2, EIO, true, SaveStep::Rename, "old", true},
                      CutRow{"FolderSyncFails", Call::SyncFolder, 1, EIO, false, SaveStep::SyncFolder,
                             "new content", false},
                      CutRow{"CrashAfterRenameBeforeFolderSync", Call::SyncFolder, 1, EIO, true,
                             SaveStep::SyncFolder, "new content", false}),
    [](const ::testing::TestParamInfo<CutRow>& row) { return std::string(row.param.name); });

TEST(SavedFileTest, ShortAndInterruptedWritesStillWriteTheWholeFile) {
    TempFolder folder;
    FaultyFileSystem files;
    files.CutWrites(3, true);
    SavedFile file(files, folder.Path(), "saves.dat", "SavePrefs");
    const std::string payload = "a payload longer than three bytes";
    ASSERT_EQ(file.Write(payload), std::nullopt);
    EXPECT_EQ(LoadFresh(folder.Path()), std::optional<std::string>(payload));
    const std::size_t fileSize = SavedFile::kHeaderSize + payload.size();
    // (fileSize + 2) / 3 rounds up: 24 + 33 = 57 bytes in pieces of 3 take 19 calls, and the
    // interrupted one that is repeated makes 20.
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), Call::Write),
              static_cast<std::ptrdiff_t>(1 + (fileSize + 2) / 3));
}

TEST(SavedFileTest, NewFoldersAreSyncedIntoTheirParentsUntilItWorks) {
    TempFolder folder;
    FaultyFileSystem files;
    // One object is used throughout because it has to remember, after a failed save, which new
    // folder still needs a sync.
    SavedFile file(files, folder.Path() + "/share/pactum", "saves.dat", "SavePrefs");
    const struct {
        Call call;
        int occurrence;
        int error;
    } faults[] = {{Call::MakeFolder, 1, EACCES}, {Call::SyncFolder, 2, EIO}};  // 2: the second new folder
    // The first fault stops the save at making a folder; the second lets the folders be made and
    // fails when the second is synced into its parent.
    for (const auto& fault : faults) {
        files.Arm(fault.call, fault.occurrence, fault.error, false);
        const std::optional<SaveFailure> failure = file.Write("data");
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->step, SaveStep::MakeFolder);
        EXPECT_EQ(failure->error, fault.error);
        EXPECT_FALSE(folder.Exists("share/pactum/saves.dat"));
    }

    // The retry syncs the folder still pending, then the data folder itself after the rename.
    files.Disarm();
    files.calls.clear();
    ASSERT_EQ(file.Write("data"), std::nullopt);
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), Call::SyncFolder), 2);
    EXPECT_EQ(LoadFresh(folder.Path() + "/share/pactum"), std::optional<std::string>("data"));

    // Once every new folder is synced, a save syncs only the data folder.
    files.calls.clear();
    ASSERT_EQ(file.Write("more"), std::nullopt);
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), Call::SyncFolder), 1);
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), Call::MakeFolder), 0);
}

TEST(SavedFileTest, AWriteThatMakesNoProgressFailsAsADiskFull) {
    TempFolder folder;
    FaultyFileSystem files;
    // A write that returns 0 gives no error code of its own, and repeating it could loop for ever,
    // so it is reported as ENOSPC.
    files.WriteReturnsZero = true;
    SavedFile file(files, folder.Path(), "saves.dat", "SavePrefs");
    const std::optional<SaveFailure> failure = file.Write("data");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, SaveStep::Write);
    EXPECT_EQ(failure->error, ENOSPC);
    EXPECT_FALSE(folder.Exists("saves.dat"));
    EXPECT_FALSE(folder.Exists("saves.dat.tmp"));
}

// A damaged file is found by its header, set aside as <file>.corrupt-<n> with one error line, and
// the load goes on with the backup or defaults.
TEST(SavedFileTest, DamagedFilesAreSetAsideAndRecovered) {
    enum class Backup { Good, Missing, Damaged };
    const struct {
        const char* name;
        // Edits the raw bytes of saves.dat. In the first row 24 + 11 = 35 bytes lose 3; in the
        // second, byte 30 is the seventh byte of the payload, so the header fields still fit and
        // only the checksum can tell.
        std::function<void(std::string&)> damage;
        Backup backup;
        bool earlierCorruptFile;
        const char* problem;
        std::optional<std::string> loaded;
    } rows[] = {
        {"truncated, good backup", [](std::string& b) { b.resize(b.size() - 3); }, Backup::Good, false,
         "truncated: 32 of 35 bytes", "old payload"},
        {"bit flipped, no backup", [](std::string& b) { b[30] ^= 0x10; }, Backup::Missing, false,
         "its checksum does not match", std::nullopt},
        {"emptied, good backup, earlier damage kept", [](std::string& b) { b.clear(); }, Backup::Good, true,
         "truncated: 0 bytes, shorter than its header", "old payload"},
        {"entries not understood", [](std::string& b) { b = SavedFile::Encode("rejected"); }, Backup::Good,
         false, "its entries could not be read", "old payload"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        CapturedLog log;
        WriteTwoGenerations(folder.Path(), "old payload", "new payload");
        std::string bytes = folder.Read("saves.dat");
        row.damage(bytes);
        folder.Write("saves.dat", bytes);
        if (row.backup == Backup::Missing) {
            std::filesystem::remove(folder / "saves.dat.bak");
        }
        if (row.earlierCorruptFile) {
            // Takes number 1, so the new damaged file must become number 2 rather than overwrite
            // it.
            folder.Write("saves.dat.corrupt-1", "from before");
        }

        // "rejected" has a valid header and checksum; only this callback turns it down, which is
        // how the row about entries reaches its problem text.
        EXPECT_EQ(LoadFresh(folder.Path(), [](std::string_view p) { return p != "rejected"; }), row.loaded);
        const std::string aside = row.earlierCorruptFile ? "saves.dat.corrupt-2" : "saves.dat.corrupt-1";
        const std::string next = row.loaded ? "loaded the backup" : "started from defaults";
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{"SavePrefs: '" + folder.Path() + "/saves.dat' is damaged (" +
                                           row.problem + "); kept it as '" + aside + "' and " + next + "."});
        EXPECT_FALSE(folder.Exists("saves.dat"));
        EXPECT_EQ(folder.Read(aside), bytes);
    }
}

TEST(SavedFileTest, BothFilesDamagedGiveOneLineEachAndDefaults) {
    TempFolder folder;
    CapturedLog log;
    WriteTwoGenerations(folder.Path(), "old", "new");
    folder.Write("saves.dat", "junk");
    // Cuts the 27-byte backup (24 + 3) to 25: long enough to pass as a whole header, too short for
    // the payload length it states.
    folder.Write("saves.dat.bak", folder.Read("saves.dat.bak").substr(0, 25));

    EXPECT_EQ(LoadFresh(folder.Path()), std::nullopt);
    const std::string at = "SavePrefs: '" + folder.Path();
    // Even the line about saves.dat says defaults: how the load ends is known only once the backup
    // has been tried, so the message has to wait for that.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  at + "/saves.dat' is damaged (truncated: 4 bytes, shorter than its header); kept it as "
                       "'saves.dat.corrupt-1' and started from defaults.",
                  at + "/saves.dat.bak' is damaged (truncated: 25 of 27 bytes); kept it as "
                       "'saves.dat.bak.corrupt-1' and started from defaults."}));

    // The next save starts a new pair of generations.
    PosixFileSystem files;
    ASSERT_EQ(SavedFile(files, folder.Path(), "saves.dat", "SavePrefs").Write("fresh"), std::nullopt);
    EXPECT_EQ(LoadFresh(folder.Path()), std::optional<std::string>("fresh"));
}

TEST(SavedFileTest, NoFilesMeansDefaultsWithoutALogLine) {
    TempFolder folder;
    CapturedLog log;
    // A folder that does not exist is a first start, not damage, so a line of any level would be
    // wrong here.
    EXPECT_EQ(LoadFresh(folder.Path() + "/not-made-yet"), std::nullopt);
    EXPECT_TRUE(log.log.Entries().empty());
}

}  // namespace
