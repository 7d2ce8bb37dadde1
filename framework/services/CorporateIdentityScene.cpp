/*
 * Builds the logo splash in code: a camera, a canvas with background, logo and cover, a
 * synthesized jingle, and the components that run them. The emblem, wordmark and rule are created
 * in the pose where the clip from LogoAnimation begins, and the clip addresses them by object
 * name, so names and starting values here and there must change together. Build finishes by
 * handing the camera, cover and logo to CIPlayer, and CIPlayer to the controller that decides what
 * comes after it.
 */
#include "framework/services/CorporateIdentityScene.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/services/BootPresentationAssets.h"
#include "framework/services/CIPlayer.h"
#include "framework/services/CorporateIdentityController.h"
#include "framework/services/FrameworkUi.h"

namespace BrelFramework::Fw {

namespace {

using Engine::AnimatedProperty;
using P = FrameworkUi::Palette;
constexpr const char* kEmblemKey = "Sprite/Logo/Tamsk";
// Above the banner strip at 1050 and below the user agreement at 1200, so the splash hides the one
// and the other can open over it.
constexpr int kLogoSortingOrder = 1100;

// A rising major arpeggio with a soft ring: the maker's jingle, made here rather than shipped as a file.
std::shared_ptr<Engine::AudioClip> Jingle() {
    constexpr int kRate = 22050;
    constexpr float kLength = 1.5f;
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.50f};
    // 22050 * 1.5 = 33075 samples in a single channel.
    std::vector<int16_t> samples(static_cast<size_t>(kRate * kLength));
    constexpr float kTwoPi = 6.2831853f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0.0f;
        for (int n = 0; n < 4; ++n) {
            // Notes enter 0.1 s apart and overlap: the fourth starts at 0.3 s while the first
            // three are still fading.
            const float start = 0.1f * n;
            if (t < start) continue;
            const float u = t - start;
            // The 10 ms rise avoids a click at the start of a note. The last note decays more
            // slowly and so rings out: after 0.5 s it keeps exp(-1.25), about 0.29, where the
            // others keep about 0.05.
            const float envelope = std::min(u / 0.01f, 1.0f) * std::exp(-u * (n == 3 ? 2.5f : 6.0f));
            v += envelope * (std::sin(kTwoPi * notes[n] * u) + 0.25f * std::sin(2.0f * kTwoPi * notes[n] * u));
        }
        // Each note with its overtone stays within 1.25, so four could reach at most 4 * 1.25 *
        // 0.22 = 1.1; the clamp keeps the result inside 16 bits.
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(v * 0.22f, -1.0f, 1.0f) * 32767.0f));
    }
    return Engine::AudioClip::Create("CorporateIdentityJingle", std::move(samples), 1, kRate);
}

// Setter for the wordmark's alpha curve; an object without a graphic is left as it is.
void SetAlpha(Engine::GameObject& go, float alpha) {
    if (auto* graphic = go.GetComponent<Engine::Graphic>()) graphic->SetAlpha(alpha);
}

// The emblem turns in and settles, then the name rises and the rule draws itself.
std::shared_ptr<Engine::AnimatorController> LogoAnimation() {
    // CIPlayer runs this at a fifth of the speed for its first 0.5 s, which uses up about 0.1 s of
    // the clip. The remaining 1.1 s play at full speed and finish near 1.6 s, well before the
    // fade-out at 2.62 s.
    auto clip = std::make_shared<Engine::AnimationClip>("CorporateIdentity", 1.2f);
    // Overshoots to 1.06 and settles at 1; the rotation below swings past upright to 4 degrees at
    // the same key, so both come to rest together at 0.6 s.
    const std::vector<Engine::Keyframe> emblemScale{{0.0f, 0.55f}, {0.45f, 1.06f}, {0.6f, 1.0f}};
    clip->SetCurve("Emblem", AnimatedProperty::LocalScaleX, emblemScale)
        .SetCurve("Emblem", AnimatedProperty::LocalScaleY, emblemScale)
        .SetCurve("Emblem", AnimatedProperty::LocalEulerZ, {{0.0f, -60.0f}, {0.45f, 4.0f}, {0.6f, 0.0f}})
        .SetCurve("Wordmark", {{0.45f, 0.0f}, {0.9f, 1.0f}}, SetAlpha)
        .SetCurve("Wordmark", AnimatedProperty::AnchoredPositionY, {{0.45f, -250.0f}, {0.9f, -200.0f}})
        .SetCurve("Rule", AnimatedProperty::LocalScaleX, {{0.7f, 0.0f}, {1.1f, 1.0f}});
    auto controller = std::make_shared<Engine::AnimatorController>("CorporateIdentity");
    controller->AddState("Logo", clip);
    return controller;
}

// The maker's emblem from the art, or, where the art is not there, the same colours in simple shapes.
std::shared_ptr<Engine::Sprite> EmblemArt() {
    Engine::AssetSystem& assets = Engine::AssetSystem::Current();
    // Absent art is an expected case and is not logged, while a load that throws is. Both give
    // null, which makes Emblem draw its shapes.
    if (!assets.Catalog().Contains(kEmblemKey)) return nullptr;
    Engine::AssetHandle<Engine::Sprite> handle = assets.LoadAssetAsync<Engine::Sprite>(kEmblemKey);
    std::shared_ptr<Engine::Sprite> sprite;
    try {
        // Waits for the load to finish, because the scene is built in one go and the caller needs
        // the sprite at once.
        sprite = handle.WaitForCompletion();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("The logo emblem cannot be loaded: ") + e.what());
    }
    // Reached after a failed load too, so the handle is released either way; the shared pointer
    // keeps the sprite object alive for the image.
    assets.Release(handle);
    return sprite;
}

