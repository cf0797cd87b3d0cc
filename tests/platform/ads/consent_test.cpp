// The consent platform: what an update reports, what the form's answers record (and keep across runs),
// whether ads may be requested, forms shown once, errors from the settings, and a reset that asks again.
#include <gtest/gtest.h>

#include <string>

#include "ad_test_support.h"
#include "platform/ads/consent_form.h"
#include "platform/ads/consent_form_overlay.h"
#include "platform/ads/consent_information.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/storage/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"

namespace fw {
namespace {

using adstest::Calls;
using adstest::QuickSettings;
using ads::ConsentInformation;
using ads::ConsentStatus;

// Runs an update and waits for its answer; returns the error text ("" for none).
std::string Update(TestWorld& world, bool underAge = false) {
    // Guards done and error, which the callback writes on another thread while this one polls
    // them.
    std::mutex m;
    bool done = false;
    std::string error;
    ads::ConsentRequestParameters p;
    p.tagForUnderAgeOfConsent = underAge;
    ConsentInformation::Update(p, [&](std::optional<ads::FormError> e) {
        std::lock_guard lock(m);
        done = true;
        error = e ? e->message : "";
    });
    // The quick settings answer after 0.1 s, about 6 frames, so 120 frames leave ample room before
    // the wait is given up.
    EXPECT_TRUE(world.StepUntil(120, [&] {
        std::lock_guard lock(m);
        return done;
    }));
    world.Step();  // the status reaches the main thread in the same hand-over
    std::lock_guard lock(m);
    return error;
}

TEST(AdConsent, AnUpdateReportsWhetherConsentIsNeeded) {
    struct Case {
        const char* what;
        bool required;
        // 1 is a stored acceptance and 2 a stored refusal; a negative value skips the storing
        // altogether.
        int storedChoice;  // -1: nothing stored
        bool underAge;
        ConsentStatus status;
        bool canRequestAds;
        bool formAvailable;
    };
    // Obtained means that the question was answered, not that the answer was yes: a refusal has
    // that status too, and only CanRequestAds tells the two apart. Under the age of consent no
    // form is on offer, yet ads may be requested.
    const Case cases[] = {
        {"never asked, consent required", true, -1, false, ConsentStatus::Required, false, true},
        {"consent not required here", false, -1, false, ConsentStatus::NotRequired, true, true},
        {"accepted in an earlier run", true, 1, false, ConsentStatus::Obtained, true, true},
        {"declined in an earlier run", true, 2, false, ConsentStatus::Obtained, false, true},
        {"under the age of consent", true, -1, true, ConsentStatus::NotRequired, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        ads::AdNetworkSettings s = QuickSettings();
        s.consentRequired = c.required;
        ads::AdNetwork::Require().SetSettings(s);
        // Written before the update, as an earlier run would have left them. The choice and the
        // status are separate keys and both are set.
        if (c.storedChoice >= 0) {
            Prefs::Current().SetInt("AdConsentChoice", c.storedChoice);
            Prefs::Current().SetInt("AdConsentStatus", int(ConsentStatus::Obtained));
        }
        EXPECT_EQ(Update(world, c.underAge), "");
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.status);
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
        EXPECT_EQ(ConsentInformation::IsConsentFormAvailable(), c.formAvailable);

        // What is requested now is personalised only with consent, and never for a child.
        ads::InterstitialAd::Load("ferrowind/interstitial", {}, nullptr);
        // The request is recorded inside the Load call itself, so no frame has to pass and the
        // load can do without a callback.
        ASSERT_EQ(ads::AdNetwork::Require().Requests().size(), 1u);
        // Where consent is not required the ad is personalised without a stored choice. After a
        // refusal it is not, and for a child it is not even though consent is not required.
        EXPECT_EQ(ads::AdNetwork::Require().Requests()[0].personalised,
                  !c.underAge && (!c.required || c.storedChoice == 1));
    }
}

TEST(AdConsent, TheFormRecordsTheAnswerForLaterRuns) {
    struct Case {
        const char* what;
        const char* button;
        ConsentStatus status;
        bool canRequestAds;
    };
    const Case cases[] = {
        {"accept", ads::ConsentFormOverlay::kAcceptButton, ConsentStatus::Obtained, true},
        {"decline", ads::ConsentFormOverlay::kDeclineButton, ConsentStatus::Obtained, false},
        {"close without an answer", ads::ConsentFormOverlay::kCloseButton, ConsentStatus::Required, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        ads::AdNetwork::Require().SetSettings(QuickSettings());
        // The form is shown only if required, so the update has to establish that status first.
        ASSERT_EQ(Update(world), "");
        Calls calls;
        ads::ConsentForm::LoadAndShowConsentFormIfRequired(
            [&](std::optional<ads::FormError> e) { calls.Add(e ? "error" : "dismissed"); });
        ASSERT_TRUE(world.StepUntil(120, [] { return ads::AdNetwork::Require().ConsentFormShowing(); }));
        ASSERT_NE(Ui::FindWidget<ads::ConsentFormOverlay>("ConsentForm"), nullptr);
        // The form covers the game: the game's own buttons beneath it cannot be clicked.
        Canvas* game = UiFactory::CreateCanvas("GameCanvas", 10);
        // Made while the form is already up, on a canvas of sorting order 10, so the click is
        // refused because of what lies over the button and not because the button is missing.
        UiFactory::CreateButton(game->object(), "GameButton", "Play");
        EXPECT_FALSE(Ui::ClickButton("GameButton"));
        EXPECT_NE(Ui::LastFailure().find("covered"), std::string::npos) << Ui::LastFailure();

        ASSERT_TRUE(Ui::ClickButton(c.button)) << Ui::LastFailure();
        world.Step(2);
        // Closing without an answer also counts as a dismissal, reported once and without an
        // error.
        EXPECT_EQ(calls.Names(), (std::vector<std::string>{"dismissed"}));
        EXPECT_TRUE(calls.RanOnlyOff(std::this_thread::get_id()));
        EXPECT_FALSE(ads::AdNetwork::Require().ConsentFormShowing());
        EXPECT_EQ(Ui::FindWidget<ads::ConsentFormOverlay>("ConsentForm", true), nullptr);
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.status);
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);

        // Kept across a restart, before any update of the new run.
        world.Restart();
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
        // The restarted run gets the quick settings again, so that its update is answered under
        // the same conditions as the first.
        ads::AdNetwork::Require().SetSettings(QuickSettings());
        ASSERT_EQ(Update(world), "");
        // After a close without an answer this is Required again, so the player would be asked
        // anew; accepting or declining stays Obtained.
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.status);
    }
}

