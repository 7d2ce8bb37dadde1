/*
 * Builds in code the templates of the merge list and of a single merge card, and the tutorial
 * popup that lies over the list. The list and the tutorial follow one pattern: a popup panel is
 * filled with parts, a view on the popup's root receives them, and a lifetime scope on the object
 * above receives the view. Because the scope sits higher, hiding the view leaves it active. A
 * merge card has no scope here, since MergeCardFactory opens one for each copy it makes. Captions
 * are left blank or empty at this stage.
 */
#include "game/cards/MergeCardListAssets.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticle.h"
#include "game/battle_shared/BattleUiColors.h"
#include "game/cards/CardListAssets.h"
#include "game/cards/CardsAssets.h"
#include "game/cards/MergeCardListLifetimeScope.h"
#include "game/cards/MergeCardListView.h"
#include "game/cards/MergeCardView.h"
#include "game/cards/MergeTutorialLifetimeScope.h"
#include "game/cards/MergeTutorialView.h"
#include "game/cards/SortButtonView.h"
#include "game/cards/ToggleView.h"
#include "game/master/CardPalette.h"
#include "game/services/ButtonView.h"
#include "game/services/ButtonViewBuilder.h"
#include "game/services/DragObject.h"
#include "game/services/ParticleController.h"
#include "game/services/PopupPanelBuilder.h"
#include "game/services/UiBuildUtil.h"

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;
using namespace BattleUiColors;

constexpr float kPanelHeight = 1500.0f;
// Distance of the sort button and the toggle below the body's top; it has to stay above kWellTop,
// where the card well begins.
constexpr float kToolRowY = 64.0f;
constexpr float kWellTop = 120.0f;
// Leaves room for the OK button, whose lower edge is 36 above the body's bottom. A taller button
// or a higher place needs a larger value here, or the well runs under it.
constexpr float kWellBottom = 190.0f;
constexpr float kWellMargin = 30.0f;
constexpr float kViewportInset = 6.0f;
// Four cells and three gaps fill the viewport's width.
constexpr Vector2 kMergeSpacing{16.0f, 20.0f};
// Black at 55 percent, so a card that cannot be used is darkened but still readable.
constexpr Color kMergeDim{0.0f, 0.0f, 0.0f, 0.55f};
// Fully transparent: an image in this colour shows nothing but can still receive touches.
constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr const char* kSparkSprite = "Sprite/Effect/HitSpark";

Engine::RectTransform* FullScreen(const char* name, Transform* parent) {
    return UiBuildUtil::Stretch(name, parent, {0, 0}, {1, 1});
}

// A particle system that draws in its canvas; stopped until played when `playOnAwake` is off.
Engine::ParticleSystem* AddParticles(RectTransform* rect, bool playOnAwake) {
    Engine::GameObject* go = rect->GetGameObject();
    go->AddComponent<Engine::UIParticle>();
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    ps->Main().PlayOnAwake = playOnAwake;
    ps->Renderer().Sprite = UiBuildUtil::LoadSprite(kSparkSprite);
    return ps;
}

