/*
 * Measures the running UI from the live scene and from a freshly built draw list; the class holds
 * no state, and both ways in are static and bring the canvases up to date first, since positions
 * read before that could be stale. Controls climbs from each raycast graphic to the object that
 * would handle the press, joins the masked areas per handler, then confirms each one with a
 * raycast at its middle. Texts walks the draw list in paint order: items after a text can hide it,
 * items before it make up its background. The colour under a text is worked out on the CPU from
 * quads, textures, clips and masks, so no rendered image is read.
 */
#pragma once

// What a thumb and an eye meet on the screen as it stands: the controls a finger can reach now with their touch
// areas, and the texts drawn with their sizes and the colours under them. Screen pixels, which are canvas units
// on the 1080 x 1920 reference screen.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace Testing {

// The object is borrowed, not owned, so a result is good only while the scene keeps that object
// alive.
struct AuditedControl {
    Engine::GameObject* object = nullptr;
    std::string path;  // the object's names from its canvas down
    // Bounding box of the masked areas of the graphics that lead to this object, so it can span
    // gaps between them.
    Engine::Rect area;
};

// The colour is the glyphs' own with its alpha, while the background is already flattened to
// opaque. The contrast is taken after blending, so it can't be recomputed from these two fields
// alone when the text is translucent or outlined.
struct AuditedText {
    std::string text;
    float size = 0;
    Engine::Color color;
    Engine::Color background;
    double contrast = 0;
    Engine::Rect box;
};

