#pragma once

#include <string>

namespace Quindle::Internal {

// The publisher's tuning constants (the data asset "QuindleConstants").
struct QuindleCustomConstants {
    int InterstitialDelay = 30;  // seconds: least time between two interstitial ads
    int BannerHeight = 200;      // UI units: height of the banner background strip
    // When not empty, used instead of the attribution key of the platform configuration. A secret:
    // never logged.
    std::string CustomAttributionKey;
};

}  // namespace Quindle::Internal
