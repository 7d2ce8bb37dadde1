/*
 * Times the separate stages of a UI frame on one fixed screen, and the update of many tweens. The
 * screen's constructor builds the hierarchy and forces a first layout, so each UI benchmark starts
 * from a laid-out canvas and then calls a single stage of the UI system in its loop. A Runtime is
 * declared before the screen in each case, since the services and objects are used through it.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace Engine;

namespace {

// A card-list screen of 300 elements: a scroll view over a column of 25 rows, each row a panel with a label, a
// button and 9 icons laid out by a row group, the column fitted to its rows.
struct ListScreen {
    Canvas* canvas = nullptr;
    // Counts what Add creates; the canvas root and the event system are made directly and are left
    // out.
    int elements = 0;

    ListScreen() {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* root = GameObject::CreateUI("Canvas");
        root->AddComponent<CanvasScaler>();
        canvas = root->AddComponent<Canvas>();
        GameObject* view = Add("Scroll", root);
        view->GetRectTransform()->SetSizeDelta({1000, 1600});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        GameObject* content = Add("Content", view);
        RectTransform* crt = content->GetRectTransform();
        // The content stretches across the top edge of the view and has its pivot there, so a
        // change of height extends it downwards.
        crt->SetAnchorMin({0, 1});
        crt->SetAnchorMax({1, 1});
        crt->SetPivot({0.5f, 1});
        auto* column = content->AddComponent<VerticalLayoutGroup>();
        column->SetSpacing(10);
        column->SetChildForceExpandHeight(false);
        // Takes the content's height from the column's preferred size, so it follows the number of
        // rows.
        content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(crt);
        // The view and the content are already counted, so 24 full rows of 12 reach 290; the last
        // row adds itself, a label, a button and 7 icons to stop at 300. Only the icons check the
        // limit, so a row begun at 298 would end at 301.
        while (elements < 300) {
            GameObject* row = Add("Row", content);
            row->AddComponent<Image>();
            auto* h = row->AddComponent<HorizontalLayoutGroup>();
            // The row group leaves the children's width and height alone, so the sizes set on the
            // label, button and icons below stay in force.
            h->SetChildControlWidth(false);
            h->SetChildControlHeight(false);
            h->SetSpacing(6);
            row->AddComponent<CanvasGroup>();
            GameObject* label = Add("Label", row);
            label->GetRectTransform()->SetSizeDelta({200, 60});
            auto* text = label->AddComponent<Text>();
            text->SetText("Card <b>12</b>");
            GameObject* button = Add("Button", row);
            button->GetRectTransform()->SetSizeDelta({120, 60});
            button->AddComponent<Image>();
            button->AddComponent<Button>();
            for (int i = 0; i < 9 && elements < 300; ++i)
                Add("Icon", row)->AddComponent<Image>()->GetRectTransform()->SetSizeDelta({60, 60});
        }
        Canvas::ForceUpdateCanvases();
    }

    GameObject* Add(const char* name, GameObject* parent) {
        ++elements;
        return GameObject::CreateUI(name, parent->GetTransform());
    }
};

void BM_CanvasLayout300(benchmark::State& state) {
    Runtime runtime;
    ListScreen screen;
    UiSystem& ui = runtime.GetService<UiSystem>();
    // Nothing on the screen changes between calls, so this is the cost of updating a canvas that
    // is already laid out.
    for (auto _ : state) ui.UpdateCanvases();
    state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_CanvasLayout300)->Unit(benchmark::kMicrosecond);

void BM_CanvasRaycast300(benchmark::State& state) {
    Runtime runtime;
    ListScreen screen;
    UiSystem& ui = runtime.GetService<UiSystem>();
    const Vector2 points[] = {{540, 960}, {200, 1500}, {900, 400}, {10, 10}};
    size_t i = 0;
    // Takes the four points in turn, so the result is a mean over different places on the screen
    // rather than the cost of one hit.
    for (auto _ : state) benchmark::DoNotOptimize(ui.RaycastAll(points[i++ % 4]));
    state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_CanvasRaycast300)->Unit(benchmark::kMicrosecond);

void BM_CanvasDrawList300(benchmark::State& state) {
    Runtime runtime;
    ListScreen screen;
    UiSystem& ui = runtime.GetService<UiSystem>();
    DrawList list;
    for (auto _ : state) {
        // Cleared each time, so the list does not grow and the size read after the loop is that of
        // one frame.
        list.Clear();
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.Size());
    }
    state.counters["items"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_CanvasDrawList300)->Unit(benchmark::kMicrosecond);

// One frame's update of 1,000 running tweens (moves, scales and fades, looping for ever).
void BM_Tweens1000(benchmark::State& state) {
    Runtime runtime;
    std::vector<Tween> tweens;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::CreateUI("Target");
        // The remainder shares the targets out as 334 moves, 333 scales and 333 fades.
        switch (i % 3) {
            case 0:
                tweens.push_back(Tweens::LocalMove(go->GetTransform(), {100, 50, 0}, 1.5f));
                break;
            case 1:
                tweens.push_back(Tweens::LocalScale(go->GetTransform(), 1.15f, 0.5f));
                break;
            default:
                tweens.push_back(Tweens::Fade(go->AddComponent<Image>(), 0, 0.8f));
                break;
        }
        // Endless loops keep all 1,000 tweens running however many iterations are timed; if they
        // ended, later updates would do less work than the item count claims.
        tweens.back().SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    }
    TweenManager& manager = runtime.GetService<TweenManager>();
    // Calls the manager directly with a sixtieth of a second for both deltas, which leaves the
    // rest of the frame out of the time.
    for (auto _ : state) manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tweens1000)->Unit(benchmark::kMicrosecond);

}  // namespace
