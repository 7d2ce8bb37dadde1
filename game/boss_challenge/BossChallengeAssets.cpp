/*
 * Builds the boss challenge's screen objects in code: two banners, the boss HP gauge and the
 * challenge menu as templates, plus the takeover of the HUD's existing button. Each template is an
 * overlay canvas whose child carries the view, while the lifetime scope sits on the root and is
 * given that view as the last step. Most positions are measured from the parent's top-left corner,
 * with y growing downwards. Register hands the builders to the asset catalog; AttachHudButton
 * works on a given HUD instead and leaves a button that is already converted alone.
 */
#include "game/boss_challenge/BossChallengeAssets.h"

#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle_shared/BattleSharedAssets.h"
#include "game/battle_shared/BattleUiColors.h"
#include "game/battle_shared/HpGaugeView.h"
#include "game/battle_shared/IMainCanvasHud.h"
#include "game/boss_challenge/BannerAnimation.h"
#include "game/boss_challenge/BossChallengeButtonLifetimeScope.h"
#include "game/boss_challenge/BossChallengeButtonView.h"
#include "game/boss_challenge/BossChallengeMenuLifetimeScope.h"
#include "game/boss_challenge/BossChallengeMenuView.h"
#include "game/boss_challenge/BossDefeatedLifetimeScope.h"
#include "game/boss_challenge/BossHpGaugeLifetimeScope.h"
#include "game/boss_challenge/BossHpGaugeView.h"
#include "game/boss_challenge/BossWarningLifetimeScope.h"
#include "game/services/ButtonViewBuilder.h"
#include "game/services/UiBuildUtil.h"

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;

constexpr float W = BattleSharedAssets::kCanvasWidth;
constexpr float H = BattleSharedAssets::kCanvasHeight;

using namespace BattleUiColors;
constexpr Color kDim = Color::FromHex(0x1B2240, 0.6f);

constexpr float kPanelWidth = 960.0f;
constexpr float kPanelHeight = 1240.0f;
constexpr float kTitleBandHeight = 150.0f;
constexpr Vector2 kButtonSize{380.0f, 130.0f};

// An overlay canvas on the battle screen's reference size. Placed under the battle screen's canvas instead, it
// covers that canvas and draws in its place there.
Engine::GameObject* OverlayCanvas(const char* name, int sortingOrder) {
    Engine::GameObject* root = Engine::GameObject::CreateTemplate(name, true);
    RectTransform* rect = root->GetRectTransform();
    // Corner anchors with zero offsets make the root take its parent's full size, whatever that
    // is.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetMode(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({W, H});
    scaler->SetMatchWidthOrHeight(0.5f);
    return root;
}

// A rect of `size` centred on (x, y) measured from the top-left corner of `parent`.
RectTransform* At(const char* name, Transform* parent, float x, float y, Vector2 size) {
    // The anchor is the parent's top-left corner and the layout's y grows upwards, hence the
    // minus: a y of 232 puts the centre 232 units below the top edge.
    return UiBuildUtil::Box(name, parent, {0.0f, 1.0f}, {0.5f, 0.5f}, {x, -y}, size);
}

RectTransform* Fill(const char* name, Transform* parent) {
    return UiBuildUtil::Stretch(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f});
}