Engine::GameObject* Emblem(Engine::Transform* parent) {
    Engine::GameObject* emblem = FrameworkUi::Node("Emblem", parent, Engine::Vector2::Half(), {0, 150}, {440, 440});
    // Scale 0.55 and -60 degrees match the clip's first keys, so the emblem does not jump when the
    // animation takes over.
    emblem->GetTransform()->SetLocalScale({0.55f, 0.55f, 1.0f});
    emblem->GetTransform()->SetLocalEulerAngles({0, 0, -60});
    if (std::shared_ptr<Engine::Sprite> art = EmblemArt()) {
        FrameworkUi::AddImage(emblem, std::move(art))->SetRaycastTarget(false);
        return emblem;
    }
    Engine::GameObject* outer =
        FrameworkUi::Node("Outer", emblem->GetTransform(), Engine::Vector2::Half(), {}, {280, 280});
    FrameworkUi::AddImage(outer, FrameworkUi::RoundedRect({280, 280}, 44, 44, P::Gold, 8, P::Outline));
    // Turned by 45 degrees, the square becomes a diamond at most 280 * 1.414, about 396, across,
    // which still fits the 440 of the emblem's node.
    outer->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    Engine::GameObject* inner =
        FrameworkUi::Node("Inner", emblem->GetTransform(), Engine::Vector2::Half(), {}, {164, 164});
    FrameworkUi::AddImage(inner, FrameworkUi::RoundedRect({164, 164}, 28, 28, P::Night, 6, P::Outline));
    inner->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    Engine::GameObject* core = FrameworkUi::Node("Core", emblem->GetTransform(), Engine::Vector2::Half(), {}, {88, 88});
    FrameworkUi::AddImage(core, FrameworkUi::Circle(88, P::Teal));
    return emblem;
}

}  // namespace

void CorporateIdentityScene::Build(Engine::Scene&) {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("CICamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    // CIPlayer fits the view to the screen through the field of view, which has an effect only in
    // a perspective camera.
    camera->SetOrthographic(false);

    Engine::GameObject* root = Engine::GameObject::CreateUI("CorporateIdentity");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    // In front of everything the game puts up while it starts (its opaque scene fade among them): the splash
    // stays on top until the start-up scene replaces it.
    canvas->SetSortingOrder(kLogoSortingOrder);
    root->AddComponent<Engine::CanvasScaler>();
    Engine::Transform* rootTransform = root->GetTransform();

    FrameworkUi::AddImage(FrameworkUi::Fill("Background", rootTransform), nullptr, P::Night)->SetRaycastTarget(false);

    Engine::GameObject* logo = FrameworkUi::Node("Logo", rootTransform, Engine::Vector2::Half(), {0, 60}, {1080, 1000});
    Emblem(logo->GetTransform());
    // The y of -250 is the first key of the wordmark's rise, which ends at -200. Its alpha starts
    // at 0 for the same reason.
    Engine::GameObject* wordmark =
        FrameworkUi::Node("Wordmark", logo->GetTransform(), Engine::Vector2::Half(), {0, -250}, {900, 200});
    // The name is set in type, never drawn into the art.
    FrameworkUi::AddLabel(wordmark, "Tamsk", 150, true, P::Text)->SetAlpha(0.0f);
    Engine::GameObject* rule =
        FrameworkUi::Node("Rule", logo->GetTransform(), Engine::Vector2::Half(), {0, -330}, {260, 12});
    FrameworkUi::AddImage(rule, FrameworkUi::RoundedRect({260, 12}, 6, 6, P::Gold))->SetRaycastTarget(false);
    // Zero width hides the rule until its curve stretches it between 0.7 and 1.1 s of the clip.
    rule->GetTransform()->SetLocalScale({0.0f, 1.0f, 1.0f});
    logo->AddComponent<Engine::Animator>()->SetController(LogoAnimation());

    // The cover the logo fades in from and out to; it also keeps taps off whatever lies below.
    Engine::GameObject* fade = FrameworkUi::Fill("Fade", rootTransform);
    FrameworkUi::AddImage(fade, nullptr, P::Night);

    auto* source = root->AddComponent<Engine::AudioSource>();
    // CIPlayer starts the jingle itself at 0.52 s, just after the cover has cleared; playing on
    // awake would sound it too early.
    source->SetPlayOnAwake(false);
    source->SetClip(Jingle());
    auto* player = root->AddComponent<Tamsk::CorporateIdentity::CIPlayer>();
    player->CameraObject = cameraObject;
    player->fadeObject = fade;
    player->animationObject = logo;
    auto* controller = root->AddComponent<CorporateIdentityController>();
    controller->_ciPlayer = player;
    // The same constant names the scene in the asset catalogue, so the controller's check for a
    // known scene looks for the registered key.
    controller->_userAgreementScene = BootPresentationAssets::UserAgreementScene;
}

}  // namespace BrelFramework::Fw
