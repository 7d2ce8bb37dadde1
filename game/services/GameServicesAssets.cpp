/*
 * Builds the objects of the game services in code and registers them with the asset catalog.
 * Register adds a loader for the clip type, a file entry for each sound name and four templates,
 * which come from the small builders above it. The fade and loading screen builders serve two
 * uses: given a parent they add a child to it, given null they make a template root.
 */
#include "game/services/GameServicesAssets.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/FadeController.h"
#include "game/services/LoadingScreenView.h"
#include "game/services/RectStretchUtility.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundPlayer.h"
#include "game/services/UiColors.h"

// A name must match its file's base name exactly, as the path is built from it: SE_Coin reads
// sounds/SE_Coin.wav. Adding or removing a name means changing kSoundCount too; with too few names
// the rest of the array would be empty views, which Register would still add.
const std::string_view GameServicesAssets::SoundNames[kSoundCount] = {
    "SE_ButtonCancel", "SE_ButtonPush",     "SE_CardFlip",         "SE_CardPut",         "SE_Coin",
    "SE_DefeatEnemy",  "SE_EnemyAttack",    "SE_MergeCard",        "SE_ThrowWeapon",     "SE_Walk",
    "SE_WeaponHit",    "SE_CardSelect",     "SE_WeaponThunder_2",  "SE_WeaponThunder_4", "SE_CardDefense",
    "SE_CardJump",     "SE_CardRecover",    "SE_CardTornado",      "SE_AttackFrozen",    "SE_WeaponCut",
    "SE_WeaponCut2",   "SE_RareCardPickUp", "SE_CardPowerUpMagic", "SE_DefenseNoDamage", "SE_CardDefenseWood",
    "SE_CardEnhance",  "SE_CardRankUp",     "SE_BossWarning",      "SE_BossWin",         "SE_WeaponCutShort",
    "SE_BossDefeat",   "BGM_Field01",       "BGM_Field02",         "BGM_BossBattle",     "BGM_GameOver",
};