// A banner across the battle field: a band that opens from its middle line with a headline and a line under it.
template <class TView, class TScope>
Engine::GameObject* BuildBanner(const char* name, Color band, Color headlineColor, const char* headline,
                                const char* subline) {
    Engine::GameObject* root = OverlayCanvas(name, BossChallengeAssets::kBannerSortingOrder);
    // The view sits on this child, not on the root: hiding a banner deactivates the view's own
    // object, and the root with its scope must stay active.
    RectTransform* banner = Fill("Banner", root->GetTransform());
    auto* group = banner->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    // Centred on the canvas, the extra 40 units let the band run 20 units past each side, so its
    // ends stay out of sight at the reference width.
    const float width = W + 40.0f;
    RectTransform* body = At("Band", banner, W / 2.0f, 560.0f, {width, 300.0f});
    UiBuildUtil::AddImage(body, "", band);
    // Darker lines along the band's edges, then a gold rule at each edge.
    for (const float y : {26.0f, 274.0f})
        UiBuildUtil::AddImage(At("Shade", body, width / 2.0f, y, {width, 52.0f}), "", Color::FromHex(0x000000, 0.18f));
    // Each rule is 10 high and centred 3 units inside the edge, so it covers -2 to 8 at the top
    // and 292 to 302 at the bottom, overhanging the 300-high band by 2.
    for (const float y : {3.0f, 297.0f})
        UiBuildUtil::AddImage(At("Edge", body, width / 2.0f, y, {width, 10.0f}), "", kGold);
    // The text boxes fit between the two shades, which end at 52 and begin again at 248: the
    // headline takes 53 to 203 and the line under it 188 to 248. The boxes overlap by 15 units, so
    // a larger font in either can make the texts touch.
    UiBuildUtil::AddLabel(At("Headline", body, width / 2.0f, 128.0f, {W, 150.0f}), headline, 120.0f, true,
                          headlineColor);
    UiBuildUtil::AddLabel(At("Subline", body, width / 2.0f, 218.0f, {W, 60.0f}), subline, 40.0f, true, headlineColor);

    auto* view = banner->GetGameObject()->AddComponent<TView>();
    // The animation must be on the same object as the view: activating that object in Show is what
    // triggers OnEnable and so restarts the animation.
    auto* animation = banner->GetGameObject()->AddComponent<BannerAnimation>();
    animation->SetView(view);
    animation->SetGroup(group);
    // Just the band is scaled, while the group on the parent fades everything; the band's children
    // grow with it because they are placed under it.
    animation->SetBody(body);
    root->AddComponent<TScope>()->SetView(view);
    return root;
}

// A label stretched over `rect`'s share from `bottom` to `top` (0 at the bottom, 1 at the top).
Engine::Text* BandLabel(const char* name, Transform* rect, float bottom, float top, const std::string& text, float size,
                        bool bold, Color color) {
    return UiBuildUtil::AddLabel(UiBuildUtil::Stretch(name, rect, {0.0f, bottom}, {1.0f, top}), text, size, bold,
                                 color);
}

// A play button: the play text above a second, smaller line; the one that plays an ad carries the ad mark.
ButtonView* PlayButton(const char* name, Transform* panel, float x, float y, Color color, bool adMark) {
    ButtonViewStyle style;
    style.color = color;
    ButtonView* view = ButtonViewBuilder::Build(At(name, panel, x, y, kButtonSize), style);
    RectTransform* face = view->GetButton()->GetRectTransform();
    if (adMark) ButtonViewBuilder::AddAdMark(face);
    // The labels give up room on the left for the ad mark and 12 units on the right; without the
    // mark they use the whole face.
    const float left = adMark ? ButtonViewBuilder::kAdMarkRoom : 0.0f;
    RectTransform* labels =
        UiBuildUtil::Stretch("Labels", face, {0.0f, 0.0f}, {1.0f, 1.0f}, {left, 0.0f}, {adMark ? -12.0f : 0.0f, 0.0f});
    const Color ink = ButtonViewBuilder::InkFor(color);
    // The two captions share the face by height, 0.44 to 0.98 and 0.06 to 0.46, overlapping by
    // 0.02. Both start empty, so the text has to be set later through the view.
    Engine::Text* main = BandLabel("Caption", labels, 0.44f, 0.98f, "", 50.0f, true, ink);
    Engine::Text* sub = BandLabel("SubCaption", labels, 0.06f, 0.46f, "", 36.0f, false, ink);
    // The order counts: the main caption is first and the smaller line second.
    view->SetButtonTexts({main, sub});
    return view;
}

// An arrow that is its button's whole picture, so that hiding the picture hides the arrow.
ButtonView* ArrowButton(const char* name, Transform* panel, float x, float y, bool left) {
    ButtonViewStyle style;
    ButtonView* view = ButtonViewBuilder::Build(At(name, panel, x, y, {96.0f, 160.0f}), style);
    // The changes below are made after the build, so they replace the look that the default style
    // gave the face.
    Engine::Image* face = view->GetButton()->GetComponent<Engine::Image>();
    face->SetSprite(UiBuildUtil::LoadSprite("Sprite/UI/Arrow"));
    face->SetType(Engine::Image::Type::Simple);
    face->SetColor(Color::White());
    // One arrow picture serves both directions: a scale of -1 in x mirrors it for the left button.
    if (left) face->GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    return view;
}

}  // namespace

