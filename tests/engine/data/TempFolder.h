/*
 * Gives a test a private folder that lives as long as the object: the constructor creates it, the
 * helpers take names relative to it, and the destructor deletes it.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

// A fresh folder under the system's temporary folder for one test, removed with everything in it
// at the end.
class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        // An unset, empty or relative TMPDIR is passed over, and the folder goes under /tmp
        // instead.
        std::string pattern =
            std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/pactum-test-XXXXXX";
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and `pattern`
        // holds the real path afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed for " << pattern;
        }
        _path = pattern;
    }
    ~TempFolder() {
        // With an error_code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

    bool Exists(const std::string& name) const { return std::filesystem::exists(*this / name); }
    std::string Read(const std::string& name) const {
        std::ifstream in(*this / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(*this / name, std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::string _path;
};
