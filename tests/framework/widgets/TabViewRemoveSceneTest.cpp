/*
 * Checks that a tab controller can remove the scene it lives in while another scene stays loaded.
 * The fixture registers a small scene with a controller and one page; the test boots, adds that
 * scene beside the start-up scene, and asks the controller to remove it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/core/SceneManager.h"
#include "framework/widgets/ItemDisplayView.h"
#include "framework/widgets/TabViewController.h"
#include "tests/framework/services/BootPresentationFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

class TabViewRemoveSceneTest : public Testing::BootPresentationFixture {
protected:
    static constexpr const char* Paged = "Paged";
    TabViewRemoveSceneTest() {
        StoredAgreement();
        WriteProjectSettings(Managers(), "", Startup);
        Catalog().AddScene(Paged, [](Scene&) {
            GameObject* main = GameObject::CreateUI("Main");
            GameObject::CreateUI("Page", main->GetTransform())->AddComponent<ItemDisplayView>();
            GameObject::Create("Tabs")->AddComponent<TabViewController>()->_mainView = main;
        });
    }
};

TEST_F(TabViewRemoveSceneTest, RemovesTheSceneThatHoldsTheController) {
    // Both steps have to succeed first, because the scene manager is reached through the booted
    // context.
    ASSERT_NE(Boot(), nullptr) << Context::BootError();
    ASSERT_TRUE(host->RunUntil([] { return Loaded(Startup); }, 10));
    Task<bool> add = Context::Instance()->GetSceneManager()->AddScene(Paged, false);
    add.Start();
    ASSERT_TRUE(host->RunUntil([&] { return add.IsCompleted(); }, 10));
    GameObject* tabs = GameObject::Find("Tabs");
    // A null here would crash the call below, so the test stops instead.
    ASSERT_NE(tabs, nullptr);
    tabs->GetComponent<TabViewController>()->RemoveScene();
    // The removal finishes in a later frame, so it is polled for at most 10 frames.
    EXPECT_TRUE(host->RunUntil([] { return !Loaded(Paged); }, 10));
    EXPECT_TRUE(Loaded(Startup));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