Engine::GameObject* BossChallengeAssets::BuildBossWarning() {
    return BuildBanner<BossWarningView, BossWarningLifetimeScope>("BossWarning", kDanger, kText, "WARNING",
                                                                  "A boss approaches!");
}

Engine::GameObject* BossChallengeAssets::BuildBossDefeated() {
    return BuildBanner<BossDefeatedView, BossDefeatedLifetimeScope>("BossDefeated", kGold, kNight, "VICTORY",
                                                                    "The boss is defeated!");
}

Engine::GameObject* BossChallengeAssets::BuildBossHpGauge() {
    // The gauge's parts share a 900 by 72 rect: the name plate takes x from 0 to 140, then come a
    // gap of 12 and the bar from 152 to the right end.
    Engine::GameObject* root = OverlayCanvas("BossHpGauge", kGaugeSortingOrder);
    // Along the top of the battle field, under the HUD bar and the stage title.
    RectTransform* rect = At("Gauge", root->GetTransform(), W / 2.0f, 232.0f, {900.0f, 72.0f});
    RectTransform* name = At("Name", rect, 70.0f, 36.0f, {140.0f, 72.0f});
    UiBuildUtil::AddSlicedImage(name, "Sprite/UI/Panel", kNotice);
    UiBuildUtil::AddLabel(Fill("NameText", name), "BOSS", 36.0f, true, kText);
    RectTransform* bar = UiBuildUtil::Stretch("Bar", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, {152.0f, 6.0f}, {0.0f, -6.0f});
    // The size repeats what the stretch above leaves: 900 - 152 = 748 wide and 72 - 6 - 6 = 60
    // high. Change the insets and these numbers together.
    HpGaugeView* gauge = BattleSharedAssets::BuildHpGauge(bar, 748.0f, 60.0f, false);
    // Without this, SetGauge would make the gauge invisible at a ratio of 1, that is, for a boss
    // that has not been hurt yet.
    gauge->SetAlwaysVisible(true);

    auto* view = rect->GetGameObject()->AddComponent<BossHpGaugeView>();
    view->SetGaugeView(gauge);
    std::vector<Engine::Ref<Engine::Text>> texts;
    // Takes the first text found and stops, so the view gets one text, or an empty list if the
    // gauge has none.
    for (Engine::Text* text : gauge->GetGameObject()->GetComponentsInChildren<Engine::Text>(true)) {
        texts.emplace_back(text);
        break;
    }
    view->SetTexts(std::move(texts));
    root->AddComponent<BossHpGaugeLifetimeScope>()->SetView(view);
    return root;
}

