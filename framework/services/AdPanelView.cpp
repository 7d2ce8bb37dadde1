/*
 * Builds a full-screen ad panel with a countdown and a close button, and separately a plain banner
 * strip. Create stores two callbacks: Update counts down and calls the first at zero, while Close
 * and OnDestroy both lead to Finish, which calls the second. The flags _watched and _finished keep
 * each callback to one call at most. Reaching zero does not close the panel; it stays until Close
 * is called or its object is destroyed.
 */
#include "framework/services/AdPanelView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace BrelFramework::Fw {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

// Anchors on the parent's corners with zero offsets make the object cover the parent and follow
// its size.
GameObject* Stretched(const char* name, Engine::Transform* parent) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Engine::RectTransform* rt = go->GetRectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({});
    rt->SetOffsetMax({});
    return go;
}

// Positions count from the parent's centre with y upwards: on the 1100-high panel the top edge is
// at 550, so the title at 430 is centred 120 below it.
GameObject* Placed(const char* name, Engine::Transform* parent, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Engine::RectTransform* rt = go->GetRectTransform();
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

Engine::Text* Label(GameObject* go, const std::string& text, float size, bool bold, Color color) {
    auto* label = go->AddComponent<Engine::Text>();
    // With rich text off, tags in a passed-in string such as the network name are shown as plain
    // characters.
    label->SetRichText(false);
    label->SetText(text);
    label->SetFontSize(size);
    label->SetBold(bold);
    label->SetColor(color);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

const char* Kind(Engine::Sdk::AdFormat format) {
    switch (format) {
        case Engine::Sdk::AdFormat::Rewarded:
            return "Rewarded ad";
        case Engine::Sdk::AdFormat::AppOpen:
            return "App-open ad";
        // A format without a case of its own is named an interstitial too.
        default:
            return "Interstitial ad";
    }
}

constexpr Color kText = Color::FromHex(0xF4F1E8);
constexpr Color kMuted = Color::FromHex(0xA9B1D6);

}  // namespace

AdPanelView* AdPanelView::Create(const Engine::Sdk::AdPresentation& ad, std::function<void()> watchedToEnd,
                                 std::function<void()> closed) {
    GameObject* root = GameObject::CreateUI("AdPanel");
    root->AddComponent<Engine::CanvasScaler>();
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(SortingOrder);
    // Without an event system nothing could press the close button.
    if (!Engine::EventSystem::Current()) root->AddComponent<Engine::EventSystem>();
    auto* view = root->AddComponent<AdPanelView>();
    view->_format = ad.Format;
    // Zero, a negative number and NaN all fail the comparison and become 0.
    view->_remaining = ad.DurationSeconds > 0.0 ? ad.DurationSeconds : 0.0;
    view->_watchedToEnd = std::move(watchedToEnd);
    view->_closed = std::move(closed);

    // The dim takes every press, so nothing under the ad reacts.
    Stretched("Dim", root->GetTransform())->AddComponent<Engine::Image>()->SetColor(Color(0, 0, 0, 0.75f));
    GameObject* panel = Placed("Panel", root->GetTransform(), {0, 0}, {960, 1100});
    panel->AddComponent<Engine::Image>()->SetColor(Color::FromHex(0x2B3563));
    Engine::Transform* p = panel->GetTransform();
    Label(Placed("Title", p, {0, 430}, {900, 120}), "Advertisement", 64, true, kText);
    Label(Placed("Kind", p, {0, 300}, {900, 80}), Kind(ad.Format), 40, false, kMuted);
    Label(Placed("Network", p, {0, 220}, {900, 70}), ad.NetworkName.empty() ? std::string() : "by " + ad.NetworkName,
          32, false, kMuted);
    view->_countdown = Label(Placed("Countdown", p, {0, 20}, {900, 160}), "", 48, true, Color::FromHex(0xF5C542));
    // For the other formats _hint stays unset, which is why ShowCountdown tests it before clearing
    // it.
    if (ad.Format == Engine::Sdk::AdFormat::Rewarded)
        view->_hint =
            Label(Placed("Hint", p, {0, -100}, {900, 70}), "Closing before the end gives no reward", 32, false, kMuted);

    GameObject* close = Placed("CloseButton", p, {0, -380}, {380, 130});
    close->AddComponent<Engine::Image>()->SetColor(Color::FromHex(0x3D4A85));
    auto* button = close->AddComponent<Engine::Button>();
    Label(Stretched("Label", close->GetTransform()), "Close", 48, true, kText);
    Engine::Ref<AdPanelView> self(view);
    button->OnClick().AddListener([self] {
        if (self) self->Close();
    });
    view->_closeButton = button;
    view->ShowCountdown();
    // With no time to wait, Update runs at once, so the watched-to-end callback is called before
    // the caller has received the returned view.
    if (view->_remaining <= 0.0) view->Update();
    return view;
}

GameObject* AdPanelView::CreateBannerStrip(Engine::Sdk::BannerPosition position, float widthPixels,
                                           float heightPixels) {
    // No scaler: the canvas counts in screen pixels, as the banner's size does.
    GameObject* root = GameObject::CreateUI("BannerAd");
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(BannerSortingOrder);
    // The numeric order of the positions matters: 0 to 2 are the top row, 3 to 5 the middle, the
    // rest the bottom. In the middle row 3 is the centre, 4 the left and 5 the right, so the left
    // column is 0, 4 and 6.
    const int p = static_cast<int>(position);
    const float column = (p == 0 || p == 4 || p == 6) ? 0.0f : (p == 2 || p == 5 || p == 8) ? 1.0f : 0.5f;
    const float row = p <= 2 ? 1.0f : p <= 5 ? 0.5f : 0.0f;
    GameObject* strip = GameObject::CreateUI("Strip", root->GetTransform());
    Engine::RectTransform* rt = strip->GetRectTransform();
    rt->SetAnchorMin({column, row});
    rt->SetAnchorMax({column, row});
    // With the pivot equal to the anchor, the strip lies inside the screen against its edge or
    // corner: 8 gives (1, 0), the bottom right.
    rt->SetPivot({column, row});
    rt->SetAnchoredPosition({});
    rt->SetSizeDelta({widthPixels, heightPixels});
    strip->AddComponent<Engine::Image>()->SetColor(Color::FromHex(0x2B3563));
    // The text is half as high as the strip but at least 8: 50 gives 25, while 10 gives 8.
    Label(Stretched("Label", strip->GetTransform()), "Ad", std::max(heightPixels * 0.5f, 8.0f), true, kMuted);
    return root;
}

void AdPanelView::ShowCountdown() {
    Engine::Text* text = _countdown.Get();
    if (!text) return;
    if (_watched) {
        text->SetText(_format == Engine::Sdk::AdFormat::Rewarded ? "Reward earned" : "Ad finished");
        if (Engine::Text* hint = _hint.Get()) hint->SetText("");
        return;
    }
    // Rounding up avoids showing 0 while time is left: 4.2 seconds read as 5 and 0.3 as 1.
    const int second = static_cast<int>(std::ceil(_remaining));
    // The text is rewritten only when the whole second changes, not on each frame.
    if (second == _shownSecond) return;
    _shownSecond = second;
    text->SetText(_format == Engine::Sdk::AdFormat::Rewarded ? "Reward in " + std::to_string(second) + " s"
                                                             : "Ends in " + std::to_string(second) + " s");
}

void AdPanelView::Update() {
    if (_finished || _watched) return;
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    _remaining -= Engine::Time::UnscaledDeltaTime();
    // The small tolerance absorbs rounding from the repeated subtraction, so a remainder of 1e-8
    // counts as the end.
    if (_remaining <= 1e-7) {
        _remaining = 0.0;
        _watched = true;
        ShowCountdown();
        // The function is copied to a local because it may close the panel, and Finish would then
        // clear _watchedToEnd while it is still running.
        if (auto watched = _watchedToEnd) watched();
        return;
    }
    ShowCountdown();
}

void AdPanelView::Close() {
    if (_finished) return;
    // The closed callback runs here, ahead of the destruction; the later OnDestroy finds _finished
    // set and does nothing.
    Finish();
    Engine::Object::Destroy(GetGameObject());
}

// Covers a panel that is destroyed without Close, so its owner still gets the closed callback.
void AdPanelView::OnDestroy() {
    Finish();
}

void AdPanelView::Finish() {
    if (_finished) return;
    // Set before the callback, so a callback that calls Close again returns early.
    _finished = true;
    _watchedToEnd = nullptr;
    // Moving the function to a local keeps it alive through the call even if the callback destroys
    // this view. A moved-from std::function has an unspecified value, hence the explicit reset.
    if (auto closed = std::move(_closed)) {
        _closed = nullptr;
        closed();
    }
}

}  // namespace BrelFramework::Fw
