#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where analytics events go: an outside service's client on a release build. The local stand-in,
// RecordingAnalyticsSink, keeps the events (for tests) and logs them.
class AnalyticsSink {
public:
    enum class Progression { Start, Complete, Fail };

    virtual ~AnalyticsSink() = default;
    virtual void ProgressionEvent(Progression status, std::string_view name, std::optional<int> score) = 0;
    virtual void DesignEvent(std::string_view name, std::optional<float> value) = 0;
};

class RecordingAnalyticsSink : public AnalyticsSink {
public:
    // One event as text: "progression start Level_0003", "progression complete Level_0003 score 0",
    // "design Time:Level_0003 value 12.5".
    void ProgressionEvent(Progression status, std::string_view name, std::optional<int> score) override;
    void DesignEvent(std::string_view name, std::optional<float> value) override;
    const std::vector<std::string>& events() const { return _events; }

private:
    void Record(std::string event);

    std::vector<std::string> _events;
};
