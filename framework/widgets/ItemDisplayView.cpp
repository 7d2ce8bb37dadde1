/*
 * Shows, hides and slides one page by moving its local x and switching its object on or off. Each
 * request first cancels the slide and the delayed deactivation of the one before, so the last
 * request wins. Slides need the width that Awake measures; until then their distance is 0.
 */
#include "framework/widgets/ItemDisplayView.h"

#include "engine/async/Async.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace BrelFramework::Fw {

ItemDisplayView::ItemDisplayView(const ItemDisplayView& other)
    : Component(other), _onStartDisplay(other._onStartDisplay), _content(other._content) {}

void ItemDisplayView::Awake() {
    if (const Engine::RectTransform* rt = GetRectTransform()) _pageWidth = rt->GetRect().width;
    GetGameObject()->SetActive(false);
}

void ItemDisplayView::Start() {
    _onStartDisplay.Invoke(this);
}

void ItemDisplayView::SetActive(bool active) {
    CancelSlide();
    if (active) SetLocalX(0.0f);
    GetGameObject()->SetActive(active);
}

void ItemDisplayView::SlideIn(SlideSide side) {
    CancelSlide();
    // The page is put beside its place before it is activated, so it does not show at its old
    // position first.
    SetLocalX(SideX(side));
    GetGameObject()->SetActive(true);
    _slide = Engine::Tweens::LocalMoveX(GetTransform(), 0.0f, kSlideSeconds);
}

void ItemDisplayView::SlideOut(SlideSide side) {
    CancelSlide();
    // The slide starts from the centre even when a slide in was only half done.
    SetLocalX(0.0f);
    _slide = Engine::Tweens::LocalMoveX(GetTransform(), SideX(side), kSlideSeconds);
    Engine::Ref<ItemDisplayView> self = this;
    _slideOut = Engine::Routine::Start(
        this, [self](Engine::CancellationToken token) { return DeactivateAfterSlideAsync(self, std::move(token)); });
}

Engine::Task<void> ItemDisplayView::DeactivateAfterSlideAsync(Engine::Ref<ItemDisplayView> self,
                                                              Engine::CancellationToken token) {
    // The token lets CancelSlide end this wait; otherwise a SlideIn 0.2 s after a SlideOut would
    // be hidden again 0.3 s later.
    co_await Engine::Async::Delay(kSlideSeconds, Engine::DelayType::Realtime, token);
    if (ItemDisplayView* view = self.Get()) view->GetGameObject()->SetActive(false);
}

float ItemDisplayView::SideX(SlideSide side) const {
    // A page 1000 wide goes to 1100 or -1100.
    return side == SlideSide::Right ? _pageWidth * kSlideDistance : -_pageWidth * kSlideDistance;
}

void ItemDisplayView::CancelSlide() {
    _slideOut.Stop();
    _slide.Kill();
}

void ItemDisplayView::SetLocalX(float x) {
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->LocalPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

}  // namespace BrelFramework::Fw
