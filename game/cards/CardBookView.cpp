/*
 * Drives the card book's window: its visibility, its button texts, the category title and the
 * scroll position. Start fills in the texts and hides the window until Show is called. Scrolling
 * uses a normalized position, where 1 is the top and 0 the bottom, and ScrollToItem turns a cell
 * index into such a position and slides there.
 */
#include "game/cards/CardBookView.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/async/DestroyToken.h"
#include "game/app/ApplicationManager.h"
#include "game/master/CardBookSettingsMaster.h"
#include "game/master/MasterManager.h"
#include "game/services/ProgressTimer.h"
#include "game/services/UiTextTable.h"

void CardBookView::Start() {
    GetGameObject()->SetActive(false);
    ButtonView* buy = _buyButtonView.Get();
    if (buy) buy->SetButtonText(0, UiTextTable::GetText(UiTextKey::RandomEnhance));
    const ApplicationManager* app = ApplicationManager::Instance();
    // Each step of this lookup may yield null; the price text is then left as it was, and the
    // other texts are still set.
    const MasterManager* masters = app ? app->MasterManager() : nullptr;
    const auto& settings = masters ? masters->CardBookSettingsMaster() : nullptr;
    const CardBookSettingsMasterRow* row = settings ? settings->GetRowAt(0) : nullptr;
    if (buy && row) buy->SetButtonText(1, fmt::format(kPriceFormat, row->EnhancePrice));
    if (ButtonView* close = _closeButtonView.Get()) close->SetButtonText(UiTextTable::GetText(UiTextKey::Close));
}

void CardBookView::Show() {
    GetGameObject()->SetActive(true);
}

void CardBookView::Hide() {
    GetGameObject()->SetActive(false);
}

void CardBookView::SetEnhancementEnable(bool enable) {
    if (ButtonView* buy = _buyButtonView.Get()) buy->SetInteractable(enable);
}

void CardBookView::SetScrollPositionTop() {
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void CardBookView::ScrollToItem(int index) {
    Engine::ScrollRect* scroll = _scrollRect.Get();
    Engine::GridLayoutGroup* grid = _gridLayoutGroup.Get();
    if (!scroll || !grid) return;
    if (index < 0 || index >= grid->GetTransform()->ChildCount()) return;
    const float start = scroll->VerticalNormalizedPosition();
    // Only a fixed column count tells how many cells share a row. Any other constraint gives 0,
    // which also avoids a division by zero below, and the target becomes row 0, the top.
    const int columns =
        grid->GetConstraint() == Engine::GridLayoutGroup::Constraint::FixedColumnCount ? grid->ConstraintCount() : 0;
    // With 3 columns, index 7 is in row 2, counted from 0.
    const int row = columns > 0 ? index / columns : 0;
    const Engine::RectTransform* content = scroll->Content();
    const Engine::RectTransform* viewport = scroll->Viewport();
    // The distance the content can travel. With content 1000 high, a viewport of 400 and rows 200
    // apart, it is 600: row 2 gives 1 - 400 / 600, about 0.33, and row 4 gives a negative value
    // that is clamped to 0, the bottom.
    const float scrollable = content && viewport ? content->GetRect().height - viewport->GetRect().height : 0.0f;
    // Content no taller than its viewport has nowhere to scroll: it stays at the top.
    const float target =
        scrollable > 0.0f
            ? std::clamp(1.0f - (grid->CellSize().y + grid->Spacing().y) * static_cast<float>(row) / scrollable, 0.0f,
                         1.0f)
            : 1.0f;
    // The slide outlives this call, so its callbacks hold a checked reference. From 1 to 0.4, a
    // progress of 0.5 sets 0.7.
    Engine::Ref<Engine::ScrollRect> ref = scroll;
    ProgressTimer::Start(
        kScrollSeconds, Engine::GetCancellationTokenOnDestroy(this),
        [ref, start, target](float progress) {
            if (Engine::ScrollRect* s = ref.Get())
                s->SetVerticalNormalizedPosition(start + (target - start) * progress);
        },
        [ref, target] {
            if (Engine::ScrollRect* s = ref.Get()) s->SetVerticalNormalizedPosition(target);
        });
}

void CardBookView::ShowCategoryTitle(int category) {
    Engine::Text* title = _titleText.Get();
    // An unnamed category leaves the previous title in place.
    if (!title || category < 0 || static_cast<size_t>(category) >= kCategoryTitles.size()) return;
    title->SetText(kCategoryTitles[static_cast<size_t>(category)]);
}
