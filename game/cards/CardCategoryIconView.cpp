/*
 * Turns a category number into an asset key, loads that sprite in the background and puts it on
 * the icon's image.
 */
#include "game/cards/CardCategoryIconView.h"

#include <fmt/format.h>

#include "engine/async/DestroyToken.h"
#include "engine/render/Sprite.h"
#include "game/services/AddressableLoadUtil.h"

std::string CardCategoryIconView::IconKey(int category) {
    return fmt::format("Icon/Category{}", category);
}

void CardCategoryIconView::Setup(int category) {
    LoadAsync(this, IconKey(category)).Forget();
}

Engine::Task<void> CardCategoryIconView::LoadAsync(Engine::Ref<CardCategoryIconView> self, std::string key) {
    Engine::CancellationToken ct = Engine::GetCancellationTokenOnDestroy(self.Get());
    Engine::Task<std::shared_ptr<Engine::Sprite>> load = AddressableLoadUtil::LoadAsync<Engine::Sprite>(key, ct, false);
    std::shared_ptr<Engine::Sprite> sprite = co_await load;
    // The component or its image may be gone by the time the load resumes, so both are checked
    // after the await.
    if (self && self->_categoryImage) self->_categoryImage->SetSprite(std::move(sprite));
}