// Gold sparks drifting up over the card for as long as it has a partner.
ParticleController* BuildMergeableParticle(Transform* parent) {
    // The box has no size; it merely marks the card's centre, from which the emitter's radius is
    // measured.
    RectTransform* rect = UiBuildUtil::Box("MergeableParticle", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
    Engine::ParticleSystem* ps = AddParticles(rect, false);
    auto& main = ps->Main();
    main.Loop = true;
    main.Duration = 1.0f;
    main.StartLifetime = {0.6f, 1.0f};
    main.StartSpeed = {10.0f, 40.0f};
    main.StartSize = {12.0f, 22.0f};
    main.StartColor = kGold;
    // Negative gravity pulls upward, which makes the slow sparks drift up instead of falling.
    main.GravityModifier = -4.0f;
    // Nine sparks a second, living 0.6 to 1 second, keep about seven in view at a time.
    ps->Emission().RateOverTime = 9.0f;
    ps->Shape().Radius = 110.0f;
    ps->ColorOverLifetime().Enabled = true;
    // White keys leave the gold start colour as it is and vary the alpha alone: a spark that lives
    // one second fades in over 0.2 seconds and out over the last 0.3.
    ps->ColorOverLifetime().Color.keys = {
        {0.0f, Color{1, 1, 1, 0}}, {0.2f, Color::White()}, {0.7f, Color::White()}, {1.0f, Color{1, 1, 1, 0}}};
    auto* controller = rect->GetGameObject()->AddComponent<ParticleController>();
    controller->Reset();
    return controller;
}

// The burst on the card a merge has just made.
ParticleController* BuildMergeParticle(Transform* parent) {
    RectTransform* rect = UiBuildUtil::Box("MergeParticle", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
    Engine::ParticleSystem* ps = AddParticles(rect, false);
    auto& main = ps->Main();
    main.Duration = 0.6f;
    main.Loop = false;
    main.StartLifetime = {0.4f, 0.7f};
    main.StartSpeed = {300.0f, 650.0f};
    main.StartSize = {20.0f, 36.0f};
    main.StartColor = kGold;
    // No steady stream: the 32 sparks come in one burst at time 0, and with looping off they are
    // not repeated.
    ps->Emission().RateOverTime = 0.0f;
    ps->Emission().Bursts = {{0.0f, 32}};
    ps->Shape().Radius = 40.0f;
    ps->SizeOverLifetime().Enabled = true;
    // Sparks shrink to 30 percent over their life, so one that starts at 36 ends near 11.
    ps->SizeOverLifetime().Size.keys = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    auto* controller = rect->GetGameObject()->AddComponent<ParticleController>();
    controller->Reset();
    return controller;
}

// A ring of white stars rising off the merged card; it plays each time it is activated.
Engine::GameObject* BuildLevelUpObject(Transform* parent) {
    RectTransform* rect = UiBuildUtil::Box("CardLevelUp", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
    // Unlike the two effects above, this one plays on awake and has no ParticleController, so
    // switching its object on is the way to start it.
    Engine::ParticleSystem* ps = AddParticles(rect, true);
    auto& main = ps->Main();
    main.Duration = 0.8f;
    main.Loop = false;
    main.StartLifetime = {0.6f, 0.9f};
    main.StartSpeed = {80.0f, 160.0f};
    main.StartSize = {26.0f, 40.0f};
    main.StartColor = kText;
    main.GravityModifier = -30.0f;
    ps->Emission().RateOverTime = 0.0f;
    // Fourteen stars at once and ten more after 0.15 seconds; with lifetimes up to 0.9 the last is
    // gone about 1.05 seconds after the start.
    ps->Emission().Bursts = {{0.0f, 14}, {0.15f, 10}};
    ps->Shape().Radius = 100.0f;
    ps->ColorOverLifetime().Enabled = true;
    ps->ColorOverLifetime().Color.keys = {{0.0f, Color::White()}, {0.6f, Color::White()}, {1.0f, Color{1, 1, 1, 0}}};
    // Built switched off, otherwise the stars would play as soon as a new card appears.
    rect->GetGameObject()->SetActive(false);
    return rect->GetGameObject();
}

// A small card picture for the tutorial: the card's frame in its level colour, its art and its level.
void TutorialCard(Transform* parent, float x, int level) {
    // `x` is measured from the middle of the parent to the middle of the card. The parts are added
    // from back to front: frame, light window, art, then the level text.
    RectTransform* card = UiBuildUtil::Box("Card", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, {150.0f, 200.0f});
    UiBuildUtil::AddImage(card, CardsAssets::CardFrameSprite, CardPalette::GetLevelColor(level));
    UiBuildUtil::AddImage(UiBuildUtil::Box("Window", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 14}, {122, 112}), "",
                          Color::FromHex(0xF4F1E8, 0.85f));
    UiBuildUtil::AddImage(UiBuildUtil::Box("Art", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 14}, {104, 104}), "Card/Sword");
    UiBuildUtil::AddLabel(UiBuildUtil::Box("Level", card, {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 34}, {140, 48}),
                          "Lv " + std::to_string(level), 36.0f, true, kNight);
}

}  // namespace

// Passes the builder functions themselves, under the keys by which the list and card templates are
// requested; MergeCardFactory loads its template by MergeCardKey.
void MergeCardListAssets::Register(Engine::AssetCatalog& catalog) {
    catalog.AddTemplate(MergeCardListKey, BuildMergeCardList);
    catalog.AddTemplate(MergeCardKey, BuildMergeCard);
}