Engine::GameObject* BossChallengeAssets::BuildBossChallengeMenu() {
    Engine::GameObject* root = OverlayCanvas("BossChallengeMenu", kMenuSortingOrder);
    // The view goes on this child, so the window can be switched off while the root and its scope
    // stay active.
    RectTransform* window = Fill("Window", root->GetTransform());
    // The dim takes every touch: the battle behind stays untouchable while the window is open.
    UiBuildUtil::AddImage(Fill("Dim", window), "", kDim)->SetRaycastTarget(true);
    RectTransform* panel =
        UiBuildUtil::Box("Panel", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kPanelWidth, kPanelHeight});
    // The panel takes touches as well, so a tap between its buttons ends here.
    UiBuildUtil::AddSlicedImage(panel, "Sprite/UI/Panel", kPanel)->SetRaycastTarget(true);
    // Horizontal centre of the panel, 480; the coordinates below are relative to the panel, not to
    // the screen.
    const float cx = kPanelWidth / 2.0f;

    RectTransform* band = At("TitleBand", panel, cx, kTitleBandHeight / 2.0f, {kPanelWidth, kTitleBandHeight});
    UiBuildUtil::AddSlicedImage(band, "Sprite/UI/Panel", kNight);
    Engine::Text* title = UiBuildUtil::AddLabel(Fill("Title", band), "Boss Challenge", 64.0f, true, kText);
    // Centred on the title band's lower edge, the line covers y from 147 to 153 and stops 24 units
    // short of the panel on both sides.
    UiBuildUtil::AddImage(At("Accent", panel, cx, kTitleBandHeight, {kPanelWidth - 48.0f, 6.0f}), "", kGold);

    Engine::Text* level =
        UiBuildUtil::AddLabel(At("Level", panel, cx, 235.0f, {600.0f, 80.0f}), "", 60.0f, true, kGold);

    // The portrait, its locked overlay (the boss as a shadow under a dim) and the loading gear.
    RectTransform* frame = At("Portrait", panel, cx, 560.0f, {540.0f, 500.0f});
    // The frame covers y from 310 to 810 in the panel, and (270, 250) is its middle, where the
    // icon, the shadow and the gear are all centred.
    UiBuildUtil::AddSlicedImage(frame, "Sprite/UI/Panel", kNight);
    Engine::Image* icon = UiBuildUtil::AddImage(At("BossIcon", frame, 270.0f, 250.0f, {420.0f, 420.0f}), "");
    // Same place and size as the icon, so the dark shape lines up with the portrait when the view
    // switches between them.
    Engine::Image* shadow = UiBuildUtil::AddImage(At("BossIconNotFound", frame, 270.0f, 250.0f, {420.0f, 420.0f}), "",
                                                  Color::FromHex(0x0B0F1E, 0.92f));
    // The locked label is a child of the mask, so switching the mask's object also switches the
    // label; the gear is a child of the frame and is controlled separately.
    RectTransform* mask = UiBuildUtil::Stretch("NotFoundMask", frame, {0, 0}, {1, 1});
    UiBuildUtil::AddSlicedImage(mask, "Sprite/UI/Panel", Color::FromHex(0x1B2240, 0.45f));
    UiBuildUtil::AddLabel(At("Lock", mask, 270.0f, 450.0f, {500.0f, 70.0f}), "Locked", 44.0f, true, kText);
    RectTransform* loading = At("Loading", frame, 270.0f, 250.0f, {120.0f, 120.0f});
    UiBuildUtil::AddImage(loading, "Sprite/UI/Gear", kMuted);

    // The arrows share the portrait's centre line at y 560. They are 96 wide, so the left one
    // covers x from 47 to 143 and stays clear of the frame, which begins at 210.
    ButtonView* left = ArrowButton("LeftArrow", panel, 95.0f, 560.0f, true);
    ButtonView* right = ArrowButton("RightArrow", panel, kPanelWidth - 95.0f, 560.0f, false);

    // Reward, keys held and the time to the next key.
    RectTransform* rewardRow = At("RewardRow", panel, cx, 880.0f, {700.0f, 90.0f});
    UiBuildUtil::AddSlicedImage(rewardRow, "Sprite/UI/Panel", kPanelLight);
    UiBuildUtil::AddLabel(At("RewardLabel", rewardRow, 190.0f, 45.0f, {300.0f, 80.0f}), "Reward", 40.0f, false, kText);
    Engine::Text* reward =
        UiBuildUtil::AddLabel(At("Reward", rewardRow, 490.0f, 45.0f, {360.0f, 80.0f}), "", 48.0f, true, kGold);
    // The rows are stacked with gaps of 15 units: the reward row ends at 925, this one covers 940
    // to 1030, and the buttons begin at 1070.
    RectTransform* keyRow = At("KeyRow", panel, cx, 985.0f, {700.0f, 90.0f});
    UiBuildUtil::AddImage(At("KeyIcon", keyRow, 60.0f, 45.0f, {76.0f, 76.0f}), "Sprite/UI/IconBossChallenge");
    Engine::Text* ownKey =
        UiBuildUtil::AddLabel(At("OwnKey", keyRow, 200.0f, 45.0f, {200.0f, 80.0f}), "", 48.0f, true, kText);
    Engine::Text* recovery =
        UiBuildUtil::AddLabel(At("RecoveryTime", keyRow, 500.0f, 45.0f, {400.0f, 80.0f}), "", 36.0f, false, kMuted);

    // Measured up from the panel's bottom with a margin of 40: 1240 - 40 - 65 = 1135 for the
    // centre of the button row.
    const float rowY = kPanelHeight - 40.0f - kButtonSize.y / 2.0f;
    ButtonViewStyle closeStyle;
    closeStyle.color = kPanelLight;
    closeStyle.caption = " ";
    closeStyle.isDeny = true;
    ButtonView* close = ButtonViewBuilder::Build(At("Close", panel, 250.0f, rowY, kButtonSize), closeStyle);
    ButtonViewBuilder::AnswerBackKey(close);
    // Both play buttons sit at the same spot, x 710, so just one of them can usefully be visible
    // at a time. The close button ends at x 440 and these begin at 520.
    ButtonView* adPlay = PlayButton("AdPlay", panel, kPanelWidth - 250.0f, rowY, kGold, true);
    ButtonView* play = PlayButton("Play", panel, kPanelWidth - 250.0f, rowY, kHeal, false);

    auto* view = window->GetGameObject()->AddComponent<BossChallengeMenuView>();
    // The values in these two calls carry no names, so their order alone tells the view which is
    // which; a new button or text has to be added here and in the view together.
    view->SetButtons({left, right, adPlay, play, close});
    view->SetTexts({title, level, reward, ownKey, recovery});
    view->SetBossIcon(icon);
    view->SetBossIconForNotFound(shadow);
    view->SetNotFoundMask(mask->GetGameObject());
    view->SetLoadingIcon(loading->GetGameObject());
    root->AddComponent<BossChallengeMenuLifetimeScope>()->SetView(view);
    return root;
}

