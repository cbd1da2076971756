/*
 * Pins down what the publisher layer does when no cross-promotion SDK is present: consent reads as
 * granted, requests to show something neither display nor call back, and the privacy popup stays
 * silent. Log contents and callback counters are the evidence, so both tests clear the log after
 * any setup and before the calls they judge.
 */
#include "game/publisher/CallPrivacyPolicyPopup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/publisher/internal/CrossPromoManager.h"
#include "game/publisher/sdk/CrossPromoManager.h"
#include "game/publisher/sdk/QuindleSDK.h"
#include "game/publisher/sdk/SDKSetup.h"

#include "tests/support/TestEngine.h"

namespace {

using Quindle::OrvoSDK::QuindleSDK;

TEST(PublisherCrossPromo, ConsentIsGrantedByDefaultAndTheCountryCheckSaysWhy) {
    TestEngine engine;
    Quindle::OrvoSDK::SDKSetup::SetupSDK();
    engine.ClearLog();
    auto& crossPromo = *QuindleSDK::CrossPromo();
    EXPECT_TRUE(crossPromo.GetGdprValue());
    EXPECT_TRUE(crossPromo.CheckGdprCountry());
    // Shared by both requests, so a single zero proves that neither of them called back.
    int closed = 0;
    crossPromo.ShowGdpr([&] { ++closed; });
    crossPromo.ShowInterstitial([&] { ++closed; });
    crossPromo.RequestSquare();
    crossPromo.ShowSquare(0, 0, 100);
    crossPromo.HideSquare();
    engine.StepFrames(2);
    EXPECT_EQ(closed, 0);
    // The whole list is compared: of all the calls above, one alone may write an information line.
    EXPECT_EQ(engine.Logger().Messages(LogLevel::Info),
              std::vector<std::string>{"Cross Promo sdk is not imported, will return default value: true"});

    // Enabled again, it keeps the one internal component it made.
    crossPromo.SetEnabled(false);
    // Disabling and enabling runs the component's enable step again, which must not add a second
    // internal manager.
    crossPromo.SetEnabled(true);
    EXPECT_EQ(
        crossPromo.gameObject().GetComponents<Quindle::Internal::CrossPromo::CrossPromoManager>().size(), 1u);
}

TEST(CallPrivacyPolicyPopup, ShowsNothingAndNeverRaisesOnDone) {
    // The popup must behave the same whether or not SetupSDK ran, and each round gets a fresh
    // engine so that nothing carries over.
    for (bool started : {true, false}) {
        SCOPED_TRACE(started ? "publisher layer started" : "publisher layer not started");
        TestEngine engine;
        if (started) {
            Quindle::OrvoSDK::SDKSetup::SetupSDK();
        }
        engine.ClearLog();
        auto& popup = engine.Create("Privacy").AddComponent<CallPrivacyPolicyPopup>();
        int done = 0;
        popup._onDone.AddListener([&] { ++done; });
        engine.StepFrames(10);
        EXPECT_EQ(done, 0);
        EXPECT_TRUE(engine.Logger().Entries().empty());
    }
}

}  // namespace
