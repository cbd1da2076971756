#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Quindle::Internal::Analytics {

// Local stand-in of the game analytics service the publisher uses: no network. Each event becomes
// one line of JSON appended to "analytics.jsonl" in the user's data folder (the saved stores'
// folder) and an Info line "Analytics: <json>" in the log.
//
// Lines, one object each:
//   {"event":"progression","status":"start","level":"Level_0003"}
//   {"event":"progression","status":"complete","level":"Level_0003","score":0}   (also "fail")
//   {"event":"design","name":"Time:Level_0003","value":1.5}                       (value optional)
//   {"event":"ad","action":"show","type":"interstitial"}       (also "rewarded_video", "banner")
//   {"event":"business","item":"coins","currency":"USD","value":0.99}
//
// The file is opened, appended to and closed per event (events are a few per level), so a moved data
// folder or a crash loses nothing already reported. One service per engine.
class AnalyticsService {
public:
    static AnalyticsService& Current();

    bool IsInitialized() const { return _initialized; }
    // Starts the service; later calls do nothing.
    void Initialize();

    void AddProgressionEvent(std::string_view status, std::string_view level, std::optional<int> score);
    void AddDesignEvent(std::string_view name, std::optional<float> value);
    void AddAdEvent(std::string_view action, std::string_view adType);
    void AddBusinessEvent(std::string_view item, std::string_view currency, float value);

    static constexpr const char* kFileName = "analytics.jsonl";

private:
    void Write(const nlohmann::ordered_json& event);

    bool _initialized = false;
    bool _writeFailed = false;  // the last write failed: reported once until one succeeds again
};

}  // namespace Quindle::Internal::Analytics
