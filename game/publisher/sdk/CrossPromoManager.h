#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Quindle::OrvoSDK::CrossPromo {

// The public cross-promotion manager (QuindleSDK::CrossPromo()). When enabled it puts the internal
// cross-promotion component on its own object (once) and publishes it in QuindleInternal; every
// operation is forwarded there. Without the internal component the operations do nothing and the
// consent queries answer true.
class CrossPromoManager final : public Component {
public:
    using Callback = std::function<void()>;

    void ShowInterstitial(const Callback& onInterstitialClosed = {});
    void ShowGdpr(const Callback& onGdprClosed = {});
    bool GetGdprValue() const;
    bool CheckGdprCountry() const;
    void RequestSquare();
    void ShowSquare(float x, float y, float size);
    void HideSquare();

protected:
    void OnEnable() override;
};

}  // namespace Quindle::OrvoSDK::CrossPromo
