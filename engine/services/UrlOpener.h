#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/EngineModule.h"

class Engine;

// Opens web links in the desktop's browser (`engine.Module<UrlOpener>()`).
//
// Only http and https links are opened; anything else (file:, javascript:, a bare path, a link
// with control characters) is refused with a log line. An accepted link is handed to the launcher,
// which by default runs xdg-open with the link as its one argument (fork and exec, no shell, and
// without waiting for the browser). Tests and other front ends replace the launcher.
class UrlOpener : public EngineModule {
public:
    // Starts the opener for a link already checked; true when it could be started.
    using Launcher = std::function<bool(const std::string& url)>;

    explicit UrlOpener(Engine& engine);

    static UrlOpener& Current();

    // True when the link was accepted and the launcher started.
    bool Open(std::string_view url);

    void SetLauncher(Launcher launcher) { _launcher = std::move(launcher); }

    // An http or https link with no control characters or spaces.
    static bool IsOpenable(std::string_view url);
    // The default launcher: xdg-open <url>, detached.
    static bool LaunchWithXdgOpen(const std::string& url);

private:
    Launcher _launcher;
};
