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
        // The list keeps the tween alive while it runs (nothing is removed during the update); a callback may
        // kill tweens and add new ones, which moves the list but not the tweens.
        TweenCore* t = _tweens[i].get();
        if (t->IsKilled() || t->inSequence) {
            _holes = true;
            continue;
        }
        if (t->LinkDead()) {
            t->Kill(false);
            _holes = true;
            continue;
        }
        if (t->updateType == UpdateType::Manual) continue;
        t->Advance(deltaTime, unscaledDeltaTime);
        if (t->IsKilled() || t->inSequence) _holes = true;
    }
    --_updating;
    Compact();
}

void TweenManager::Compact() {
    if (_updating > 0 || !_holes) return;
    _holes = false;
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->IsKilled() || t->inSequence; });
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    // By index up to today's end: a kill callback may add tweens (not killed here) or kill others.
    ++_updating;
    int n = 0;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* t = _tweens[i].get();
        if (t->IsKilled() || t->inSequence || t->target != target) continue;
        t->Kill(complete);
        ++n;
    }
    --_updating;
    if (n > 0) _holes = true;
    Compact();
    return n;
}

int TweenManager::KillAll(bool complete) {
    const std::vector<std::shared_ptr<TweenCore>> all = _tweens;
    int n = 0;
    for (const auto& t : all)
        if (!t->IsKilled() && !t->inSequence) {
            t->Kill(complete);
            ++n;
        }
    _holes = true;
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
