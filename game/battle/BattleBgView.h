#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

// The area's picture behind the battle field: three copies side by side, scrolled by one picture width in 1.5 s
// of the combat clock for a walk between waves, while a linked layer of the screen slides to its place.
class BattleBgView : public Engine::Component {
public:
    static constexpr float kScrollSeconds = 1.5f;
    static constexpr const char* kAssetKeyFormat = "Bg/{}";
    static constexpr const char* kLeftTileName = "BgTileLeft";
    static constexpr const char* kRightTileName = "BgTileRight";

    BattleBgView() = default;
    BattleBgView(const BattleBgView& other) = default;

    void SetBgImage(Engine::Image* image) { _bgImage = image; }
    void SetLinkObject(Engine::RectTransform* link) { _linkObject = link; }
    Engine::Image* BgImage() const { return _bgImage.Get(); }
    const std::vector<std::shared_ptr<Engine::Material>>& Materials() const { return _materials; }
    Engine::Vector2 TextureOffset() const { return _textureOffset; }

    void ChangeBg(int bgId);
    void StartScroll();
    void Setup(std::function<void()> onScrollEnd) { _onScrollEnd = std::move(onScrollEnd); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<void> ChangeBgAsync(int bgId, Engine::CancellationToken ct);
    void AddTile(Engine::Vector3 position, Engine::Vector2 size, bool rightSide);
    // A copy of the image's material, owned by the view.
    void GiveOwnMaterial(Engine::Image& image);
    void OnScrollProgress(float t);
    void OnScrollEnd();

    Engine::Ref<Engine::Image> _bgImage;
    Engine::Ref<Engine::RectTransform> _linkObject;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    std::vector<std::shared_ptr<Engine::Material>> _materials;
    Engine::Vector2 _textureOffset{};
    std::function<void()> _onScrollEnd;
    Engine::Vector3 _linkStartPosition{};
};
