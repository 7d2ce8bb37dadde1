/*
 * Builds the framework's screens from code: it draws rounded shapes into sprites, lays out nodes,
 * and combines both into popups and buttons. Callers give sizes in layout units; RoundedRect alone
 * turns them into pixels through PixelsPerUnit, so textures follow the screen while the layout
 * stays in units. Popup and AddButton are composed from Node, Fill, AddImage, AddLabel and
 * RoundedRect. Drawn sprites are shared through a cache held by the current Runtime.
 */
#include "framework/services/FrameworkUi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace BrelFramework::Fw {

namespace {

// Shapes already drawn this run, shared while someone shows them.
struct ShapeCache : Engine::RuntimeService {
    // Weak pointers let a sprite die with its last user. Its expired entry stays in the map until
    // the same key is asked for again and overwrites it.
    std::map<std::string, std::weak_ptr<Engine::Sprite>> sprites;
};

// Rounds to the nearest byte after clamping: 0.5 becomes 127.5 and then 128, while 1.2 stays at
// 255.
uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Returns four bytes per pixel, red first, with the top row first. Pixels outside the shape keep
// their initial zeros and so are fully transparent.
std::vector<uint8_t> RasteriseRoundedRect(int w, int h, float top, float bottom, float outline, Engine::Color fill,
                                          Engine::Color line) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 0);
    const float hw = w * 0.5f;
    const float hh = h * 0.5f;
    // A radius cannot exceed half the shorter side: in a 100 by 40 shape, a radius of 50 is cut to
    // 20.
    const float limit = std::min(hw, hh);
    const float rt = std::clamp(top, 0.0f, limit);
    const float rb = std::clamp(bottom, 0.0f, limit);
    // Edge coverage scales alpha alone; the colour channels are not multiplied by it.
    const auto put = [](uint8_t* p, Engine::Color c, float cover) {
        p[0] = Channel(c.r);
        p[1] = Channel(c.g);
        p[2] = Channel(c.b);
        p[3] = Channel(c.a * cover);
    };
    // Most of a panel is its plain inside: worked out once, then copied (the start draws screen-sized panels).
    uint8_t solid[4];
    // Goes through the same Lerp as the general path, so copied pixels and computed ones get
    // identical bytes.
    put(solid, Engine::Color::Lerp(line, fill, 1.0f), 1.0f);
    for (int y = 0; y < h; ++y) {
        const float py = (y + 0.5f) - hh;  // rows run from the top
        const float r = py < 0.0f ? rt : rb;
        // Distance past the straight part of the side, measured from the centre line; taking the
        // absolute value lets one formula serve both halves, each with its own radius.
        const float qy = std::abs(py) - (hh - r);
        uint8_t* row = &pixels[static_cast<size_t>(y) * static_cast<size_t>(w) * 4u];
        for (int x = 0; x < w; ++x) {
            const float qx = std::abs((x + 0.5f) - hw) - (hw - r);
            // Signed distance to the rounded outline, in pixels: negative inside. Only a corner needs the root:
            // elsewhere the hypotenuse is the one positive side, or nothing.
            const float out = qx > 0.0f && qy > 0.0f ? std::hypot(qx, qy) : std::max(std::max(qx, qy), 0.0f);
            // For a 100 by 40 shape with radius 10, the pixel at x 50, y 0 has qx -39.5 and qy
            // 9.5, so d is -0.5 and cover is 1. At x 0, y 0 both are 9.5, d is about 3.4 and cover
            // is 0, which leaves the corner empty.
            const float d = out + std::min(std::max(qx, qy), 0.0f) - r;
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            // Blends from line (0) to fill (1) across the outline's inner edge. With an outline of
            // 4 on that same shape, row 3 at x 50 has d -3.5 and gives 0, row 4 has d -4.5 and
            // gives 1, so exactly four rows are line.
            const float inside = outline > 0.0f ? std::clamp(0.5f - (d + outline), 0.0f, 1.0f) : 1.0f;
            uint8_t* p = row + static_cast<size_t>(x) * 4u;
            if (inside >= 1.0f && cover >= 1.0f)
                std::copy(solid, solid + 4, p);
            else
                put(p, Engine::Color::Lerp(line, fill, inside), cover);
        }
    }
    return pixels;
}

