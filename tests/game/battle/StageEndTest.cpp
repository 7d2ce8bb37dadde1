// The end of a stage in the battle scene: the save waits for the coins still flying, then the scene reloads at
// the next stage, at once or after the interstitial that is due.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/sdk/HeadlessAdPresenter.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/core/PrefsStore.h"
#include "game/app/ApplicationManager.h"
#include "game/app/SaveData.h"
#include "game/battle/MainCanvas.h"
#include "game/cards/MergeCardListModel.h"
#include "game/combat/MoneyModel.h"
#include "game/services/AdsManager.h"
#include "game/services/InterstitialCountdownModel.h"
#include "support/AdsTestSupport.h"
#include "support/BattleBench.h"

namespace {

// The save moves from this stage to `kStage + 1`, so the stored stage number shows whether the
// stage's end has been written yet.
constexpr int kStage = 2;
constexpr const char* kMissEvent = "ad_interstitial_miss";

// The tests differ in what stands between the closed merge list and the reload: flying coins, an
// ad on screen or an ad that never loaded. `ReachTheMergeList` must run first, since the other
// helpers use the models and the scope it stores.
class StageEndTest : public Testing::BattleBench {
protected:
    // Ads and analytics that the test can see: an interstitial stays up until the test closes it.
    StageEndTest() {
        // The registry takes ownership of the SDK, and the fixture keeps a plain pointer to steer
        // it. This happens in the constructor so that both SDKs are in place before `Start` brings
        // up the game. `presenter` already exists here, as member initialisers run before the
        // constructor's body.
        auto adsSdk = std::make_unique<Engine::Sdk::LocalAdsSdk>(Testing::QuickAds(), presenter);
        ads = adsSdk.get();
        Engine::Sdk::SdkRegistry::Get().Install(std::move(adsSdk));
        Engine::Sdk::LocalAnalyticsSettings analyticsSettings;
        analyticsSettings.CheckDelay = {1, 0.0};
        auto analyticsSdk = std::make_unique<Engine::Sdk::LocalAnalyticsSdk>(analyticsSettings);
        analytics = analyticsSdk.get();
        Engine::Sdk::SdkRegistry::Get().Install(std::move(analyticsSdk));
    }

    // A run saved past the last wave of the stage: it clears the stage at once and waits in the merge list.
    void ReachTheMergeList() {
        Start({.stage = kStage, .wave = 9, .data = Testing::BattleData::Shipped, .battleScene = true});
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntil([this] { return Phase() == BattlePhase::CardMerge; }, 600)) << Errors();
        countdown = Engine::LifetimeScope::ApplicationRoot()->Resolver()->Resolve<InterstitialCountdownModel>();
        // A first set-up fills the countdown with the full interval. Expiring it before the
        // scheduler has started could therefore be undone.
        ASSERT_TRUE(StepUntil([&] { return countdown->HasTimer(); }, 300)) << "the scheduler started\n" << Errors();
        merge = Resolve<MergeCardListModel>();
        // This reference turns empty when the scene's scope is destroyed, and `Reloaded` relies on
        // that, so it has to be taken before the stage ends.
        scope = SceneScope();
    }
    // As after the countdown's interval of play: an interstitial is due.
    void ExpireTheCountdown() {
        countdown->SecondsLeft.SetValue(0);
        ASSERT_TRUE(countdown->IsExpired());
    }
    // The list is closed with the very ids it holds, so the cards are handed back unchanged.
    void CloseTheMergeList() { merge->Hide(merge->CardIds); }

    // Reads the stored text and not the live save object, so a change shows up only once it has
    // really been written. With nothing stored it parses an empty object.
    static Engine::Json Saved() {
        Engine::Json doc = Engine::Json::object();
        Engine::ParseJson(BrelFramework::Fw::PrefsStore::GetString(SaveData::SaveDataKey).value_or("{}"), doc);
        return doc;
    }
    static int SavedStage() { return Saved()["_battleSaveData"].value("_currentStageId", 0); }
    // The mask is looked up afresh at each call, since a reload replaces the scene's objects. No
    // mask counts as not shown.
    static bool InputMaskShown() {
        Engine::GameObject* mask = Engine::GameObject::Find("ProcessingMask");
        return mask && mask->ActiveInHierarchy();
    }
    int Sent(const std::string& name) const {
        return static_cast<int>(std::count_if(analytics->Events().begin(), analytics->Events().end(),
                                              [&](const auto& e) { return e.Name == name; }));
    }
    bool Reloaded() const { return !scope; }

    // The SDK and the test share this presenter: the SDK shows ads through it, and the test sees
    // them and closes them.
    std::shared_ptr<Engine::Sdk::HeadlessAdPresenter> presenter =
        std::make_shared<Engine::Sdk::HeadlessAdPresenter>(0.0, false);
    Engine::Sdk::LocalAdsSdk* ads = nullptr;
    Engine::Sdk::LocalAnalyticsSdk* analytics = nullptr;
    std::shared_ptr<InterstitialCountdownModel> countdown;
    std::shared_ptr<MergeCardListModel> merge;
    Engine::Ref<Engine::LifetimeScope> scope;
};

