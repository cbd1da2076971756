#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Quindle::Internal::CrossPromo {

// The internal cross-promotion component. The cross-promotion service is not part of this game, so
// every operation does nothing: no interstitial, no consent screen, no square; callbacks are not
// called. The consent queries answer true, the default of the service.
class CrossPromoManager final : public Component {
public:
    using Callback = std::function<void()>;

    void ShowInterstitial(const Callback& onInterstitialClosed);
    void ShowGdpr(const Callback& onGdprClosed);
    bool GetGdprValue() const { return true; }
    // Logs "Cross Promo sdk is not imported, will return default value: true".
    bool CheckGdprCountry() const;
    void RequestSquare();
    void ShowSquare(float x, float y, float size);
    void HideSquare();
};

}  // namespace Quindle::Internal::CrossPromo