namespace {

using UiColors::kMuted;
using UiColors::kNight;
using UiColors::kText;

// The fade sorts above the loading screen, 1000 against 900, so it covers the loading text as well
// when both are active.
constexpr int kFadeSortingOrder = 1000;
constexpr int kLoadingSortingOrder = 900;

// A null parent selects the template form. The scaler settings make sizes in these screens count
// in units of a 1080 x 1920 portrait layout, with 0.5 midway between following the width and
// following the height.
Engine::GameObject* ScreenCanvas(const char* name, Engine::Transform* parent, int sortingOrder) {
    Engine::GameObject* root =
        parent ? Engine::GameObject::CreateUI(name, parent) : Engine::GameObject::CreateTemplate(name, true);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetMode(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetMatchWidthOrHeight(0.5f);
    return root;
}

// The image sits on a stretched child, so the root holds the canvas parts and the caller can add
// labels beside the image.
Engine::Image* FullScreenImage(Engine::GameObject* parent, Engine::Color color) {
    Engine::GameObject* go = Engine::GameObject::CreateUI("Image", parent->GetTransform());
    RectStretchUtility::StretchToParent(*go->GetRectTransform());
    auto* image = go->AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
}

// anchorY is a range, not a point: x is the lower and y the upper edge as fractions of the
// parent's height. {0.45, 0.55} therefore gives a band over the middle tenth of the screen.
Engine::Text* Label(Engine::GameObject* parent, const char* name, std::string text, float size, Engine::Color color,
                    Engine::Vector2 anchorY, Engine::TextAnchor alignment) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(name, parent->GetTransform());
    Engine::RectTransform* rect = go->GetRectTransform();
    rect->SetAnchorMin({0.0f, anchorY.x});
    rect->SetAnchorMax({1.0f, anchorY.y});
    rect->SetOffsetMin({40.0f, 0.0f});
    // The right offset is negative because it is measured from the right anchor; together with the
    // left one it leaves a margin of 40 units on both sides.
    rect->SetOffsetMax({-40.0f, 0.0f});
    auto* label = go->AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

Engine::GameObject* SoundPlayerTemplate() {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate("SoundPlayer");
    auto* source = go->AddComponent<Engine::AudioSource>();
    // Keeps a newly made player silent until something tells it to play.
    source->SetPlayOnAwake(false);
    go->AddComponent<SoundPlayer>()->SetAudioSource(source);
    return go;
}

Engine::GameObject* SoundManagerTemplate() {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate("SoundManager");
    auto* manager = go->AddComponent<SoundManager>();
    manager->SetAudioMixer(GameServicesAssets::CreateMixer());
    // The manager receives the player's catalog key, not an object, so Register has to add that
    // template too.
    manager->SetSoundPlayerTemplate(GameServicesAssets::SoundPlayerKey);
    return go;
}

}  // namespace

std::shared_ptr<Engine::AudioMixer> GameServicesAssets::CreateMixer() {
    auto mixer = std::make_shared<Engine::AudioMixer>("GameMixer", "Master");
    mixer->ExposeVolume(SoundManager::kMasterParameterName, mixer->MasterGroup());
    // The two arrays run in parallel: the group at index i gets the volume parameter at index i,
    // so both must be extended or reordered together.
    for (size_t i = 0; i < SoundManager::mixerGroupPaths.size(); ++i)
        mixer->ExposeVolume(SoundManager::mixerParameterNames[i], mixer->AddGroup(SoundManager::mixerGroupPaths[i]));
    return mixer;
}

FadeController* GameServicesAssets::BuildFade(Engine::Transform* parent) {
    Engine::GameObject* root = ScreenCanvas("Fade", parent, kFadeSortingOrder);
    // The controller's current alpha starts at 1, in step with the opaque image, so a first
    // FadeOut runs from 1 to 0.
    auto* fade = root->AddComponent<FadeController>();
    // Opaque from the start: the screen is covered until the first scene has loaded.
    fade->SetImage(FullScreenImage(root, kNight));
    return fade;
}

LoadingScreenView* GameServicesAssets::BuildLoadingScreen(Engine::Transform* parent) {
    Engine::GameObject* root = ScreenCanvas("LoadingScreen", parent, kLoadingSortingOrder);
    // The background is made before the labels so that they are drawn over it.
    FullScreenImage(root, kNight);
    Engine::Text* loading =
        Label(root, "Loading", "Loading...", 40.0f, kText, {0.45f, 0.55f}, Engine::TextAnchor::MiddleCenter);
    Engine::Text* version =
        Label(root, "AppVersion", "", 32.0f, kMuted, {0.02f, 0.06f}, Engine::TextAnchor::MiddleRight);
    auto* view = root->AddComponent<LoadingScreenView>();
    // The view uses the text kind as an index into this list, so the order here must follow
    // LoadingScreenTextKind. The version label is empty until the view's Start fills it.
    view->SetTexts({loading, version});
    // Starts hidden, and appears when the view's Show is called.
    root->SetActive(false);
    return view;
}

void GameServicesAssets::Register(Engine::AssetCatalog& catalog) {
    catalog.RegisterFileType<Engine::AudioClip>(AudioClipType, [](const std::filesystem::path& path) {
        return Engine::AudioClip::LoadFromFile(path.string());
    });
    for (std::string_view name : SoundNames)
        catalog.AddFile(std::string(name), AudioClipType, "sounds/" + std::string(name) + ".wav");
    catalog.AddTemplate(SoundPlayerKey, SoundPlayerTemplate);
    catalog.AddTemplate(SoundManagerKey, SoundManagerTemplate);
    // Passing null takes the template branch of ScreenCanvas. The catalog's function returns the
    // game object, so the component pointer is turned back into its owner.
    catalog.AddTemplate(FadeKey, [] { return BuildFade(nullptr)->GetGameObject(); });
    catalog.AddTemplate(LoadingScreenKey, [] { return BuildLoadingScreen(nullptr)->GetGameObject(); });
}
