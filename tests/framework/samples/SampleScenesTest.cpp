/*
 * Loads the shop, stage select and clear screens through the asset system and plays them with
 * injected taps and counted frames. The fixture registers the scenes, Load opens one and looks up
 * its tab controller, and the small accessors walk from that controller to pages, tabs and rows by
 * child index. A test therefore calls Load before using an accessor, and runs frames after a click
 * before it checks what the click did. The last test builds its own small clear panel instead, to
 * control the frame time exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAssets.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/samples/SampleClearController.h"
#include "framework/samples/SampleScenes.h"
#include "framework/samples/ShopItem.h"
#include "framework/samples/StageGroup.h"
#include "framework/samples/StageIcon.h"
#include "framework/widgets/ItemDisplayView.h"
#include "framework/widgets/Meter.h"
#include "framework/widgets/TabViewController.h"
#include "tests/engine/ui/UiFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

// The sample screens as the game ships them, over the shipped assets.
class SampleScenesTest : public Testing::UiFixture {
protected:
    // Texts and assets get the same root: VESSIN_ASSETS when it is set, otherwise the relative
    // folder assets, which depends on the working directory of the test run. All of this is in
    // place before a test asks for a scene.
    SampleScenesTest() {
        const char* shipped = std::getenv("VESSIN_ASSETS");
        const std::string root = shipped ? shipped : "assets";
        Localization::Current().SetAssetsRoot(root);
        AssetCatalog& catalog = AssetSystem::Current().Catalog();
        catalog.SetRoot(root);
        RegisterSpriteAssetType(catalog);
        SampleScenes::Register(catalog);
    }
    // Waits for the scene and then runs two frames, so the screen is set up before the test looks
    // at it. The controller stays null in a scene without an object named TabViewController. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void Load(const char* scene) {
        ASSERT_NE(AssetSystem::Current().LoadSceneAsync(scene, true).WaitForCompletion(), nullptr);
        Frames(2);
        controller = GameObject::Find("TabViewController")
                         ? GameObject::Find("TabViewController")->GetComponent<TabViewController>()
                         : nullptr;
    }
    // Pages and tabs are found by their order in the hierarchy, so reordering the children in a
    // scene changes what these helpers return.
    GameObject* Page(int i) const { return controller->_mainView->GetTransform()->GetChild(i)->GetGameObject(); }
    Transform* Content(int i) const { return Page(i)->GetComponent<ItemDisplayView>()->Content()->GetTransform(); }
    Toggle* Tab(int i) const {
        return controller->_tabGroup->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<Toggle>();
    }
    // Inactive objects are included, so hidden items of a row are counted too.
    template <class T>
    std::vector<T*> Row(int page, int row) const {
        return Content(page)->GetChild(row)->GetGameObject()->GetComponentsInChildren<T>(true);
    }
    // Uses the component's world position directly as the screen point of the tap. Down and up are
    // injected together, so the caller runs a frame before it checks the result or clicks again.
    static void Click(Component* c) {
        const Vector3 p = c->GetTransform()->Position();
        PointerInput::Inject(PointerAction::Down, 0, {p.x, p.y});
        PointerInput::Inject(PointerAction::Up, 0, {p.x, p.y});
    }

    TabViewController* controller = nullptr;
};

TEST_F(SampleScenesTest, TheShopFillsAPageWhenFirstShownInRowsOfThree) {
    Load(SampleScenes::ShopScene);
    ASSERT_NE(controller, nullptr);
    // Ten items in rows of three make four rows: 3 + 3 + 3 + 1.
    ASSERT_EQ(Content(0)->ChildCount(), 4);
    std::vector<int> ids;
    for (int row = 0; row < 4; ++row) {
        const std::vector<ShopItem*> items = Row<ShopItem>(0, row);
        EXPECT_EQ(items.size(), row < 3 ? 3u : 1u);
        for (const ShopItem* item : items) {
            ids.push_back(item->ItemId());
            const bool unlocked = item->ItemId() == 102 || item->ItemId() == 105 || item->ItemId() == 110;
            EXPECT_EQ(item->_itemToggle->Interactable(), unlocked) << item->ItemId();
            EXPECT_EQ(item->_lockImage->Enabled(), !unlocked) << item->ItemId();
            // Item 102 starts selected, which is why the taps further down can show the selection
            // moving away from it.
            EXPECT_EQ(item->_itemToggle->IsOn(), item->ItemId() == 102) << item->ItemId();
        }
    }
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110}));
    EXPECT_EQ(Content(1)->ChildCount(), 0) << "the other pages fill when first shown";

    // A tap on an unlocked item selects it through the page's group; a locked one cannot be chosen.
    Click(Row<ShopItem>(0, 0)[0]);
    Frames(1);
    Click(Row<ShopItem>(0, 1)[1]);
    Frames(1);
    EXPECT_FALSE(Row<ShopItem>(0, 0)[0]->_itemToggle->IsOn());
    EXPECT_TRUE(Row<ShopItem>(0, 1)[1]->_itemToggle->IsOn());
    EXPECT_FALSE(Row<ShopItem>(0, 0)[1]->_itemToggle->IsOn());
}

TEST_F(SampleScenesTest, ShopTabsSlideTheirPagesAndATabShownAlreadyAddsNothing) {
    Load(SampleScenes::ShopScene);
    // Two frames catch the page on its way in, while x is still positive. Forty more let the slide
    // finish, and then the old page is inactive and the new one rests at 0.
    Click(Tab(2));
    Frames(2);
    EXPECT_TRUE(Page(2)->ActiveSelf());
    EXPECT_GT(Page(2)->GetTransform()->LocalPosition().x, 0.0f) << "sliding in from the right";
    Frames(40);
    EXPECT_FALSE(Page(0)->ActiveSelf());
    EXPECT_FLOAT_EQ(Page(2)->GetTransform()->LocalPosition().x, 0.0f);
    EXPECT_EQ(Content(2)->ChildCount(), 4);

    // Calls the handler directly, without a tap. The page must neither slide again nor receive its
    // four rows a second time.
    controller->ChangeTab(true);  // the same tab reported again
    Frames(2);
    EXPECT_FLOAT_EQ(Page(2)->GetTransform()->LocalPosition().x, 0.0f);
    EXPECT_EQ(Content(2)->ChildCount(), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SampleScenesTest, TheStageSelectOpensTheListFromTheGroupAndAnyTabReturnsAtOnce) {
    Load(SampleScenes::StageSelectScene);
    ASSERT_NE(controller, nullptr);
    const std::vector<StageGroup*> groups = Content(0)->GetGameObject()->GetComponentsInChildren<StageGroup>();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->StageGroupText(), "Green Meadow");
    EXPECT_EQ(groups[0]->_sliderText->GetText(), "4 / 10");
    EXPECT_FLOAT_EQ(groups[0]->_slider->MaxValue(), 10.0f);
    EXPECT_FLOAT_EQ(groups[0]->_slider->Value(), 4.0f);

    Click(groups[0]);
    Frames(40);
    EXPECT_FALSE(Page(0)->ActiveSelf());
    // Thirty icons in rows of four fill seven rows with 28 and leave two icons for the eighth.
    ASSERT_EQ(Content(1)->ChildCount(), 8);
    std::vector<std::string> ids;
    for (int row = 0; row < 8; ++row)
        for (const StageIcon* icon : Row<StageIcon>(1, row)) ids.push_back(icon->StageId());
    ASSERT_EQ(ids.size(), 30u);
    EXPECT_EQ(ids.front(), "1");
    EXPECT_EQ(ids.back(), "30");
    Transform* last = Content(1)->GetChild(7);
    ASSERT_EQ(last->ChildCount(), 4) << "two icons and two spacers";
    EXPECT_EQ(Row<StageIcon>(1, 7).size(), 2u);
    const Vector2 iconSize = last->GetChild(0)->GetGameObject()->GetRectTransform()->SizeDelta();
    // Child 3 is a spacer. It has the size of an icon, so a short row takes up the same four
    // places as a full one.
    EXPECT_EQ(last->GetChild(3)->GetGameObject()->GetRectTransform()->SizeDelta(), iconSize);

    // Any tab: page 0 at once, without a slide.
    Tab(1)->SetIsOn(true);
    EXPECT_TRUE(Page(0)->ActiveSelf());
    EXPECT_FLOAT_EQ(Page(0)->GetTransform()->LocalPosition().x, 0.0f);
    EXPECT_FALSE(Page(1)->ActiveSelf());

    // The group pointer is still good here, because leaving page 0 made the page inactive and did
    // not destroy it.
    Click(groups[0]);
    Frames(40);
    EXPECT_TRUE(Page(1)->ActiveSelf());
    EXPECT_EQ(Content(1)->ChildCount(), 8) << "the list fills once";
}

TEST_F(SampleScenesTest, TheClearScreenRunsTheRouletteOnTheMeterUntilStopped) {
    Load(SampleScenes::ClearScene);
    auto* clear = GameObject::Find("BonusPanel")->GetComponent<SampleClearController>();
    ASSERT_NE(clear, nullptr);
    Frames(60);  // a second into the first sweep: the middle section
    // The tolerance covers the two frames that Load runs first: 62 frames at 60 a second are 1.033
    // s, and over a sweep of 2 s that is 0.517.
    EXPECT_NEAR(clear->_meter->Value(), 0.5f, 0.02f);
    EXPECT_EQ(clear->_bonusText->GetText(), "3");

    Click(GameObject::Find("RewardButton")->GetComponent<Button>());
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "normal reward"));
    EXPECT_TRUE(clear->Roulette()->IsRunning()) << "the normal reward does not stop the roulette";

    Click(GameObject::Find("StopButton")->GetComponent<Button>());
    Frames(1);
    // Read after the frame that handles the click, so that it is the resting value. Thirty more
    // frames must not move it.
    const float stopped = clear->_meter->Value();
    Frames(30);
    EXPECT_FLOAT_EQ(clear->_meter->Value(), stopped);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "bonus reward"));
    // Without clearing, the entry from the first stop would satisfy the next check even if the
    // second stop logged nothing.
    log.Clear();
    Click(GameObject::Find("StopButton")->GetComponent<Button>());
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "bonus reward")) << "a second stop logs again";
    EXPECT_FLOAT_EQ(clear->_meter->Value(), stopped);
}

TEST_F(SampleScenesTest, AValueOfExactlyOneShowsTheLastSection) {
    GameObject* go = GameObject::CreateUI("Clear");
    // The object stays inactive while the meter, needle and label are wired up, so the controller
    // first becomes active with its fields set.
    go->SetActive(false);
    auto* clear = go->AddComponent<SampleClearController>();
    GameObject* meterGo = GameObject::CreateUI("Meter", go->GetTransform());
    auto* meter = meterGo->AddComponent<Meter>();
    meter->_backgroud = GameObject::CreateUI("Bar", meterGo->GetTransform())->AddComponent<Image>();
    meter->_needle = GameObject::CreateUI("Needle", meterGo->GetTransform())->AddComponent<Image>();
    clear->_meter = meter;
    clear->_bonusText = GameObject::CreateUI("Label", go->GetTransform())->AddComponent<Text>();
    go->SetActive(true);
    // Raises the limit on a frame's delta time, so that the frames of 4 s and 2 s below are not
    // cut short.
    Time::SetMaximumDeltaTime(10.0f);
    // 4 s lands on the end of the backward sweep, 2 s more on the end of the forward one: exactly 1.
    host->SetFrameSeconds(4.0);
    Frames(1);
    EXPECT_EQ(clear->_bonusText->GetText(), "1.5") << "-0.0001 falls into the first section";
    host->SetFrameSeconds(2.0);
    Frames(1);
    EXPECT_FLOAT_EQ(clear->Roulette()->GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(meter->Value(), 1.0f);
    // Both end sections read 1.5, so the text is the same as before. The checks on the roulette
    // and the meter are what tell this end from the other.
    EXPECT_EQ(clear->_bonusText->GetText(), "1.5");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
