#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/SceneEvent.h"

// Opens the publisher's privacy-policy popup (the cross-promotion interstitial) when it starts.
// The cross-promotion service is not in this game, so nothing shows and _onDone is never raised.
class CallPrivacyPolicyPopup final : public Component {
public:
    static void Describe(TypeBuilder<CallPrivacyPolicyPopup>& type);
    SceneEvent<> _onDone;

protected:
    void Start() override;
};
