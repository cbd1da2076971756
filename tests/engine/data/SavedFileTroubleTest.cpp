// Trouble that is not damage: a saved file that cannot be read is left alone, the backup is tried,
// and nothing intact is set aside or pushed out of the two generations kept.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/FileSystem.h"
#include "engine/data/SavedFile.h"

#include "tests/engine/data/CapturedLog.h"
#include "tests/engine/data/FaultyFileSystem.h"
#include "tests/engine/data/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Loaded {
    bool read = false;
    std::string payload;
};

Loaded LoadWith(SavedFile& file) {
    Loaded loaded;
    loaded.read = file.Load([&](std::string_view payload) {
        loaded.payload = std::string(payload);
        return true;
    });
    return loaded;
}

// Every file of the folder, for "nothing was set aside".
std::vector<std::string> Names(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Whether this process is held back by file permissions at all (root is not).
bool PermissionsAreEnforced(const TempFolder& folder) {
    const std::string probe = folder / "probe";
    folder.Write("probe", "x");
    ::chmod(probe.c_str(), 0);
    const bool enforced = !std::ifstream(probe).is_open();
    fs::remove(probe);
    return enforced;
}

enum class Trouble {
    Fifo,
    EndlessDevice,
    DanglingLink,
    Folder,
    TooLarge,
    PermissionDenied,
    ReportedPermissionDenied,
    ReadError
};

void MakeTrouble(const TempFolder& folder, const std::string& name, Trouble trouble,
                 FaultyFileSystem& files) {
    const std::string path = folder / name;
    fs::remove(path);
    switch (trouble) {
        case Trouble::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Trouble::EndlessDevice:
            fs::create_symlink("/dev/zero", path);
            break;
        case Trouble::DanglingLink:
            fs::create_symlink(folder / "moved-away", path);
            break;
        case Trouble::Folder:
            fs::create_directory(path);
            break;
        case Trouble::TooLarge:
            folder.Write(name, "x");
            fs::resize_file(path, SavedFile::kMaxFileBytes + 1);  // sparse: costs no disk
            break;
        case Trouble::PermissionDenied:
            folder.Write(name, SavedFile::Encode("unreadable but intact"));
            ::chmod(path.c_str(), 0);
            break;
        case Trouble::ReportedPermissionDenied:
        case Trouble::ReadError:
            folder.Write(name, SavedFile::Encode("intact behind an error"));
            files.readErrors[path] = trouble == Trouble::ReadError ? EIO : EACCES;
            break;
    }
}

struct Row {
    const char* name;
    Trouble trouble;
    std::string problem;
};

const std::vector<Row> kRows = {
    {"a FIFO", Trouble::Fifo, "it is not a regular file"},
    {"a link to an endless device", Trouble::EndlessDevice, "it is not a regular file"},
    // Its target may be on a drive not mounted now: not the same as no file at all.
    {"a link to nothing", Trouble::DanglingLink, "it is a link to a file that is not there"},
    {"a folder", Trouble::Folder, "it is a folder, not a file"},
    {"a file over the size limit", Trouble::TooLarge,
     "it is larger than the limit of " + std::to_string(SavedFile::kMaxFileBytes) + " bytes"},
    {"a file it may not read", Trouble::PermissionDenied, "permission denied"},
    // The same as the row before, reported by the file system, so that it runs as root too.
    {"a file it may not read reported", Trouble::ReportedPermissionDenied, "permission denied"},
    {"a file with a read error", Trouble::ReadError, "Input/output error"},
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class SavedFileTrouble : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        if (GetParam().trouble == Trouble::PermissionDenied && !PermissionsAreEnforced(folder)) {
            GTEST_SKIP() << "file permissions are not enforced for this user (running as root?), so a "
                            "file it may not read cannot be made; the injected read error covers the path";
        }
    }
    TempFolder folder;
    CapturedLog log;
    FaultyFileSystem files;
};

