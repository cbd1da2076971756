#pragma once

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "engine/data/FileSystem.h"

// The real file system with one fault armed: the n-th call of one kind fails with an errno value.
// In crash mode every call from the fault on fails too, so nothing more reaches the disk, as if
// the process had died there (a fresh load then shows what a crash would leave). Writes can also
// be cut short to a few bytes a call. Every call is recorded in `calls`.
class FaultyFileSystem : public FileSystem {
public:
    enum class Call { None, CreateNew, Write, Sync, Close, Rename, SyncFolder, Remove, MakeFolder };

    void Arm(Call call, int occurrence, int error, bool crash) {
        _faultCall = call;
        _occurrence = occurrence;
        _error = error;
        _crash = crash;
        _seen = 0;
        _crashed = false;
    }
    void Disarm() { Arm(Call::None, 0, 0, false); }
    // Each write takes at most `bytes` bytes (0: no limit); the first write fails with EINTR.
    void CutWrites(std::size_t bytes, bool interruptFirst) {
        _writeLimit = bytes;
        _interrupt = interruptFirst;
    }
    bool WriteReturnsZero = false;

    std::vector<Call> calls;

    int CreateNew(const std::string& path, int& descriptor) override {
        if (const int error = Fault(Call::CreateNew)) {
            descriptor = -1;
            return error;
        }
        return _real.CreateNew(path, descriptor);
    }
    std::ptrdiff_t Write(int descriptor, const char* data, std::size_t size) override {
        if (const int error = Fault(Call::Write)) {
            return -error;
        }
        if (_interrupt) {
            _interrupt = false;
            return -EINTR;
        }
        if (WriteReturnsZero) {
            return 0;
        }
        return _real.Write(descriptor, data, _writeLimit != 0 && size > _writeLimit ? _writeLimit : size);
    }
    int Sync(int descriptor) override {
        const int error = Fault(Call::Sync);
        return error != 0 ? error : _real.Sync(descriptor);
    }
    int Close(int descriptor) override {
        // A failed close still releases the descriptor, as on Linux.
        const int error = Fault(Call::Close);
        const int result = _real.Close(descriptor);
        return error != 0 ? error : result;
    }
    int Rename(const std::string& from, const std::string& to) override {
        const int error = Fault(Call::Rename);
        return error != 0 ? error : _real.Rename(from, to);
    }
    int SyncFolder(const std::string& folder) override {
        const int error = Fault(Call::SyncFolder);
        return error != 0 ? error : _real.SyncFolder(folder);
    }
    int Remove(const std::string& path) override {
        const int error = Fault(Call::Remove);
        return error != 0 ? error : _real.Remove(path);
    }
    int MakeFolder(const std::string& path) override {
        const int error = Fault(Call::MakeFolder);
        return error != 0 ? error : _real.MakeFolder(path);
    }
    int ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes) override {
        if (const auto found = readErrors.find(path); found != readErrors.end()) {
            bytes.clear();
            return found->second;
        }
        return _real.ReadAll(path, maxBytes, bytes);
    }
    // Reads of these paths fail with the errno value given (the file itself is not touched).
    std::map<std::string, int> readErrors;
    bool Exists(const std::string& path) override { return _real.Exists(path); }

private:
    int Fault(Call call) {
        calls.push_back(call);
        if (_crashed) {
            return EIO;
        }
        if (call == _faultCall && ++_seen == _occurrence) {
            _crashed = _crash;
            return _error;
        }
        return 0;
    }

    PosixFileSystem _real;
    Call _faultCall = Call::None;
    int _occurrence = 0;
    int _error = 0;
    bool _crash = false;
    bool _crashed = false;
    int _seen = 0;
    std::size_t _writeLimit = 0;
    bool _interrupt = false;
};