Engine::GameObject* MergeCardListAssets::BuildMergeCardList() {
    Engine::GameObject* root = CardListAssets::BuildListRoot("MergeCardList");

    // The view hides its own object: it sits below the root, which keeps the list's scope awake.
    PopupPanel popup = PopupPanelBuilder::Build("Popup", root->GetTransform(), kPanelHeight);
    Transform* body = popup.body;
    const float width = PopupPanelBuilder::kPanelWidth;
    // The sort button sits 80 from the left and the toggle 100 from the right edge of the panel's
    // width, on the same row.
    SortButtonView* sortButton = CardListAssets::BuildSortButton(body, 80.0f, kToolRowY);
    ToggleView* toggle = CardListAssets::BuildToggle(body, width - 100.0f, kToolRowY);

    // The cards scroll inside a well between the tool row and the OK button.
    const CardListAssets::CardGrid grid = CardListAssets::BuildCardGrid(body, {.offsetMin = {kWellMargin, kWellBottom},
                                                                               .offsetMax = {-kWellMargin, -kWellTop},
                                                                               .wellColor = kNight,
                                                                               .viewportInset = kViewportInset,
                                                                               .spacing = kMergeSpacing,
                                                                               .padding = {0, 0, 24, 24}});

    ButtonViewStyle okStyle;
    okStyle.color = kGold;
    // Blank for now, but it gives the button a caption whose text component is looked up below.
    okStyle.caption = " ";
    ButtonView* ok = ButtonViewBuilder::Build(UiBuildUtil::Box("CloseButton", body, {0.5f, 0.0f}, {0.5f, 0.0f},
                                                               {0.0f, 36.0f}, PopupPanelBuilder::kButtonSize),
                                              okStyle);
    // The `true` extends the search to inactive children. The result can be null, so the colour is
    // set only when a caption was found.
    Engine::Text* caption = ok->GetGameObject()->GetComponentInChildren<Engine::Text>(true);
    if (caption) caption->SetColor(kNight);

    auto* view = popup.root->AddComponent<MergeCardListView>();
    view->SetCloseButton(ok);
    // The grid's content, not the well around it, is where the cards belong: this is the part that
    // scrolls and lays them out.
    view->SetCardRoot(grid.content);
    // The window is the object directly above the panel, so it includes whatever else the popup
    // builder placed beside the panel there.
    view->SetWindowObject(popup.panel->Parent()->GetGameObject());
    // The list is positional: title first, then the button's caption. A missing caption still
    // takes its place as a null entry.
    view->SetTexts({popup.title, caption});
    // The scope goes on the root, together with the three views its registrations need; set them
    // here, before the scope is configured.
    auto* scope = root->AddComponent<MergeCardListLifetimeScope>();
    scope->SetMergeCardListView(view);
    scope->SetSortButtonView(sortButton);
    scope->SetToggleView(toggle);

    // Drawn over the list.
    BuildMergeTutorial(root->GetTransform());
    return root;
}