// Built from the rounded bytes, so colours that would draw alike also share a cache key.
std::string Key(Engine::Color c) {
    return fmt::format("{:02x}{:02x}{:02x}{:02x}", Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
}

}  // namespace

float FrameworkUi::PixelsPerUnit() {
    // One unit is one pixel on a screen 1080 wide; 540 gives 0.5, and 4320 would give 4 but is
    // held at 2.
    const float scale = static_cast<float>(Engine::Screen::Width()) / 1080.0f;
    return std::isfinite(scale) ? std::clamp(scale, 0.25f, 2.0f) : 1.0f;
}

std::shared_ptr<Engine::Sprite> FrameworkUi::RoundedRect(Engine::Vector2 size, float topRadius, float bottomRadius,
                                                         Engine::Color fill, float outlineWidth,
                                                         Engine::Color outline) {
    const float s = PixelsPerUnit();
    // The lower bound keeps a zero or tiny size from asking for an empty texture; the upper one
    // limits memory.
    const int w = std::clamp(static_cast<int>(std::lround(size.x * s)), 1, 4096);
    const int h = std::clamp(static_cast<int>(std::lround(size.y * s)), 1, 4096);
    // Uses the scaled measures, so a changed screen width leads to new sprites instead of reusing
    // ones of the wrong resolution. Radii and outline count to a tenth of a pixel, and whatever
    // else comes to affect the drawing must join the key.
    const std::string key = fmt::format("{}x{} r{:.1f}/{:.1f} o{:.1f} {} {}", w, h, topRadius * s, bottomRadius * s,
                                        outlineWidth * s, Key(fill), Key(outline));
    auto& cache = Engine::Runtime::Current().GetService<ShapeCache>().sprites;
    // The locked pointer keeps the sprite alive until it is returned; an expired entry falls
    // through and is drawn again.
    if (auto it = cache.find(key); it != cache.end())
        if (auto sprite = it->second.lock()) return sprite;
    auto texture = Engine::Texture::FromPixels(
        w, h, RasteriseRoundedRect(w, h, topRadius * s, bottomRadius * s, outlineWidth * s, fill, outline), key);
    auto sprite = Engine::Sprite::Create(texture);
    cache[key] = sprite;
    return sprite;
}

std::shared_ptr<Engine::Sprite> FrameworkUi::Circle(float diameter, Engine::Color fill, float outlineWidth,
                                                    Engine::Color outline) {
    return RoundedRect({diameter, diameter}, diameter * 0.5f, diameter * 0.5f, fill, outlineWidth, outline);
}