TEST(AdConsent, AFormShowsOnceAndAResetAsksAgain) {
    TestWorld world;
    ads::AdNetwork::Require().SetSettings(QuickSettings());
    ASSERT_EQ(Update(world), "");

    std::mutex m;
    ads::ConsentForm form;
    bool loaded = false;
    ads::ConsentForm::Load([&](ads::ConsentForm f, std::optional<ads::FormError>) {
        std::lock_guard lock(m);
        form = f;
        loaded = true;
    });
    ASSERT_TRUE(world.StepUntil(120, [&] {
        std::lock_guard lock(m);
        return loaded;
    }));
    ASSERT_TRUE(form);
    Calls calls;
    form.Show([&](std::optional<ads::FormError> e) { calls.Add(e ? "error" : "dismissed"); });
    // The second call is refused at once with an error, while the first one's callback waits for
    // the form to be dismissed. That is why only "error" has been recorded before the accept
    // button is clicked.
    form.Show([&](std::optional<ads::FormError> e) { calls.Add(e ? "error" : "dismissed"); });
    world.Step(2);
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"error"})) << "a loaded form is shown once";
    ASSERT_TRUE(Ui::ClickButton(ads::ConsentFormOverlay::kAcceptButton));
    world.Step(2);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());

    // Forgets the stored acceptance as well as the status: the update that follows reports
    // Required, where a kept choice would have given Obtained.
    ConsentInformation::Reset();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    ASSERT_EQ(Update(world), "");
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
}

TEST(AdConsent, FailuresComeFromTheSettings) {
    TestWorld world;
    ads::AdNetworkSettings s = QuickSettings();
    s.consentUpdateError = "consent server unreachable";
    s.consentFormError = "form missing from the console";
    ads::AdNetwork::Require().SetSettings(s);
    // A failed update hands its message to the caller and leaves the status Unknown, as the next
    // check shows.
    EXPECT_EQ(Update(world), "consent server unreachable");
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);

    std::mutex m;
    // A starting text that no answer produces, so that even an empty result can be told from no
    // answer yet.
    std::string error = "none yet";
    ads::ConsentForm::Load([&](ads::ConsentForm f, std::optional<ads::FormError> e) {
        std::lock_guard lock(m);
        // Joins both outcomes into one text: if a form came along with the error, the result would
        // begin with an extra "form" and the comparison below would fail.
        error = (f ? "form" : "") + (e ? e->message : "");
    });
    // The result of the wait is not checked: on a timeout the text is still "none yet" and the
    // final comparison reports it.
    world.StepUntil(120, [&] {
        std::lock_guard lock(m);
        return error != "none yet";
    });
    std::lock_guard lock(m);
    EXPECT_EQ(error, "form missing from the console");
}

}  // namespace
}  // namespace fw
