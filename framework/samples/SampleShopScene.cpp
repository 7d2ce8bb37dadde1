/*
 * Builds the shop screen and the tile that fills its pages. Build lays out the title, tabs, pages
 * and hint, then creates a presenter, hands it the tab controller and the held tile template, and
 * connects it to the start event of each page. The tiles themselves are made later, when the
 * presenter answers that event with copies of what BuildItemTemplate returns.
 */
#include "framework/samples/SampleShopScene.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/samples/SampleSceneUi.h"
#include "framework/samples/SampleScenes.h"
#include "framework/samples/SampleShopPresenter.h"
#include "framework/samples/ShopItem.h"
#include "framework/services/FrameworkUi.h"
#include "framework/widgets/ItemDisplayView.h"
#include "framework/widgets/TabViewController.h"

namespace BrelFramework::Fw {

namespace {
using P = FrameworkUi::Palette;
constexpr Engine::Vector2 kItem{250.0f, 280.0f};
constexpr int kPages = 3;
}  // namespace

void SampleShopScene::Build(Engine::Scene&) {
    Engine::Transform* screen = SampleSceneUi::Screen("SampleShop");
    SampleSceneUi::TitleBand(screen, SampleSceneUi::Text("Shop_Title"));
    std::vector<std::string> labels;
    // The text keys run from Shop_Tab0 to Shop_Tab2, and the same labels serve the tab row and the
    // pages.
    for (int i = 0; i < kPages; ++i) labels.push_back(SampleSceneUi::Text(fmt::format("Shop_Tab{}", i)));
    Engine::ToggleGroup* tabs = SampleSceneUi::TabRow(screen, labels);
    const SampleSceneUi::Pages pages = SampleSceneUi::TabPages(screen, tabs, labels, true);
    SampleSceneUi::Hint(screen, SampleSceneUi::Text("Shop_Hint"));

    Engine::GameObject* go = Engine::GameObject::Create("SampleShopPresenter", screen);
    auto* presenter = go->AddComponent<SampleShopPresenter>();
    presenter->_tabViewController = pages.controller;
    presenter->_shopItemPrefab = SampleSceneUi::HeldTemplate(SampleScenes::ShopItemKey, go);
    // The listeners keep a Ref and resolve it on each call, so an event does nothing once the Ref
    // yields no presenter.
    Engine::Ref<SampleShopPresenter> ref = presenter;
    for (ItemDisplayView* page : pages.pages)
        page->_onStartDisplay.AddListener([ref](ItemDisplayView* view) {
            if (SampleShopPresenter* p = ref.Get()) p->StartDisplay(view);
        });
}

Engine::GameObject* SampleShopScene::BuildItemTemplate() {
    Engine::GameObject* root = Engine::GameObject::CreateTemplate("ShopItem", true);
    root->GetRectTransform()->SetSizeDelta(kItem);
    FrameworkUi::AddImage(root, FrameworkUi::RoundedRect(kItem, FrameworkUi::Radius, FrameworkUi::Radius, P::PanelLight,
                                                         FrameworkUi::OutlineWidth, P::Outline));
    Engine::GameObject* shelf =
        FrameworkUi::Node("Shelf", root->GetTransform(), {0.5f, 0.0f}, {0.0f, 44.0f}, {kItem.x - 48.0f, 24.0f});
    // The child images opt out of raycasts, which leaves presses on the tile to the root's own
    // image.
    FrameworkUi::AddImage(shelf, FrameworkUi::RoundedRect({kItem.x - 48.0f, 24.0f}, 12.0f, 12.0f, P::Panel))
        ->SetRaycastTarget(false);
    Engine::GameObject* icon =
        FrameworkUi::Node("Icon", root->GetTransform(), {0.5f, 0.5f}, {0.0f, 16.0f}, {160.0f, 160.0f});
    FrameworkUi::AddImage(icon, SampleSceneUi::Art("Gem"))->SetRaycastTarget(false);
    // The middle is transparent and the outline 10 wide, so the picture stays visible inside the
    // selection frame. The toggle takes this image as its graphic below.
    Engine::Image* frame =
        FrameworkUi::AddImage(FrameworkUi::Fill("Selected", root->GetTransform()),
                              FrameworkUi::RoundedRect(kItem, FrameworkUi::Radius, FrameworkUi::Radius,
                                                       Engine::Color::Clear(), 10.0f, P::Gold));
    frame->SetRaycastTarget(false);
    Engine::Image* lock =
        FrameworkUi::AddImage(FrameworkUi::Fill("Lock", root->GetTransform()), SampleSceneUi::Art("Lock"));
    lock->SetRaycastTarget(false);

    auto* toggle = root->AddComponent<Engine::Toggle>();
    toggle->SetGraphic(frame);
    root->AddComponent<ButtonPressScale>();
    auto* item = root->AddComponent<ShopItem>();
    // ShopItem works through these two references; its setters skip silently whatever is left
    // unset.
    item->_itemToggle = toggle;
    item->_lockImage = lock;
    return root;
}

}  // namespace BrelFramework::Fw