void BossChallengeAssets::AttachHudButton(IMainCanvasHud& canvas) {
    ButtonView* old = canvas.BossChallengeButtonView();
    // Nothing to do without a button, and a button already of the new type is left as it is, so
    // calling this again adds no second badge or scope.
    if (!old || dynamic_cast<BossChallengeButtonView*>(old)) return;
    // Fetched before the old view is destroyed further down, because the object outlives that
    // component and is needed afterwards.
    Engine::GameObject* object = old->GetGameObject();
    auto* rect = object->GetComponent<RectTransform>();
    auto* view = ButtonViewBuilder::TakeOver<BossChallengeButtonView>(*old);
    // The badge sits on the button's upper right corner, over the disable mask.
    RectTransform* badge =
        UiBuildUtil::Box("Notice", rect, {1.0f, 1.0f}, {0.5f, 0.5f}, {-14.0f, -14.0f}, {52.0f, 52.0f});
    // The badge's centre lies 14 units in from the corner on both axes, so with a size of 52 it
    // sticks out 12 units past the corner.
    UiBuildUtil::AddSlicedImage(badge, "Sprite/UI/Button", kNotice);
    UiBuildUtil::AddLabel(Fill("Mark", badge), "!", 40.0f, true, kText);
    // Starts hidden; the view is given the object so that it can switch the notice on.
    badge->GetGameObject()->SetActive(false);
    view->SetNoticeObject(badge->GetGameObject());
    // The setter takes all four buttons at once, so the other three are read back and passed
    // through. This comes before the old view is destroyed, so that the canvas is not left
    // pointing at a dead component.
    canvas.SetMenuButtons(canvas.LevelUpMenuButtonView(), canvas.CardBookButtonView(), view, canvas.ConfigButtonView());
    // Destroys the old view component, not its game object, which goes on carrying the button.
    Engine::Object::DestroyImmediate(old);
    // The scope comes last, when the view has its notice object and the canvas already knows the
    // new view.
    object->AddComponent<BossChallengeButtonLifetimeScope>()->SetView(view);
}

void BossChallengeAssets::Register(Engine::AssetCatalog& catalog) {
    // The builder functions are passed without being called, so registering builds no objects
    // here.
    catalog.AddTemplate(BossWarningKey, BuildBossWarning);
    catalog.AddTemplate(BossDefeatedKey, BuildBossDefeated);
    catalog.AddTemplate(BossHpGaugeKey, BuildBossHpGauge);
    catalog.AddTemplate(BossChallengeMenuKey, BuildBossChallengeMenu);
}
