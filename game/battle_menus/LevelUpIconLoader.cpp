/*
 * Loads a sprite in the background and puts it into an image, under a cancellation token tied to
 * the owner's destruction. A null image or an empty label starts no load.
 */
#include "game/battle_menus/LevelUpIconLoader.h"

#include <memory>

#include "engine/async/DestroyToken.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/services/AddressableLoadUtil.h"

namespace {

// The image and key are taken by value, since the coroutine outlives the caller's arguments.
Engine::Task<void> LoadAsync(Engine::Ref<Engine::Image> image, std::string key, Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<Engine::Sprite>> load = AddressableLoadUtil::LoadAsync<Engine::Sprite>(key, ct, false);
    std::shared_ptr<Engine::Sprite> sprite = co_await load;
    // The image may have been destroyed during the load, so its reference is resolved just now.
    if (Engine::Image* target = image.Get()) target->SetSprite(std::move(sprite));
}

}  // namespace

void LevelUpIconLoader::Load(Engine::Image* image, const std::string& iconLabel, const Engine::Component* owner) {
    if (!image || iconLabel.empty()) return;
    LoadAsync(image, iconLabel, Engine::GetCancellationTokenOnDestroy(owner)).Forget();
}
