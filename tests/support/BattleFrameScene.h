#pragma once

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/EntryPoints.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Testing {

// What a busy battle frame keeps doing: objects that move every frame (some with trigger colliders that meet
// and part again), looping tweens and sequences (with callbacks), a canvas of rows laid out by groups, texts that
// change every frame, ticking scopes, waiting tasks and streams. Everything repeats every kFramePeriod frames, so
// once a period has gone by every list has seen its largest size.
class BattleFrameScene {
public:
    static constexpr int kFramePeriod = 60;

    struct Counts {
        int updaters;
        int tweens;
        int canvasElements;
        int changingTexts;
        int colliders;
        int tickingScopes;
        int waitingTasks;
        int sequences;
    };
    static constexpr Counts kBattle{200, 300, 300, 50, 500, 20, 50, 100};

    explicit BattleFrameScene(Counts counts = kBattle) {
        using namespace Engine;
        GameObject* field = GameObject::Create("Field");
        for (int i = 0; i < counts.updaters; ++i) {
            GameObject* go = GameObject::Create("Mover", field->GetTransform());
            auto* m = go->AddComponent<Oscillator>();
            // Colliders ride on the movers first, the rest stand still in the lane.
            m->base = {LaneX(i), -5.0f + 10.0f * static_cast<float>(i) / static_cast<float>(counts.updaters), 0};
            m->phase = i;
            go->GetTransform()->SetLocalPosition(m->base);
        }
        for (int i = 0; i < counts.colliders; ++i) {
            GameObject* go = i < counts.updaters ? field->GetTransform()->GetChild(i)->GetGameObject()
                                                 : GameObject::Create("Body", field->GetTransform());
            if (i >= counts.updaters)
                go->GetTransform()->SetLocalPosition({LaneX(i), -5.0f + 10.0f * static_cast<float>(i % 97) / 97.0f, 0});
            if (i % 2)
                go->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
            else
                go->AddComponent<CircleCollider2D>()->SetRadius(0.15f);
            go->AddComponent<Hits>();
        }
        for (int i = 0; i < counts.tweens; ++i) {
            GameObject* go = GameObject::Create("Tweened", field->GetTransform());
            Tweens::LocalMoveX(go->GetTransform(), 1.0f, kFramePeriod / 120.0f).SetLoops(-1, LoopType::Yoyo);
        }
        // Lunges: a move out and back with a blow on the way, a pause, again (a period holds two).
        for (int i = 0; i < counts.sequences; ++i) {
            Transform* t = GameObject::Create("Lunging", field->GetTransform())->GetTransform();
            Sequence lunge = Tweens::CreateSequence();
            lunge.Append(Tweens::LocalMoveX(t, -0.5f, kFramePeriod / 300.0f));
            lunge.Join(Tweens::LocalScale(t, 1.2f, kFramePeriod / 600.0f));
            lunge.Append(Tweens::LocalMoveX(t, 0.0f, kFramePeriod / 300.0f).SetEase(Ease::OutBounce));
            lunge.InsertCallback(kFramePeriod / 400.0f, [this] { ++_blows; });
            lunge.AppendInterval(kFramePeriod / 600.0f);
            lunge.SetLoops(-1, LoopType::Restart);
        }

        GameObject* canvasObject = GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<CanvasScaler>();
        canvasObject->AddComponent<Canvas>();
        GameObject* column = GameObject::CreateUI("Column", canvasObject->GetTransform());
        column->AddComponent<VerticalLayoutGroup>();
        column->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        int elements = 2;
        GameObject* row = nullptr;
        for (int i = 0; elements < counts.canvasElements - counts.changingTexts; ++i) {
            if (i % 10 == 0) {
                row = GameObject::CreateUI("Row", column->GetTransform());
                row->AddComponent<HorizontalLayoutGroup>();
                ++elements;
            }
            GameObject::CreateUI("Cell", row->GetTransform())->AddComponent<Image>();
            ++elements;
        }
        for (int i = 0; i < counts.changingTexts; ++i) {
            GameObject* go = GameObject::CreateUI("Number", canvasObject->GetTransform());
            go->GetRectTransform()->SetSizeDelta({120, 40});
            _texts.push_back(go->AddComponent<Text>());
        }

        for (int i = 0; i < counts.tickingScopes; ++i) {
            ContainerBuilder builder;
            builder.RegisterEntryPoint<Ticker>();
            _scopes.push_back(Container::Create(std::move(builder)));
        }
        for (int i = 0; i < counts.waitingTasks; ++i) Wait(_cts.Token(), i).Forget();
        _subscriptions.push_back(_frames.Subscribe([this](const int& v) { _sum += v; }));
        _subscriptions.push_back(_value.Subscribe([this](const int& v) { _sum += v; }));
    }
    ~BattleFrameScene() {
        _cts.Cancel();
        for (auto& s : _subscriptions) s->Dispose();
        for (auto& s : _scopes) s->Dispose();
    }
    BattleFrameScene(const BattleFrameScene&) = delete;
    BattleFrameScene& operator=(const BattleFrameScene&) = delete;

    // The scene's own per-frame work (call it before each frame): new text values (unless told not to) and
    // stream events.
    void Drive(bool changeTexts = true) {
        const int frame = Engine::Time::FrameCount();
        for (size_t i = 0; changeTexts && i < _texts.size(); ++i) {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, (frame + static_cast<int>(i)) % 1000).ptr;
            _texts[i]->SetText(std::string(digits, end));  // short enough to be stored in place
        }
        _frames.OnNext(frame);
        _value.SetValue(frame % 7);
    }
    // How often the sequences' callbacks have fired.
    long long Blows() const { return _blows; }

private:
    class Oscillator : public Engine::Component {
    public:
        Engine::Vector3 base;
        int phase = 0;
        void Update() override {
            const float t = static_cast<float>((Engine::Time::FrameCount() + phase) % kFramePeriod) / kFramePeriod;
            GetTransform()->SetLocalPosition(base + Engine::Vector3{0.6f * std::sin(6.2831853f * t), 0, 0});
        }
    };
    class Hits : public Engine::Component, public Engine::ITriggerListener2D {
    public:
        long stays = 0;
        void OnTriggerStay2D(Engine::Collider2D&) override { ++stays; }
    };
    class Ticker : public Engine::ITickable {
    public:
        long ticks = 0;
        void Tick() override { ++ticks; }
    };

    // A portrait field: a 1.6-wide lane down the middle of 5.6 x 10.
    static float LaneX(int i) { return -0.8f + 1.6f * static_cast<float>((i * 37) % 100) / 100.0f; }

    static Engine::Task<void> Wait(Engine::CancellationToken token, int i) {
        while (!token.IsCancellationRequested()) {
            if (i % 2)
                co_await Engine::Async::NextFrame(token);
            else
                co_await Engine::Async::Delay(0.05, Engine::DelayType::Scaled, token);
        }
    }

    std::vector<Engine::Text*> _texts;
    std::vector<std::shared_ptr<Engine::Container>> _scopes;
    Engine::CancellationTokenSource _cts;
    Engine::Subject<int> _frames;
    Engine::ReactiveProperty<int> _value;
    std::vector<Engine::DisposablePtr> _subscriptions;
    long long _sum = 0;
    long long _blows = 0;
};

}  // namespace Testing
