#pragma once

#include <string>

#include "engine/core/Fwd.h"
#include "engine/data/Asset.h"

namespace Quindle::Internal {

// The publisher's tuning constants (the data asset "QuindleConstants").
class QuindleCustomConstants final : public Asset {
public:
    static void Describe(TypeBuilder<QuindleCustomConstants>& type);
    int InterstitialDelay = 30;  // seconds: least time between two interstitial ads
    int BannerHeight = 200;      // UI units: height of the banner background strip
    // When not empty, used instead of the attribution key of the platform configuration. A secret:
    // never logged.
    std::string CustomAttributionKey;
};

}  // namespace Quindle::Internal
