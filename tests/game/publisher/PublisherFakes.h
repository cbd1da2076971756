#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/publisher/internal/AdvertisementBase.h"
#include "game/publisher/internal/IAnalyticsManager.h"

// An analytics service that writes down every report it gets, as "<tag> <operation> <arguments>",
// into a list it may share with other recorders (to see the fan-out order).
class RecordingAnalytics final : public Quindle::Internal::Analytics::IAnalyticsManager {
public:
    // The number stays apart from the text, so tests can compare it as a float without depending
    // on how it would be printed; it is empty for reports that carry none.
    struct Report {
        std::string text;
        std::optional<float> value;
    };

    // The list is shared by pointer: give two recorders the same one and their reports interleave
    // in call order, with the tag telling them apart.
    RecordingAnalytics(std::string tag, std::shared_ptr<std::vector<Report>> reports)
        : _tag(std::move(tag)), _reports(std::move(reports)) {}

    bool IsInitialized() const override { return _initialized; }
    void SetIsInitialized(bool initialized) override { _initialized = initialized; }
    // Records the call but leaves _initialized alone; that flag changes through SetIsInitialized.
    void Initialize() override { Add("Initialize"); }
    void InterstitialShowed(const std::string& data) override { Add("InterstitialShowed " + data); }
    void RewardVideoValidated(const std::string& data) override { Add("RewardVideoValidated " + data); }
    void BannerLoaded(const std::string& data) override { Add("BannerLoaded " + data); }
    void InAppPurchaseMade(const std::string& item, const std::string& currency, float value) override {
        Add("InAppPurchaseMade " + item + " " + currency, value);
    }
    void ApplicationInstalled() override { Add("ApplicationInstalled"); }
    void ApplicationSession() override { Add("ApplicationSession"); }
    void SendAttResult(const std::string& name) override { Add("SendAttResult " + name); }
    void LevelStarted(const std::string& name) override { Add("LevelStarted " + name); }
    void LevelPassed(const std::string& name, int score) override {
        Add("LevelPassed " + name + " " + std::to_string(score));
    }
    void LevelFailed(const std::string& name, int score) override {
        Add("LevelFailed " + name + " " + std::to_string(score));
    }
    void CustomEvent(const std::string& name) override { Add("CustomEvent " + name); }
    void CustomEvent(const std::string& name, float value) override { Add("CustomEvent " + name, value); }

private:
    void Add(const std::string& text, std::optional<float> value = std::nullopt) {
        // An empty tag adds no leading space, so a lone recorder yields "LevelPassed Forest 3"
        // where one tagged "a" yields "a LevelPassed Forest 3".
        _reports->push_back({_tag.empty() ? text : _tag + " " + text, value});
    }

    std::string _tag;
    std::shared_ptr<std::vector<Report>> _reports;
    bool _initialized = false;
};

// An ad provider that answers when the test says so (or at once), and writes down what it was asked.
class FakeAdProvider final : public Quindle::Internal::Advertisement::AdvertisementBase {
public:
    std::vector<std::string> asked;
    // While true, the callback runs inside the request itself; set it to false to keep the request
    // open and answer it later.
    bool answerAtOnce = true;
    bool answer = true;
    ShownCallback pendingShown;
    DoneCallback pendingBanner;

    // Answers the interstitial or rewarded video asked last.
    void AnswerShown(bool value) {
        // The callback is taken out and the slot emptied before the call, so a callback that asks
        // for another ad can park its own without it being cleared afterwards. A request must be
        // pending, as the callback is called unchecked.
        auto callback = std::move(pendingShown);
        pendingShown = nullptr;
        callback(value);
    }
    void ReportBannerShown() {
        auto callback = std::move(pendingBanner);
        pendingBanner = nullptr;
        callback();
    }

    void Initialize() override { asked.push_back("Initialize"); }
    bool IsInterstitialAvailable() override { return true; }
    void ShowInterstitial(ShownCallback onShown) override { Show("ShowInterstitial", std::move(onShown)); }
    bool IsRewardedVideoAvailable() override { return true; }
    void ShowRewardedVideo(ShownCallback onFinished) override {
        Show("ShowRewardedVideo", std::move(onFinished));
    }
    void ShowBanner(DoneCallback onShown) override {
        asked.push_back("ShowBanner");
        pendingBanner = std::move(onShown);
        if (answerAtOnce) {
            ReportBannerShown();
        }
    }
    // The callback is dropped, so whoever hides a banner hears nothing back.
    void HideBanner(DoneCallback /*onHidden*/) override { asked.push_back("HideBanner"); }
    void ShowTestSuite() override { asked.push_back("ShowTestSuite"); }
    void RefreshUserConsent(bool result) override {
        asked.push_back(std::string("RefreshUserConsent ") + (result ? "true" : "false"));
    }

private:
    void Show(const char* what, ShownCallback callback) {
        asked.push_back(what);
        // Interstitials and rewarded videos share this one slot, so a new request replaces one
        // that is still unanswered. It is filled before answering because AnswerShown takes the
        // callback from there.
        pendingShown = std::move(callback);
        if (answerAtOnce) {
            AnswerShown(answer);
        }
    }
};