Engine::GameObject* MergeCardListAssets::BuildMergeCard() {
    Engine::GameObject* root = Engine::GameObject::CreateTemplate("MergeCard", true);
    RectTransform* rect = root->GetRectTransform();
    // Takes the cell size from CardListAssets, so the card and the grid of the list agree; the
    // collider below uses the same two numbers.
    rect->SetSizeDelta({CardListAssets::kCellWidth, CardListAssets::kCellHeight});

    // The draggable part leaves the cell while it is dragged; the cell keeps the card's place in the grid.
    RectTransform* card = UiBuildUtil::Stretch("Card", rect, {0, 0}, {1, 1});
    // The invisible image gives the whole cell area a touch target, so a drag can begin anywhere
    // on the card and not just on its drawn parts.
    UiBuildUtil::AddImage(card, "", kClear)->SetRaycastTarget(true);
    card->GetGameObject()->AddComponent<Engine::BoxCollider2D>()->SetSize(
        {CardListAssets::kCellWidth, CardListAssets::kCellHeight});
    auto* drag = card->GetGameObject()->AddComponent<DragObject>();
    drag->Reset();
    // An empty holder for the card's face. It is created before the mask and the effects, so as an
    // earlier sibling it is drawn beneath them.
    RectTransform* cardRoot = UiBuildUtil::Stretch("CardRoot", card, {0, 0}, {1, 1});
    // Inset by 4 on every side, so the dimming stays within the card's outline.
    Engine::Image* mask = UiBuildUtil::AddSlicedImage(
        UiBuildUtil::Stretch("DisableMask", card, {0, 0}, {1, 1}, {4, 4}, {-4, -4}), "Sprite/UI/Panel", kMergeDim);
    // Off at first: a new card looks usable until its view turns the mask on.
    mask->SetEnabled(false);
    // The effects hang from the draggable part and not from the cell, so they travel with the card
    // while it is dragged.
    ParticleController* mergeable = BuildMergeableParticle(card);
    ParticleController* merge = BuildMergeParticle(card);
    Engine::GameObject* levelUp = BuildLevelUpObject(card);

    // The view sits on the cell's root, which is what MergeCardFactory looks for on the template;
    // without it, card creation throws.
    auto* view = root->AddComponent<MergeCardView>();
    view->SetDragObject(drag);
    view->SetDisableMask(mask);
    view->SetCardRootTransform(cardRoot);
    view->SetMergeParticle(merge);
    view->SetMergeableParticle(mergeable);
    view->SetCardLevelUpObject(levelUp);
    return root;
}

// Builds the tutorial as a child of `parent` and returns its scope. The holder carries the scope
// and the popup's root carries the view, so the view's object can be switched off on its own.
MergeTutorialLifetimeScope* MergeCardListAssets::BuildMergeTutorial(Transform* parent) {
    RectTransform* holder = FullScreen("MergeTutorial", parent);
    PopupPanel popup = PopupPanelBuilder::Build("Popup", holder, 860.0f);
    Transform* body = popup.body;

    // Two equal cards, and the card of the next level they become.
    RectTransform* picture =
        UiBuildUtil::Box("Picture", body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {860.0f, 220.0f});
    // Cards are 150 wide, so centres at -300 and -70 leave a gap from -225 to -145, which the
    // 80-wide plus fills exactly. The arrow, centred on 85, lies between the second card's edge at
    // 5 and the result's edge at 175.
    TutorialCard(picture, -300.0f, 1);
    UiBuildUtil::AddLabel(UiBuildUtil::Box("Plus", picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {-185, 0}, {80, 80}), "+",
                          72.0f, true, kText);
    TutorialCard(picture, -70.0f, 1);
    RectTransform* arrow = UiBuildUtil::Box("Arrow", picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {85, 0}, {60, 100});
    UiBuildUtil::AddImage(arrow, "Sprite/UI/Arrow", kGold);
    TutorialCard(picture, 250.0f, 2);

    // Starts 290 below the body's top, 30 under the picture, which spans 40 to 260.
    RectTransform* textRect =
        UiBuildUtil::Box("Explanation", body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -290.0f}, {820.0f, 190.0f});
    Engine::Text* explanation = UiBuildUtil::AddLabel(textRect, "", 40.0f, false, kText);
    // Wrapping keeps a long sentence inside the 820 units of the box; without it the text would
    // run out past the sides.
    explanation->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);

    ButtonViewStyle okStyle;
    okStyle.color = kGold;
    okStyle.caption = " ";
    ButtonView* ok = ButtonViewBuilder::Build(
        UiBuildUtil::Box("OkButton", body, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, PopupPanelBuilder::kButtonSize),
        okStyle);
    // Dark text for contrast with the gold button, as on the list's own OK button.
    if (Engine::Text* caption = ok->GetGameObject()->GetComponentInChildren<Engine::Text>(true))
        caption->SetColor(kNight);

    auto* view = popup.root->AddComponent<MergeTutorialView>();
    view->SetOkButton(ok);
    // Positional again: title first, then the explanation, which is empty until its text is set.
    view->SetTexts({popup.title, explanation});
    auto* scope = holder->GetGameObject()->AddComponent<MergeTutorialLifetimeScope>();
    scope->SetMergeTutorialView(view);
    return scope;
}
