#pragma once

#include <memory>
#include <string_view>

namespace Engine {
class AssetCatalog;
class AudioMixer;
class Transform;
}  // namespace Engine

class FadeController;
class LoadingScreenView;

// The asset keys of the game services: the sound manager and its player, the fade and the loading screen, and
// every sound clip (under its own name, from sounds/<name>.wav).
struct GameServicesAssets {
    static constexpr const char* SoundManagerKey = "Managers/SoundManager";
    static constexpr const char* SoundPlayerKey = "Sound/SoundPlayer";
    static constexpr const char* FadeKey = "UI/Fade";
    static constexpr const char* LoadingScreenKey = "UI/LoadingScreen";
    static constexpr const char* AudioClipType = "AudioClip";
    static constexpr int kSoundCount = 35;
    static const std::string_view SoundNames[kSoundCount];

    static void Register(Engine::AssetCatalog& catalog);

    // The game's mixer: a master group with one group per sound channel, each volume exposed.
    static std::shared_ptr<Engine::AudioMixer> CreateMixer();
    // The fade and loading screen objects, for templates that hold them (the application manager's).
    static FadeController* BuildFade(Engine::Transform* parent);
    static LoadingScreenView* BuildLoadingScreen(Engine::Transform* parent);
};