TEST_F(StageEndTest, TheStageSaveWaitsForEveryFlyingCoin) {
    ReachTheMergeList();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(countdown->IsExpired()) << "no interstitial in the way";
    auto money = Resolve<MoneyModel>();
    const int before = money->GetValue();
    // The last kill's coins, as the enemy service drops them, still in the air when the merge list closes.
    const Engine::Vector3 from = Canvas()->GetLocator(LocatorKind::EnemyRoot)->Position();
    // Each coin is added to the money first and then dropped with the new total, so three coins
    // must bring the save to `before + 3`.
    for (int i = 0; i < 3; ++i) {
        money->Add(1, false);
        money->Drop(money->GetValue(), from);
    }
    ASSERT_TRUE(money->HasPendingDrops());
    CloseTheMergeList();

    int framesWaited = 0;
    bool savedEarly = false;
    bool unmasked = false;
    // The frames are watched from inside the wait, because a save or a missing mask that lasted a
    // single frame would be gone by the end. The flags only ever turn true, so one bad frame is
    // enough to fail.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!money->HasPendingDrops() || Reloaded()) return true;
            ++framesWaited;
            savedEarly = savedEarly || SavedStage() != kStage;
            unmasked = unmasked || !InputMaskShown();
            return false;
        },
        600))
        << Errors();
    // Guards the test itself: had the coins landed at once, the two flags below would be false
    // without having checked anything.
    EXPECT_GT(framesWaited, 10) << "the coins were still flying when the stage ended";
    EXPECT_EQ(Phase(), BattlePhase::NextStage);
    EXPECT_FALSE(savedEarly) << "saved before every coin had landed";
    EXPECT_FALSE(unmasked) << "no taps while the coins land";

    ASSERT_TRUE(StepUntil([&] { return Reloaded(); }, 600)) << Errors();
    const Engine::Json saved = Saved();
    EXPECT_EQ(saved["_battleSaveData"]["_currentStageId"], kStage + 1);
    EXPECT_EQ(saved["_commonSaveData"]["_ownMoney"], before + 3) << "the landed coins are in the save";
    EXPECT_EQ(Sent(kMissEvent), 0);
    EXPECT_EQ(presenter->PresentedCount(), 0) << "no interstitial was due";
    EXPECT_EQ(Errors(), "");
}

TEST_F(StageEndTest, ADueInterstitialThatIsReadyHoldsTheReloadUntilItCloses) {
    ReachTheMergeList();
    ASSERT_FALSE(HasFatalFailure());
    // The ad must be loaded before the merge list closes, or the stage end would take the path of
    // the missed ad.
    ASSERT_TRUE(StepUntil([] { return ApplicationManager::AdsManager()->IsInterstitialReady(); }, 300)) << Errors();
    ExpireTheCountdown();
    CloseTheMergeList();

    ASSERT_TRUE(StepUntil([&] { return presenter->IsShowing(); }, 120)) << Errors();
    // The save comes before the ad, so progress is kept even if the game is closed while the ad is
    // up.
    EXPECT_EQ(SavedStage(), kStage + 1) << "saved before the ad";
    EXPECT_EQ(countdown->State.Value(), InterstitialCountdownState::Show);
    // Three seconds pass with nobody closing the ad, enough to show that no timer reloads the
    // scene behind it.
    Step(180);
    EXPECT_FALSE(Reloaded()) << "the next stage waits behind the ad";
    EXPECT_TRUE(InputMaskShown());

    presenter->Close();
    ASSERT_TRUE(StepUntil([&] { return Reloaded(); }, 300)) << Errors();
    EXPECT_EQ(presenter->PresentedCount(), 1);
    EXPECT_EQ(countdown->State.Value(), InterstitialCountdownState::Count);
    // A shown interstitial starts a full new interval, unlike a missed one, which leaves the
    // countdown expired.
    EXPECT_EQ(countdown->SecondsLeft.Value(), countdown->IntervalSeconds()) << "the next countdown begins";
    EXPECT_EQ(Sent(kMissEvent), 0);
    EXPECT_EQ(SavedStage(), kStage + 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(StageEndTest, ADueInterstitialThatIsNotReadyIsMissedAndTheSceneReloadsTenFramesOn) {
    // Set before the game starts, so that no ad can have loaded by the time the stage ends.
    ads->SetFillRate(0.0);
    ReachTheMergeList();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(ApplicationManager::AdsManager()->IsInterstitialReady());
    ExpireTheCountdown();
    CloseTheMergeList();

    // The save is the starting point for the frame count below. It is written at once, without
    // waiting to see whether an ad turns up.
    ASSERT_TRUE(StepUntil([] { return SavedStage() == kStage + 1; }, 120)) << Errors();
    int frames = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            ++frames;
            return Sent(kMissEvent) > 0;
        },
        60))
        << Errors();
    // The count starts when the test notices the save, so the bound sits one below the ten frames.
    EXPECT_GE(frames, 9) << "asked again after 10 frames";
    ASSERT_TRUE(StepUntil([&] { return Reloaded(); }, 300)) << Errors();
    // Checked after the reload, so a second miss reported on the way there would be counted too.
    EXPECT_EQ(Sent(kMissEvent), 1);
    EXPECT_EQ(presenter->PresentedCount(), 0);
    EXPECT_TRUE(countdown->IsExpired()) << "a missed interstitial does not restart the countdown";
    EXPECT_EQ(SavedStage(), kStage + 1);
}

}  // namespace
