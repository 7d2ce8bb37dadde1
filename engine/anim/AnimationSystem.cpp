/*
 * Advances animators, particle systems and video players once per frame from a runtime hook. Each
 * item carries its own index in its list, so removal needs no search. Removals during the frame
 * leave null holes, which are closed after all three passes.
 */
#include "engine/anim/AnimationSystem.h"

#include <exception>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/VideoPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

int& AnimationSystem::SlotOf(Animator* a) {
    return a->_slot;
}
int& AnimationSystem::SlotOf(ParticleSystem* p) {
    return p->_slot;
}
int& AnimationSystem::SlotOf(VideoPlayer* v) {
    return v->_slot;
}

template <class T>
void AnimationSystem::LiveList<T>::Compact() {
    // Moves live items down in order and updates their slots: A, null, C becomes A, C with C's
    // slot 1.
    size_t w = 0;
    for (size_t r = 0; r < items.size(); ++r)
        if (T* item = items[r]) {
            if (w != r) {
                SlotOf(item) = static_cast<int>(w);
                items[w] = item;
            }
            ++w;
        }
    items.resize(w);
    holes = 0;
}

AnimationSystem::AnimationSystem() {
    // The hook captures `this`, so the destructor has to remove it.
    _hook = Runtime::Current().AddHook(FramePhase::Animation, [this] { Tick(); });
}

AnimationSystem::~AnimationSystem() {
    // Items may outlive the system; -1 tells them they are in no list.
    for (Animator* a : _animators.items)
        if (a) a->_slot = -1;
    for (ParticleSystem* p : _particles.items)
        if (p) p->_slot = -1;
    for (VideoPlayer* v : _videos.items)
        if (v) v->_slot = -1;
    if (Runtime* rt = Runtime::TryCurrent()) rt->RemoveHook(_hook);
}

uint32_t AnimationSystem::NextRandomSeed() {
    // Unsigned arithmetic wraps at 32 bits, so the sequence is repeatable.
    _seed = _seed * 747796405u + 2891336453u;
    return _seed;
}

void AnimationSystem::AddAnimator(Animator* a) {
    _animators.Add(a, a->_slot);
}
void AnimationSystem::RemoveAnimator(Animator* a) {
    _animators.Remove(a->_slot, _iterating > 0);
}
void AnimationSystem::AddParticleSystem(ParticleSystem* p) {
    _particles.Add(p, p->_slot);
}
void AnimationSystem::RemoveParticleSystem(ParticleSystem* p) {
    _particles.Remove(p->_slot, _iterating > 0);
}
void AnimationSystem::AddVideoPlayer(VideoPlayer* v) {
    _videos.Add(v, v->_slot);
}
void AnimationSystem::RemoveVideoPlayer(VideoPlayer* v) {
    _videos.Remove(v->_slot, _iterating > 0);
}

namespace {
template <class T, class F>
void Each(const std::vector<T*>& items, F&& f) {
    const size_t count = items.size();  // newcomers wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        // Read by index, since an update may add items and reallocate the vector.
        T* item = items[i];
        if (!item) continue;
        // One failing item is logged and the others still update.
        try {
            f(item);
        } catch (const std::exception& e) {
            Log::Error(std::string("Animation update failed: ") + e.what(), item);
        }
    }
}
}  // namespace

void AnimationSystem::Tick() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Tells the Remove methods that a pass is running.
    ++_iterating;
    Each(_animators.items, [scaled](Animator* a) { a->Advance(scaled); });
    Each(_particles.items, [scaled](ParticleSystem* p) { p->Simulate(scaled); });
    Each(_videos.items, [unscaled](VideoPlayer* v) { v->Advance(unscaled); });
    --_iterating;
    // Only now, as an update of one kind may remove items of another.
    if (_animators.holes) _animators.Compact();
    if (_particles.holes) _particles.Compact();
    if (_videos.holes) _videos.Compact();
}

}  // namespace Engine