class ScreenAudit {
public:
    // WCAG's relative luminance and contrast ratio.
    static double Luminance(Engine::Color c) {
        // Undoes the display curve for one channel, clamped first so that values outside 0 to 1
        // can't skew the sum. A channel of 0.5 becomes about 0.214, not 0.5.
        const auto channel = [](float v) {
            const double s = std::clamp(static_cast<double>(v), 0.0, 1.0);
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    }
    static double Contrast(Engine::Color a, Engine::Color b) {
        const double la = Luminance(a);
        const double lb = Luminance(b);
        // The order of the arguments doesn't matter, as the lighter colour goes on top. White on
        // black gives 1.05 / 0.05 = 21 and equal colours give 1; the added 0.05 also keeps the
        // divisor above zero.
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
    // Text needs 4.5:1, large text (48 units and up) 3:1.
    static double RequiredContrast(float size) { return size >= 47.5f ? 3.0 : 4.5; }

    // Climbs from the object and puts each parent's name in front, as in "Canvas/Panel/Button".
    // The object must not be null.
    static std::string PathOf(const Engine::GameObject* go) {
        std::string path;
        for (const Engine::Transform* t = go->GetTransform(); t; t = t->Parent()) {
            path = t->GetGameObject()->Name() + (path.empty() ? "" : "/" + path);
            // The check comes after the name is added, so the canvas's own name is part of the
            // path. With nested canvases the path starts at the nearest one.
            if (t->GetGameObject()->GetComponent<Engine::Canvas>()) break;
        }
        return path;
    }

    // Every control a press reaches now: the nearest object up from a hit graphic that handles a press, a click or
    // a drag (scroll views aside), interactable, and on top at the middle of its area.
    static std::vector<AuditedControl> Controls() {
        Engine::Canvas::ForceUpdateCanvases();
        std::vector<AuditedControl> controls;
        Engine::Runtime& rt = Engine::Runtime::Current();
        for (int s = 0; s < rt.SceneCount(); ++s) {
            Engine::Scene* scene = rt.GetSceneAt(s);
            if (!scene) continue;
            for (Engine::GameObject* root : scene->GetRootGameObjects()) {
                for (Engine::Graphic* g : root->GetComponentsInChildren<Engine::Graphic>(false)) {
                    if (!g->RaycastTarget() || !g->IsActiveAndEnabled()) continue;
                    Engine::GameObject* handler = HandlerOf(g->GetGameObject());
                    // A graphic whose nearest handler is a scroll view is dropped here; the search
                    // doesn't go on to a handler further up.
                    if (!handler || handler->GetComponent<Engine::ScrollRect>()) continue;
                    // Only a Selectable can be switched off this way; a handler without one stays
                    // in.
                    if (auto* sel = handler->GetComponent<Engine::Selectable>(); sel && !sel->IsInteractable())
                        continue;
                    const Engine::Rect area = ClippedByMasks(*g, ScreenRect(*g));
                    // Intersect gives a zero size when a mask hides the graphic fully, so this
                    // also drops controls scrolled out of view.
                    if (area.width < 1 || area.height < 1) continue;
                    // One entry per handler: a button with a background and a label that both take
                    // raycasts must count as a single control.
                    auto it = std::find_if(controls.begin(), controls.end(),
                                           [&](const AuditedControl& c) { return c.object == handler; });
                    if (it == controls.end()) {
                        controls.push_back({handler, PathOf(handler), area});
                    } else {
                        const Engine::Rect& a = it->area;
                        // Grows the entry to hold both areas: 100 to 200 and 180 to 300 along x
                        // become 100 to 300.
                        it->area =
                            Engine::Rect::MinMax({std::min(a.x, area.x), std::min(a.y, area.y)},
                                                 {std::max(a.XMax(), area.XMax()), std::max(a.YMax(), area.YMax())});
                    }
                }
            }
        }
        // The raycasts wait until all graphics are merged, because the middle of an area is only
        // known once it has stopped growing.
        std::vector<AuditedControl> reachable;
        const Engine::Rect screen(0, 0, static_cast<float>(Engine::Screen::Width()),
                                  static_cast<float>(Engine::Screen::Height()));
        for (const AuditedControl& c : controls) {
            const Engine::Vector2 middle = c.area.Center();
            if (!screen.Contains(middle)) continue;
            const auto hits = Engine::EventSystem::Current()->RaycastAll(middle);
            // Compares handlers, not graphics: a label lying over its own button still resolves to
            // that button, while a panel of another control or with no handler at all makes the
            // control unreachable.
            if (!hits.empty() && HandlerOf(hits.front().gameObject) == c.object) reachable.push_back(c);
        }
        return reachable;
    }

    // The walk starts at b itself, so an object counts as its own ancestor.
    static bool IsAncestor(const Engine::GameObject* a, const Engine::GameObject* b) {
        for (const Engine::Transform* t = b->GetTransform(); t; t = t->Parent())
            if (t->GetGameObject() == a) return true;
        return false;
    }

    // The texts drawn in the frame as the canvases stand now and not hidden under something drawn later, each
    // with the median colour drawn under it.
    static std::vector<AuditedText> Texts() {
        Engine::UiSystem& ui = Engine::Runtime::Current().GetService<Engine::UiSystem>();
        // Must run before the draw list is built, so that the list shows the current layout and
        // texts.
        ui.UpdateCanvases();
        Engine::DrawList list;
        ui.BuildDrawList(list);
        const Engine::Rect screen(0, 0, static_cast<float>(Engine::Screen::Width()),
                                  static_cast<float>(Engine::Screen::Height()));
        std::vector<AuditedText> texts;
        const auto& items = list.Items();
        // The index matters as well as the item: Covered looks at what follows it and MedianUnder
        // at what precedes it.
        for (size_t index = 0; index < items.size(); ++index) {
            const auto* t = std::get_if<Engine::DrawText>(&items[index].content);
            // Text under a tenth opaque counts as not shown, which leaves out labels that have
            // almost faded away.
            if (!t || t->backFacing || t->color.a < 0.1f) continue;
            Engine::Rect box = Bounds(t->corners);
            // A negative clip means the item is unclipped; otherwise it is an index into the
            // list's clips.
            if (items[index].clip >= 0) box = Intersect(box, list.Clips()[static_cast<size_t>(items[index].clip)]);
            box = Intersect(box, screen);
            if (box.width < 1 || box.height < 1) continue;
            // Judged at the middle of the visible part, so a text that is covered only at its edge
            // is still audited.
            if (Covered(list, index, box.Center())) continue;
            AuditedText text;
            text.text = std::string(list.TextOf(*t));
            text.size = t->pixelSize;
            text.color = t->color;
            text.box = box;
            text.background = MedianUnder(list, index, box);
            // Translucent glyphs are judged as the eye gets them. Black at alpha 0.5 over white
            // shows as mid grey, which has a contrast of about 4, not 21.
            const Engine::Color shown = Over(t->color, text.background);
            // A solid outline (as opaque as the glyphs, also while they fade) is what they stand out against.
            const bool outlined = t->outlineWidth >= 2.0f && t->outlineColor.a >= 0.9f * t->color.a;
            // The outline is blended over the same background before it is compared, as it can be
            // translucent too. For glyphs at alpha 0.5 an outline of 0.45 or more, at least 2
            // wide, takes the background's place.
            text.contrast = Contrast(shown, outlined ? Over(t->outlineColor, text.background) : text.background);
            texts.push_back(std::move(text));
        }
        return texts;
    }

private:
    // Starts with the object itself and then goes up, so the nearest handler wins. Null in, or no
    // handler up to the root, gives null.
    static Engine::GameObject* HandlerOf(Engine::GameObject* start) {
        for (Engine::Transform* t = start ? start->GetTransform() : nullptr; t; t = t->Parent())
            if (Handles(t->GetGameObject())) return t->GetGameObject();
        return nullptr;
    }
    static bool Handles(Engine::GameObject* go) {
        if (!go->ActiveInHierarchy()) return false;
        for (int i = 0; i < go->ComponentCount(); ++i) {
            Engine::Component* c = go->GetComponentAt(i);
            if (!c->IsActiveAndEnabled()) continue;
            // The handler interfaces are looked for on the component's real type, so any component
            // that implements one of the four counts.
            const bool handler = dynamic_cast<Engine::IPointerClickHandler*>(c) ||
                                 dynamic_cast<Engine::IPointerDownHandler*>(c) ||
                                 dynamic_cast<Engine::IDragHandler*>(c) || dynamic_cast<Engine::IBeginDragHandler*>(c);
            if (!handler) continue;
            // An EventTrigger passes the casts above whatever it is set up for, so its entries
            // decide. With none of these four it is skipped, and the loop goes on to the object's
            // other components.
            if (auto* trigger = dynamic_cast<Engine::EventTrigger*>(c)) {
                using Engine::EventTriggerType;
                if (!trigger->HasEntry(EventTriggerType::PointerClick) &&
                    !trigger->HasEntry(EventTriggerType::PointerDown) && !trigger->HasEntry(EventTriggerType::Drag) &&
                    !trigger->HasEntry(EventTriggerType::BeginDrag))
                    continue;
            }
            return true;
        }
        return false;
    }
    // The part of a graphic's area that its masks let the pointer reach.
    static Engine::Rect ClippedByMasks(const Engine::Graphic& g, Engine::Rect area) {
        // Begins at the parent: a mask on the graphic's own object doesn't cut that graphic.
        for (const Engine::Transform* t = g.GetTransform()->Parent(); t; t = t->Parent()) {
            const Engine::GameObject* go = t->GetGameObject();
            const auto* rect2d = go->GetComponent<Engine::RectMask2D>();
            const auto* mask = go->GetComponent<Engine::Mask>();
            if ((!rect2d || !rect2d->IsActiveAndEnabled()) && (!mask || !mask->IsActiveAndEnabled())) continue;
            // Only a rect transform has an area to clip with, and the casts below rely on this
            // check.
            if (!t->IsRect()) continue;
            // The mask's corners are projected through the graphic's canvas, so both areas are in
            // the same screen pixels. Nested masks narrow the area one after another.
            area = Intersect(area, ScreenRectOf(g, *static_cast<const Engine::RectTransform*>(t),
                                                static_cast<const Engine::RectTransform*>(t)->GetRect()));
        }
        return area;
    }
    // Uses the raycast rect, the area that takes touches, which needn't match what is drawn.
    static Engine::Rect ScreenRect(const Engine::Graphic& g) {
        return ScreenRectOf(g, *g.GetTransform(), g.RaycastRect());
    }
    static Engine::Rect ScreenRectOf(const Engine::Graphic& g, const Engine::Transform& transform, Engine::Rect r) {
        Engine::Canvas* canvas = g.GetCanvas();
        // Just the camera-space mode passes a camera on; in the other modes the projection is
        // given null.
        const Engine::Camera* camera =
            canvas && canvas->Mode() == Engine::Canvas::RenderMode::ScreenSpaceCamera ? canvas->WorldCamera() : nullptr;
        const Engine::Transform* t = &transform;
        std::array<Engine::Vector2, 4> corners;
        // All four corners are projected, since under rotation any of them can be the outermost. A
        // square of 100 turned by 45 degrees gets a box about 141 wide.
        const Engine::Vector2 local[4] = {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
        for (int i = 0; i < 4; ++i)
            corners[static_cast<size_t>(i)] =
                Engine::RectTransformUtility::WorldToScreenPoint(camera, t->TransformPoint(local[i]));
        return Bounds(corners);
    }
    static Engine::Rect Bounds(const std::array<Engine::Vector2, 4>& corners) {
        Engine::Vector2 mn = corners[0];
        Engine::Vector2 mx = corners[0];
        for (const Engine::Vector2& c : corners) {
            mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
            mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
        }
        return Engine::Rect::MinMax(mn, mx);
    }
    static Engine::Rect Intersect(Engine::Rect a, Engine::Rect b) {
        const Engine::Vector2 mn{std::max(a.x, b.x), std::max(a.y, b.y)};
        const Engine::Vector2 mx{std::min(a.XMax(), b.XMax()), std::min(a.YMax(), b.YMax())};
        // Keeps the far corner from falling before the near one, so rects that don't meet give
        // size zero, not a negative one: 0 to 10 with 20 to 30 gives x 20, width 0. Callers test
        // for sizes under 1.
        return Engine::Rect::MinMax(mn, {std::max(mn.x, mx.x), std::max(mn.y, mx.y)});
    }
    // Plain alpha blending onto a colour taken as opaque, which is why the result's alpha is 1.
    static Engine::Color Over(Engine::Color top, Engine::Color under) {
        const float a = std::clamp(top.a, 0.0f, 1.0f);
        return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1.0f};
    }
    // Where a point falls on a quad: its colour there (texture times tint) and whether it lies on it at all.
    static bool QuadColourAt(const Engine::DrawQuad& q, Engine::Vector2 p, Engine::Color& out) {
        if (q.backFacing) return false;
        const Engine::Vector2 o = q.corners[0];
        const Engine::Vector2 eu = q.corners[3] - o;  // along the bottom edge
        const Engine::Vector2 ev = q.corners[1] - o;  // up the left edge
        const float det = eu.x * ev.y - eu.y * ev.x;
        // A quad squashed to a line or a point has no area to solve for, and the divisions below
        // would blow up.
        if (std::abs(det) < 1e-6f) return false;
        const Engine::Vector2 d = p - o;
        // Solves d = u * eu + v * ev, so turned and skewed quads work too. With edges (200, 0) and
        // (0, 100) and d = (50, 25), det is 20000 and both u and v come out as 0.25. The fourth
        // corner isn't used: the quad is taken as a parallelogram.
        const float u = (d.x * ev.y - d.y * ev.x) / det;
        const float v = (eu.x * d.y - eu.y * d.x) / det;
        if (u < 0 || u > 1 || v < 0 || v > 1) return false;
        // White leaves the tint unchanged, so a quad without readable pixels counts as a plain
        // coloured one.
        Engine::Color texel = Engine::Color::White();
        if (q.texture && !q.texture->Pixels().empty()) {
            const Engine::Vector2 uv = q.uvs[0] + (q.uvs[3] - q.uvs[0]) * u + (q.uvs[1] - q.uvs[0]) * v;
            // Keeps the fractional part, also below zero: 1.25 gives 0.25 and -0.25 gives 0.75.
            const auto wrap = [](float x) { return x - std::floor(x); };
            const float tu =
                q.texture->Wrap() == Engine::TextureWrap::Repeat ? wrap(uv.x) : std::clamp(uv.x, 0.0f, 1.0f);
            const float tv =
                q.texture->Wrap() == Engine::TextureWrap::Repeat ? wrap(uv.y) : std::clamp(uv.y, 0.0f, 1.0f);
            const int w = q.texture->Width();
            const int h = q.texture->Height();
            // The clamp is for the far edge: at tu = 1 a texture 64 wide would give column 64, one
            // past the last.
            const int col = std::clamp(static_cast<int>(tu * static_cast<float>(w)), 0, w - 1);
            // v runs upwards while the rows are read from the top, so v = 1 is row 0.
            const int row = std::clamp(static_cast<int>((1.0f - tv) * static_cast<float>(h)), 0, h - 1);
            const auto& px = q.texture->Pixels();
            // Four bytes per pixel, in the order red, green, blue, alpha.
            const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)) * 4;
            if (at + 3 < px.size())
                texel = {px[at] / 255.0f, px[at + 1] / 255.0f, px[at + 2] / 255.0f, px[at + 3] / 255.0f};
        }
        out = q.color * texel;
        return true;
    }
    // What the items before `end` paint at a point: quads in order over black, inside their clips and masks.
    static Engine::Color PaintedAt(const Engine::DrawList& list, size_t end, Engine::Vector2 p) {
        Engine::Color dst = Engine::Color::Black();
        std::vector<bool> masks;  // whether each open mask shows the point
        const auto& items = list.Items();
        for (size_t i = 0; i < end; ++i) {
            const Engine::DrawItem& item = items[i];
            if (const auto* m = std::get_if<Engine::DrawMaskBegin>(&item.content)) {
                Engine::Color c;
                // The colour is read only if the point lies on the shape, because it isn't set
                // otherwise. A result is pushed in either case, so that each mask end pops its own
                // begin.
                masks.push_back(QuadColourAt(m->shape, p, c) && c.a > 0.5f);
                continue;
            }
            if (std::holds_alternative<Engine::DrawMaskEnd>(item.content)) {
                if (!masks.empty()) masks.pop_back();
                continue;
            }
            const auto* q = std::get_if<Engine::DrawQuad>(&item.content);
            if (!q) continue;
            // One closed mask is enough to hide the quad, so nested masks must all show the point.
            if (std::find(masks.begin(), masks.end(), false) != masks.end()) continue;
            if (item.clip >= 0 && !list.Clips()[static_cast<size_t>(item.clip)].Contains(p)) continue;
            Engine::Color c;
            if (!QuadColourAt(*q, p, c)) continue;
            const float a = std::clamp(c.a, 0.0f, 1.0f);
            // Additive quads only brighten and are capped at 1: 0.8 plus 0.5 at alpha 0.6 would be
            // 1.1 and stays 1.
            if (q->blend == Engine::BlendMode::Additive)
                dst = {std::min(1.0f, dst.r + c.r * a), std::min(1.0f, dst.g + c.g * a),
                       std::min(1.0f, dst.b + c.b * a), 1.0f};
            else
                dst = Over(c, dst);
        }
        return dst;
    }
    // Whether something mostly opaque drawn after the item lies over the point (a popup's dim, a panel).
    static bool Covered(const Engine::DrawList& list, size_t index, Engine::Vector2 p) {
        const auto& items = list.Items();
        for (size_t i = index + 1; i < items.size(); ++i) {
            const auto* q = std::get_if<Engine::DrawQuad>(&items[i].content);
            if (!q) continue;
            if (items[i].clip >= 0 && !list.Clips()[static_cast<size_t>(items[i].clip)].Contains(p)) continue;
            Engine::Color c;
            // Additive quads never count as cover, since what lies under them still shines
            // through.
            if (QuadColourAt(*q, p, c) && c.a >= 0.5f && q->blend == Engine::BlendMode::Alpha) return true;
        }
        return false;
    }
    // The colour at the median luminance of a grid of points inside the box, as painted before the text.
    static Engine::Color MedianUnder(const Engine::DrawList& list, size_t index, Engine::Rect box) {
        std::vector<Engine::Color> samples;
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 3; ++j) {
                // Nine columns from 10% to 90% of the width and three rows at 25%, 50% and 75% of
                // the height, clear of the edges. A box at x 100, 200 wide, is sampled from 120 to
                // 280.
                const float x = box.x + box.width * (0.1f + 0.8f * static_cast<float>(i) / 8.0f);
                const float y = box.y + box.height * (0.25f + 0.25f * static_cast<float>(j));
                samples.push_back(PaintedAt(list, index, {x, y}));
            }
        // Colours have no order of their own, so luminance ranks them. The median is a colour
        // really painted there, and a few odd points, such as a thin bright line, don't shift it
        // as they would a mean.
        std::sort(samples.begin(), samples.end(),
                  [](const Engine::Color& a, const Engine::Color& b) { return Luminance(a) < Luminance(b); });
        // Entry 13 of the 27 samples, with 13 on either side.
        return samples[samples.size() / 2];
    }
};

}  // namespace Testing
