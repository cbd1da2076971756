#pragma once

#include <string>
#include <string_view>

// Where the user's saved data lives (saves.dat, engine-prefs.dat and their backups).
//
// The rule, decided here and nowhere else (no library call that might create folders on its own):
//   - XDG_DATA_HOME set to an absolute path: "$XDG_DATA_HOME/pactum";
//   - otherwise (unset, empty or relative, which the XDG rules say to ignore):
//     "$HOME/.local/share/pactum";
//   - HOME unset, empty or relative too: an error line, and ".pactum-data" in the current
//     directory (made absolute now, so a later change of directory does not move the saves).
// Trailing slashes of the variables are dropped. Nothing is created here: the saved stores make
// the folder when they first write.
std::string DataFolder();

// The same rule on given values (null = unset), for tests and front ends. `currentDirectory`
// is used only by the last fallback.
std::string ResolveDataFolder(const char* xdgDataHome, const char* home, std::string_view currentDirectory);

// A fresh, empty folder under the system's temporary folder ($TMPDIR, else /tmp), removed with
// everything in it when this ends: the data folder of a run that must never touch the player's
// saves (the content checker, the QA bot). `path` is empty when it could not be made.
class ScratchDataFolder {
public:
    // `prefix` starts the folder's name ("pactum-check" -> /tmp/pactum-check-a1B2c3).
    explicit ScratchDataFolder(std::string_view prefix);
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::string& path() const { return _path; }

private:
    std::string _path;
};
