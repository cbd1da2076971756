/*
 * Checks a link and hands it to a replaceable launcher, by default one that starts xdg-open in a
 * detached process. Open runs IsOpenable first, and LaunchWithXdgOpen relies on that, as it checks
 * nothing itself. Refused links and failed launches are logged and give false.
 */
#include "engine/services/UrlOpener.h"

#include <cerrno>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

UrlOpener::UrlOpener(Engine& /*engine*/) : _launcher(&UrlOpener::LaunchWithXdgOpen) {}

UrlOpener& UrlOpener::Current() {
    return Engine::Current()->Module<UrlOpener>();
}

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty()) {
        return false;
    }
    for (const char c : url) {
        // Where plain char is signed, bytes from 0x80 up are negative and would count as control
        // characters below; unsigned, they pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::Error("UrlOpener: refused to open \"" + std::string(url) +
                   "\": only http and https links are opened");
        return false;
    }
    const std::string link(url);
    // An empty launcher counts as a failed start, since calling an empty std::function throws.
    if (!_launcher || !_launcher(link)) {
        Log::Error("UrlOpener: could not start the browser for \"" + link + "\"");
        return false;
    }
    return true;
}

bool UrlOpener::LaunchWithXdgOpen(const std::string& url) {
    // Everything exec needs is prepared before fork: the children only call fork, exec and _exit.
    char program[] = "xdg-open";
    // A writable copy, because argv takes non-const char pointers.
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        // The intermediate child starts the opener and leaves at once, so the opener is adopted by
        // init and never left as a zombie of the game.
        const pid_t opener = fork();
        if (opener == 0) {
            execvp(program, argv);
            // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers
            // copied from the game, which must not run or be flushed a second time.
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    // Reaps the intermediate child, which leaves at once, so the wait is short; a signal may
    // interrupt it, hence the retry. The status is that child's alone: 0 when its own fork worked.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
