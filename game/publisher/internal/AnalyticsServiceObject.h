#pragma once

#include "engine/core/Component.h"

namespace Quindle::Internal::Analytics {

// The analytics service's own component on its persistent object, where a service client hooks the
// application's lifecycle. The local stand-in (AnalyticsService) writes each event as it comes and
// needs no frame or lifecycle work, so this component only marks the service's place.
class AnalyticsServiceObject final : public Component {
public:
    static constexpr const char* kObjectName = "QuindleAnalyticsService";
};

}  // namespace Quindle::Internal::Analytics
