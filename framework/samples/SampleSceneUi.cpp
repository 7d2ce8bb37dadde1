/*
 * Assembles the parts the sample screens have in common out of stretched rects, images and labels.
 * Screen comes first, since the transform it returns is the parent for the other parts; the toggle
 * group from TabRow then goes into TabPages, which joins it with the pages in a tab view
 * controller. Text and Art log missing content and return a fallback, so that a screen can still
 * be built. HeldTemplate ties a loaded template to the life of an owner object.
 */
#include "framework/samples/SampleSceneUi.h"

#include <fmt/format.h>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/samples/SampleLayout.h"
#include "framework/services/BaseUISetting.h"
#include "framework/services/FrameworkUi.h"
#include "framework/widgets/ItemDisplayView.h"
#include "framework/widgets/SafeArea.h"
#include "framework/widgets/TabViewController.h"

namespace BrelFramework::Fw {

namespace {
using P = FrameworkUi::Palette;
constexpr float kTitleBand = 170.0f;
constexpr Engine::Vector2 kTab{300.0f, 110.0f};
constexpr float kTabGap = 24.0f;
constexpr float kPageMargin = 40.0f;
constexpr float kCaption = 90.0f;
// Between the rows a page stacks.
constexpr float kRowGap = 12.0f;

// A rect stretched over its parent's width between `top` and `bottom` units from the parent's top and bottom.
Engine::GameObject* Band(std::string name, Engine::Transform* parent, float margin, float top, float bottom) {
    Engine::GameObject* go = FrameworkUi::Fill(std::move(name), parent);
    Engine::RectTransform* rt = go->GetRectTransform();
    // Offsets count from the parent's corners with y pointing up, so the right and top insets are
    // negative: margin 40, top 360 and bottom 170 give (40, 170) and (-40, -360).
    rt->SetOffsetMin({margin, bottom});
    rt->SetOffsetMax({-margin, -top});
    return go;
}
}  // namespace

std::string SampleSceneUi::Text(std::string_view key) {
    if (std::optional<std::string> text = Engine::Localization::Current().Find(TextTable, key)) return *text;
    Engine::Log::Warning(fmt::format("No text '{}' in {}", key, TextTable));
    return std::string(key);
}

Engine::Transform* SampleSceneUi::Screen(std::string name) {
    Engine::GameObject* root = Engine::GameObject::CreateUI(std::move(name));
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    root->AddComponent<BaseUISetting>();
    // The background belongs to the canvas root, not to the safe area, so it also covers the
    // margins that the content has to keep clear of.
    FrameworkUi::AddImage(FrameworkUi::Fill("Background", root->GetTransform()), nullptr, P::Night);
    Engine::GameObject* safe = FrameworkUi::Fill("SafeArea", root->GetTransform());
    safe->AddComponent<SafeArea>();
    return safe->GetTransform();
}

void SampleSceneUi::TitleBand(Engine::Transform* parent, const std::string& title) {
    Engine::GameObject* band = Band("TitleBand", parent, 0.0f, 0.0f, 0.0f);
    Engine::RectTransform* rt = band->GetRectTransform();
    // Band has stretched the rect over the parent's whole height. Raising the lower anchor to the
    // top edge makes both offsets count from there, which leaves a strip 170 high.
    rt->SetAnchorMin({0.0f, 1.0f});
    rt->SetOffsetMin({0.0f, -kTitleBand});
    FrameworkUi::AddImage(band, nullptr, P::Band)->SetRaycastTarget(false);
    Engine::GameObject* rule = FrameworkUi::Node("Rule", band->GetTransform(), {0.5f, 0.0f}, {0, 0}, {1080, 6});
    rule->GetRectTransform()->SetAnchorMin({0.0f, 0.0f});
    rule->GetRectTransform()->SetAnchorMax({1.0f, 0.0f});
    FrameworkUi::AddImage(rule, nullptr, P::Outline)->SetRaycastTarget(false);
    FrameworkUi::AddLabel(FrameworkUi::Fill("Title", band->GetTransform()), title, FrameworkUi::TitleSize, true,
                          P::Text);
}

Engine::ToggleGroup* SampleSceneUi::TabRow(Engine::Transform* parent, const std::vector<std::string>& labels) {
    // One gap fewer than there are tabs: two labels give 2 * 324 - 24 = 624.
    const float width = static_cast<float>(labels.size()) * (kTab.x + kTabGap) - kTabGap;
    // Half a tab's height is added because the position is that of the row's centre: -265 puts its
    // upper edge at TabsTop.
    Engine::GameObject* row =
        FrameworkUi::Node("Tabs", parent, {0.5f, 1.0f}, {0.0f, -TabsTop - kTab.y * 0.5f}, {width, kTab.y});
    auto* group = row->AddComponent<Engine::ToggleGroup>();
    for (size_t i = 0; i < labels.size(); ++i) {
        // Centres counted from the middle of the row: with two labels the tabs lie at -162 and
        // 162.
        const float x = -width * 0.5f + kTab.x * 0.5f + static_cast<float>(i) * (kTab.x + kTabGap);
        Engine::GameObject* tab =
            FrameworkUi::Node(fmt::format("Tab{}", i), row->GetTransform(), {0.5f, 0.5f}, {x, 0.0f}, kTab);
        FrameworkUi::AddImage(tab, FrameworkUi::RoundedRect(kTab, FrameworkUi::Radius, FrameworkUi::Radius, P::Panel,
                                                            FrameworkUi::OutlineWidth, P::Outline));
        // Lies over the tab's plain image and becomes the toggle's graphic, so the image below is
        // the look of an unselected tab. It takes no raycasts, which leaves the press to the tab's
        // own image.
        Engine::Image* on = FrameworkUi::AddImage(
            FrameworkUi::Fill("Selected", tab->GetTransform()),
            FrameworkUi::RoundedRect(kTab, FrameworkUi::Radius, FrameworkUi::Radius, P::PanelLight, 6.0f, P::Gold));
        on->SetRaycastTarget(false);
        FrameworkUi::AddLabel(FrameworkUi::Fill("Label", tab->GetTransform()), labels[i], FrameworkUi::BodySize, true,
                              P::Text);
        auto* toggle = tab->AddComponent<Engine::Toggle>();
        toggle->SetGraphic(on);
        toggle->SetGroup(group);
        // The first tab starts selected without raising a change event while the screen is still
        // being built.
        if (i == 0) toggle->SetIsOnWithoutNotify(true);
        tab->AddComponent<ButtonPressScale>();
    }
    return group;
}

// Pages are created and returned in the order of the captions, so page i belongs to caption i. The
// captions should follow the order of the labels given to TabRow; their number is not compared
// with the tabs here.
SampleSceneUi::Pages SampleSceneUi::TabPages(Engine::Transform* parent, Engine::ToggleGroup* tabs,
                                             const std::vector<std::string>& captions, bool groupedContent) {
    Engine::GameObject* main = Band("MainView", parent, kPageMargin, PagesTop, PagesBottom);
    // Pages slide beside their place: only what is inside the view shows.
    main->AddComponent<Engine::RectMask2D>();
    Pages out{nullptr, {}};
    for (size_t i = 0; i < captions.size(); ++i) {
        Engine::GameObject* page = FrameworkUi::Fill(fmt::format("Page{}", i), main->GetTransform());
        // The picture is drawn for 1000 by 1390 units, the main view's size when the safe area
        // fills a 1080 by 1920 canvas.
        FrameworkUi::AddImage(
            page,
            FrameworkUi::RoundedRect({1080.0f - 2 * kPageMargin, 1920.0f - PagesTop - PagesBottom}, FrameworkUi::Radius,
                                     FrameworkUi::Radius, P::Panel, FrameworkUi::OutlineWidth, P::Outline))
            ->SetRaycastTarget(false);
        Engine::GameObject* caption = Band("Caption", page->GetTransform(), 0.0f, 0.0f, 0.0f);
        // With both vertical anchors at the page's top, the offsets place the caption from 20 to
        // 110 units below it. The content starts at 130, another 20 further down.
        caption->GetRectTransform()->SetAnchorMin({0.0f, 1.0f});
        caption->GetRectTransform()->SetOffsetMin({0.0f, -kCaption - 20.0f});
        caption->GetRectTransform()->SetOffsetMax({0.0f, -20.0f});
        FrameworkUi::AddLabel(caption, captions[i], FrameworkUi::BodySize, true, P::Gold);
        Engine::GameObject* content = Band("Content", page->GetTransform(), 0.0f, kCaption + 40.0f, 40.0f);
        auto* stack = content->AddComponent<Engine::VerticalLayoutGroup>();
        stack->SetSpacing(kRowGap);
        // Rows keep their own size, and with expansion off spare height is not shared out among
        // them, so a short list stays packed at the top.
        stack->SetChildControlWidth(false);
        stack->SetChildControlHeight(false);
        stack->SetChildForceExpandWidth(false);
        stack->SetChildForceExpandHeight(false);
        stack->SetChildAlignment(Engine::TextAnchor::UpperCenter);
        // One group per page, so toggles in the rows of one page do not switch off those of
        // another.
        if (groupedContent) content->AddComponent<Engine::ToggleGroup>();
        auto* view = page->AddComponent<ItemDisplayView>();
        view->_content = content;
        out.pages.push_back(view);
    }
    // Made last, because it refers to both the tab group and the finished main view.
    Engine::GameObject* go = Engine::GameObject::Create("TabViewController", parent);
    out.controller = go->AddComponent<TabViewController>();
    out.controller->_tabGroup = tabs;
    out.controller->_mainView = main;
    return out;
}

void SampleSceneUi::Hint(Engine::Transform* parent, const std::string& text) {
    Engine::GameObject* hint = Band("Hint", parent, kPageMargin, 0.0f, 0.0f);
    // Anchored to the parent's bottom edge, the hint runs from 60 to 150 units above it and so
    // ends 20 below the pages.
    hint->GetRectTransform()->SetAnchorMax({1.0f, 0.0f});
    hint->GetRectTransform()->SetOffsetMin({kPageMargin, PagesBottom - 110.0f});
    hint->GetRectTransform()->SetOffsetMax({-kPageMargin, PagesBottom - 20.0f});
    FrameworkUi::AddLabel(hint, text, FrameworkUi::SmallSize, false, P::MutedText);
}

std::shared_ptr<Engine::Sprite> SampleSceneUi::Art(std::string_view name) {
    const std::string key = fmt::format("Sprite/Sample/{}", name);
    try {
        // Waits for the load, so the caller has the sprite at once; a failed load arrives as an
        // exception and becomes null.
        return Engine::AssetSystem::Current().LoadAssetAsync<Engine::Sprite>(key).WaitForCompletion();
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("Sample picture {} missing: {}", key, e.what()));
        return nullptr;
    }
}

// The owner must not be null: its destruction is what ends the hold on the template.
Engine::GameObject* SampleSceneUi::HeldTemplate(const std::string& key, Engine::GameObject* owner) {
    Engine::AssetHandle<Engine::GameObject> handle =
        Engine::AssetSystem::Current().LoadAssetAsync<Engine::GameObject>(key);
    std::shared_ptr<Engine::GameObject> loaded;
    try {
        loaded = handle.WaitForCompletion();
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("Sample template {} missing: {}", key, e.what()));
    }
    // The listener keeps its own copy of the handle. It is also added after a failed load, which
    // is why the handle's validity is checked before the release.
    owner->AddDestroyListener([handle] {
        const Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
        // The owner may be destroyed while the runtime shuts down or after it has gone. The checks
        // run from left to right, so the asset system is not asked for in either case.
        if (runtime && !runtime->IsTearingDown() && handle.IsValid()) Engine::AssetSystem::Current().Release(handle);
    });
    // The local shared pointer ends with this call. The caller gets a plain pointer that relies on
    // the handle kept by the listener, so it must not be used once the owner is destroyed.
    return loaded.get();
}

}  // namespace BrelFramework::Fw
