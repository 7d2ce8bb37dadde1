/*
 * Shows the battle background and scrolls it by moving texture offsets, not objects. ChangeBg
 * loads a picture, fits it to the current height and adds a copy on either side. StartScroll runs
 * a timer whose steps give every material in _materials the same offset, so that the copies move
 * as one picture, and whose end calls the callback from Setup. Awake must come first, as it stores
 * the rect and the first material.
 */
#include "game/battle/BattleBgView.h"

#include <fmt/format.h>

#include "engine/async/DestroyToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/battle_shared/GameClocks.h"
#include "game/services/AddressableLoadUtil.h"
#include "game/services/ProgressTimer.h"

void BattleBgView::Awake() {
    _materials.reserve(3);
    if (Engine::Image* image = _bgImage.Get()) GiveOwnMaterial(*image);
    _rectTransform = GetRectTransform();
}

void BattleBgView::Start() {
    // Centred on its parent, keeping its place and size on screen, so the tiles line up around its middle.
    Engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    // Size and position are read before the anchors change, because both depend on them. With the
    // two anchors at one point, the size delta is the size itself.
    const Engine::Vector2 size = rect->GetRect().Size();
    const Engine::Vector3 position = rect->Position();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetPosition(position);
}

void BattleBgView::OnDestroy() {
    for (const std::shared_ptr<Engine::Material>& material : _materials) Engine::Object::Destroy(material.get());
    _materials.clear();
}

// The scroll writes the offset into the material, so a shared one would also shift other images
// that use it.
void BattleBgView::GiveOwnMaterial(Engine::Image& image) {
    auto material = std::make_shared<Engine::Material>(*image.GetMaterial());
    _materials.push_back(material);
    image.SetMaterial(std::move(material));
}

void BattleBgView::ChangeBg(int bgId) {
    ChangeBgAsync(bgId, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

Engine::Task<void> BattleBgView::ChangeBgAsync(int bgId, Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<Engine::Sprite>> load =
        AddressableLoadUtil::LoadAsync<Engine::Sprite>(fmt::format(kAssetKeyFormat, bgId), ct, true);
    std::shared_ptr<Engine::Sprite> sprite = co_await load;
    // The references are looked up only after the load, since the objects may have gone while it
    // was awaited.
    Engine::Image* image = _bgImage.Get();
    Engine::RectTransform* rect = _rectTransform.Get();
    if (!image || !rect) co_return;
    // The offset scroll shows the picture's next copy only on a repeating texture.
    if (sprite && sprite->GetTexture()) sprite->GetTexture()->SetWrap(Engine::TextureWrap::Repeat);
    image->SetSprite(sprite);
    // SetNativeSize overwrites the rect's size, so the wanted height is saved first.
    const float height = rect->GetRect().height;
    const Engine::Vector3 position = rect->Position();
    image->SetNativeSize();
    const Engine::Rect native = rect->GetRect();
    // The picture keeps its proportions at the old height: a native 800 x 400 at height 1000
    // becomes 2000 wide. A native height of 0 gives width 0 instead of a division by zero.
    const float width = native.height > 0.0f ? height * (native.width / native.height) : 0.0f;
    rect->SetSizeDelta({width, height});
    AddTile(position, {width, height}, false);
    AddTile(position, {width, height}, true);
}

void BattleBgView::AddTile(Engine::Vector3 position, Engine::Vector2 size, bool rightSide) {
    Engine::GameObject* tile =
        Engine::GameObject::CreateUI(rightSide ? kRightTileName : kLeftTileName, _rectTransform.Get());
    Engine::RectTransform* rect = tile->GetRectTransform();
    rect->SetPosition(position);
    auto* image = tile->AddComponent<Engine::Image>();
    image->SetSprite(_bgImage ? _bgImage->GetSprite() : nullptr);
    image->SetRaycastTarget(false);
    rect->SetSizeDelta(size);
    const Engine::Vector2 anchored = rect->AnchoredPosition();
    // The tile first lies exactly on the main picture, then moves one full width aside: with a
    // width of 2000, by -2000 or +2000, so the edges meet.
    rect->SetAnchoredPosition({anchored.x + (rightSide ? size.x : -size.x), anchored.y});
    GiveOwnMaterial(*image);
}

void BattleBgView::StartScroll() {
    // Each scroll starts from where the linked layer is now, so this must be taken before the
    // first step.
    if (Engine::RectTransform* link = _linkObject.Get()) _linkStartPosition = link->LocalPosition();
    // The timer counts the combat clock's time, so the scroll stands still while that clock does.
    ProgressTimer::Start(
        kScrollSeconds, Engine::GetCancellationTokenOnDestroy(this), [this](float t) { OnScrollProgress(t); },
        [this] { OnScrollEnd(); }, [] { return GameClocks::CombatClock().DeltaTime(); });
}

void BattleBgView::OnScrollProgress(float t) {
    _textureOffset = {t, 0.0f};
    for (const std::shared_ptr<Engine::Material>& material : _materials) material->SetMainTextureOffset(_textureOffset);
    // Slides in a straight line to the local origin: from x = 300, t = 0.5 gives 150 and t = 1
    // gives 0.
    if (Engine::RectTransform* link = _linkObject.Get())
        link->SetLocalPosition(_linkStartPosition + (Engine::Vector3{} - _linkStartPosition) * t);
}

void BattleBgView::OnScrollEnd() {
    // The materials keep the last step's offset 1, which shows the same picture as 0.
    _textureOffset = {0.0f, 0.0f};
    // The callback may be empty: the presenter clears it with Setup(nullptr) when it is disposed.
    if (_onScrollEnd) _onScrollEnd();
}
