#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Engine {

TweenManager::TweenManager() {
    _hook =
        Runtime::Current().AddHook(FramePhase::Tween, [this] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

TweenManager::~TweenManager() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->RemoveHook(_hook);
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    _tweens.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    ++_updating;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy: a callback may kill tweens and add new ones (which moves the list).
        const std::shared_ptr<TweenCore> t = _tweens[i];
        if (t->IsKilled() || t->inSequence) continue;
        if (t->LinkDead()) {
            t->Kill(false);
            continue;
        }
        if (t->updateType == UpdateType::Manual) continue;
        t->Advance(deltaTime, unscaledDeltaTime);
    }
    --_updating;
    Compact();
}

void TweenManager::Compact() {
    if (_updating > 0) return;
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                                 [](const std::shared_ptr<TweenCore>& t) { return t->IsKilled() || t->inSequence; }),
                  _tweens.end());
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    std::vector<std::shared_ptr<TweenCore>> matches;
    for (const auto& t : _tweens)
        if (!t->IsKilled() && !t->inSequence && t->target == target) matches.push_back(t);
    for (const auto& t : matches) t->Kill(complete);
    Compact();
    return static_cast<int>(matches.size());
}

int TweenManager::KillAll(bool complete) {
    const std::vector<std::shared_ptr<TweenCore>> all = _tweens;
    int n = 0;
    for (const auto& t : all)
        if (!t->IsKilled() && !t->inSequence) {
            t->Kill(complete);
            ++n;
        }
    Compact();
    return n;
}

bool TweenManager::IsTweening(const void* target) const {
    for (const auto& t : _tweens)
        if (!t->IsKilled() && !t->inSequence && t->target == target) return true;
    return false;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto& t : _tweens)
        if (!t->IsKilled() && !t->inSequence) ++n;
    return n;
}

}  // namespace Engine