// Both anchors sit on one point, so the size delta is the node's actual size and the position runs
// from that point to the node's centre.
Engine::GameObject* FrameworkUi::Node(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                                      Engine::Vector2 position, Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(std::move(name), parent);
    Engine::RectTransform* rt = go->GetRectTransform();
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot(Engine::Vector2::Half());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

// Anchors on opposite corners with zero offsets make the node follow its parent's size.
Engine::GameObject* FrameworkUi::Fill(std::string name, Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(std::move(name), parent);
    Engine::RectTransform* rt = go->GetRectTransform();
    rt->SetAnchorMin(Engine::Vector2::Zero());
    rt->SetAnchorMax(Engine::Vector2::One());
    rt->SetOffsetMin({});
    rt->SetOffsetMax({});
    return go;
}

Engine::Image* FrameworkUi::AddImage(Engine::GameObject* go, std::shared_ptr<Engine::Sprite> sprite,
                                     Engine::Color color) {
    auto* image = go->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    return image;
}

Engine::Text* FrameworkUi::AddLabel(Engine::GameObject* go, std::string text, float size, bool bold,
                                    Engine::Color color, Engine::TextAnchor alignment) {
    auto* label = go->AddComponent<Engine::Text>();
    label->SetFontSize(size);
    label->SetBold(bold);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Labels let the pointer through, so a press on a button's caption is not taken by the text.
    label->SetRaycastTarget(false);
    label->SetText(std::move(text));
    return label;
}

// The shadow and the panel are siblings under the root, and the shadow is made first because later
// siblings are drawn over earlier ones. The decorations ignore the pointer; the panel's image
// keeps its default setting.
FrameworkUi::PopupParts FrameworkUi::Popup(std::string name, Engine::Transform* parent, Engine::Vector2 size,
                                           const std::string& title) {
    constexpr float kBand = 170.0f;
    Engine::GameObject* root = Node(std::move(name), parent, Engine::Vector2::Half(), {}, size);
    Engine::GameObject* shadow = Node("Shadow", root->GetTransform(), Engine::Vector2::Half(), {0, -8}, size);
    // The shape is drawn white so that the image's colour alone decides the shadow's tint.
    AddImage(shadow, RoundedRect(size, Radius, Radius, Engine::Color::White()), Engine::Color(0, 0, 0, 0.35f))
        ->SetRaycastTarget(false);
    Engine::GameObject* panel = Fill("Panel", root->GetTransform());
    AddImage(panel, RoundedRect(size, Radius, Radius, Palette::Panel, OutlineWidth, Palette::Outline));

    // The band sits inside the panel's outline, hence the narrower width and the smaller corner
    // radius. With an outline of 4, its centre is 89 below the panel's top, so it covers 4 to 174.
    const Engine::Vector2 bandSize{size.x - 2 * OutlineWidth, kBand};
    Engine::GameObject* band =
        Node("TitleBand", panel->GetTransform(), {0.5f, 1.0f}, {0, -OutlineWidth - kBand * 0.5f}, bandSize);
    AddImage(band, RoundedRect(bandSize, Radius - OutlineWidth, 0.0f, Palette::Band))->SetRaycastTarget(false);
    Engine::GameObject* rule =
        Node("Rule", band->GetTransform(), {0.5f, 0.0f}, {0, -OutlineWidth * 0.5f}, {bandSize.x, OutlineWidth});
    AddImage(rule, nullptr, Palette::Outline)->SetRaycastTarget(false);
    Engine::GameObject* label = Fill("Title", band->GetTransform());
    AddLabel(label, title, TitleSize, true, Palette::Text);
    return {root, panel};
}

Engine::Button* FrameworkUi::AddButton(std::string name, Engine::Transform* parent, Engine::Vector2 anchor,
                                       Engine::Vector2 position, Engine::Vector2 size, const std::string& label,
                                       Engine::Color fill, Engine::Color labelColor) {
    Engine::GameObject* go = Node(std::move(name), parent, anchor, position, size);
    AddImage(go, RoundedRect(size, Radius, Radius, fill, OutlineWidth, Palette::Outline));
    auto* button = go->AddComponent<Engine::Button>();
    // Sits on the button's own object, so the label, being a child, shrinks along with it.
    go->AddComponent<ButtonPressScale>();
    Engine::GameObject* text = Fill("Label", go->GetTransform());
    AddLabel(text, label, ButtonSize, true, labelColor);
    return button;
}

std::string FrameworkUi::Localized(std::string_view key) {
    Engine::Localization& localization = Engine::Localization::Current();
    // Until the game sets up its texts, the framework's screens read them from the assets folder.
    if (localization.AssetsRoot().empty()) localization.SetAssetsRoot(Engine::Application::AssetsPath());
    // A missing text yields the key itself, so the screen shows something and the gap is visible
    // in the log.
    if (std::optional<std::string> text = localization.Find(TextTable, key)) return *text;
    Engine::Log::Warning(fmt::format("No text '{}' in {}", key, TextTable));
    return std::string(key);
}

void ButtonPressScale::OnPointerDown(Engine::PointerEventData&) {
    GetTransform()->SetLocalScale({0.95f, 0.95f, 1.0f});
}

void ButtonPressScale::OnPointerUp(Engine::PointerEventData&) {
    GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// A button disabled while held may not receive the release, and would otherwise come back still
// shrunk.
void ButtonPressScale::OnDisable() {
    GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace BrelFramework::Fw