// The current file is in trouble, the backup is good: the backup is loaded, nothing is set aside,
// and the next save keeps the troubled file as the backup while the loaded data becomes current.
TEST_P(SavedFileTrouble, InPlaceOfTheCurrentFileLoadsTheBackupAndSetsNothingAside) {
    const Row& row = GetParam();
    {
        SavedFile writer(files, folder.Path(), "saves.dat", "SavePrefs");
        ASSERT_EQ(writer.Write("good"), std::nullopt);
        ASSERT_EQ(writer.Write("newer"), std::nullopt);
    }
    MakeTrouble(folder, "saves.dat", row.trouble, files);
    const std::vector<std::string> before = Names(folder);
    const fs::file_type troubled = fs::symlink_status(folder / "saves.dat").type();

    SavedFile file(files, folder.Path(), "saves.dat", "SavePrefs");
    const Loaded loaded = LoadWith(file);
    EXPECT_TRUE(loaded.read);
    EXPECT_EQ(loaded.payload, "good");
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"SavePrefs: '" + file.Path() + "' could not be read (" + row.problem +
                                       "); left it as it is and loaded the backup."});
    EXPECT_EQ(Names(folder), before);
    EXPECT_FALSE(file.SavesHeld());

    // A folder in the current file's place cannot be replaced, so that save fails; every other
    // kind of file is kept as the backup.
    const bool replaceable = row.trouble != Trouble::Folder;
    EXPECT_EQ(file.Write("good, then changed").has_value(), !replaceable);
    files.readErrors.clear();
    PosixFileSystem real;
    SavedFile fresh(real, folder.Path(), "saves.dat", "SavePrefs");
    const Loaded next = LoadWith(fresh);
    EXPECT_EQ(next.payload, replaceable ? "good, then changed" : "good");
    EXPECT_EQ(fs::symlink_status(folder / (replaceable ? "saves.dat.bak" : "saves.dat")).type(), troubled);
}

// Neither file is read and one could not be: saving is held, so defaults never replace either.
TEST_P(SavedFileTrouble, WithNoGoodBackupHoldsSavesAndTouchesNothing) {
    const Row& row = GetParam();
    {
        SavedFile writer(files, folder.Path(), "saves.dat", "SavePrefs");
        ASSERT_EQ(writer.Write("only generation"), std::nullopt);
    }
    MakeTrouble(folder, "saves.dat", row.trouble, files);
    const std::vector<std::string> before = Names(folder);

    SavedFile file(files, folder.Path(), "saves.dat", "SavePrefs");
    EXPECT_FALSE(LoadWith(file).read);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"SavePrefs: '" + file.Path() + "' could not be read (" + row.problem +
                                       "); left it as it is and started from defaults, and nothing is saved "
                                       "until it can be read."});
    EXPECT_TRUE(file.SavesHeld());
    const std::optional<SaveFailure> failure = file.Write("defaults");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, SaveStep::Held);
    EXPECT_EQ(Names(folder), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SavedFileTrouble, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& param) {
                             std::string name;
                             for (const char c : std::string(param.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

// A read-only data folder: every save fails at its first step, the saved data stays as it was and
// loads again, and nothing is set aside. Real permissions where they are enforced, else the file
// system reports the read-only folder.
TEST(SavedFileTroubleTest, AReadOnlyFolderFailsSavesAndKeepsTheData) {
    TempFolder folder;
    CapturedLog log;
    {
        PosixFileSystem real;
        ASSERT_EQ(SavedFile(real, folder.Path(), "saves.dat", "SavePrefs").Write("kept"), std::nullopt);
    }
    const bool enforced = PermissionsAreEnforced(folder);
    FaultyFileSystem files;
    if (enforced) {
        ::chmod(folder.Path().c_str(), 0500);
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!enforced) {
            files.Arm(FaultyFileSystem::Call::CreateNew, 1, EROFS, false);
        }
        SavedFile file(files, folder.Path(), "saves.dat", "SavePrefs");
        EXPECT_EQ(LoadWith(file).payload, "kept");
        const std::optional<SaveFailure> failure = file.Write("changed");
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->step, SaveStep::Open);
    }
    ::chmod(folder.Path().c_str(), 0700);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"saves.dat"});
    EXPECT_TRUE(log.Errors().empty());
}

// A folder where the backup goes cannot take part in the rotation; saving goes on without a
// backup generation (one warning) instead of failing for good, and the folder is left alone.
TEST(SavedFileTroubleTest, AFolderInPlaceOfTheBackupDoesNotBlockSaving) {
    TempFolder folder;
    CapturedLog log;
    PosixFileSystem files;
    SavedFile file(files, folder.Path(), "saves.dat", "SavePrefs");
    ASSERT_EQ(file.Write("first"), std::nullopt);
    fs::create_directory(folder / "saves.dat.bak");
    folder.Write("saves.dat.bak/keep", "mine");
    EXPECT_EQ(file.Write("second"), std::nullopt);
    EXPECT_EQ(file.Write("third"), std::nullopt);
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"SavePrefs: could not keep '" + file.BackupPath() + "' (" +
                                       std::strerror(EISDIR) + "); saving without a backup generation."});
    SavedFile fresh(files, folder.Path(), "saves.dat", "SavePrefs");
    EXPECT_EQ(LoadWith(fresh).payload, "third");
    EXPECT_EQ(folder.Read("saves.dat.bak/keep"), "mine");
}

}  // namespace
