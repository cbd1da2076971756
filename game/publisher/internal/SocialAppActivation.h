#pragma once

#include <functional>

namespace Quindle::Internal {

// Local stand-in of the social platform's SDK, of which the publisher layer uses only app
// activation. No network: it logs what it would do. One per engine.
class SocialAppActivation {
public:
    static SocialAppActivation& Current();

    bool IsInitialized() const { return _initialized; }
    // Initialises the SDK, then calls `onInitComplete` whether or not that worked (the real SDK
    // reports through the same callback; IsInitialized tells the outcome).
    void Init(const std::function<void()>& onInitComplete);
    void ActivateApp();

    // Whether Init succeeds on this device (a device without the platform's app fails it); true
    // unless a front end or a test says otherwise.
    void SetInitSucceeds(bool succeeds) { _initSucceeds = succeeds; }

private:
    bool _initialized = false;
    bool _initSucceeds = true;
};

}  // namespace Quindle::Internal
