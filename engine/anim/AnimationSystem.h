#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {

class Animator;
class ParticleSystem;
class VideoPlayer;

// Runs the live animators, then the particle systems, then the video players, each in the order they became
// active, once per frame in FramePhase::Animation. Components enabled during the pass run from the next frame;
// components disabled during it are skipped.
class AnimationSystem : public RuntimeService {
public:
    AnimationSystem();
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem& Get() { return Runtime::Current().GetService<AnimationSystem>(); }

    void Tick();
    // Seeds for the particle systems' own generators: the same sequence in every run.
    uint32_t NextRandomSeed();

    void AddAnimator(Animator* a);
    void RemoveAnimator(Animator* a);
    void AddParticleSystem(ParticleSystem* p);
    void RemoveParticleSystem(ParticleSystem* p);
    // The live systems in the order they became active; a removed system leaves a null until the next pass ends.
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles.items; }
    void AddVideoPlayer(VideoPlayer* v);
    void RemoveVideoPlayer(VideoPlayer* v);

private:
    // Removal leaves a hole. The holes are closed after each pass, or once they are half the list: closing
    // writes each moved item's slot, and a crowd removes many in a frame.
    template <class T>
    struct LiveList {
        std::vector<T*> items;
        size_t holes = 0;
        void Add(T* item, int& slot) {
            if (slot >= 0) return;
            slot = static_cast<int>(items.size());
            items.push_back(item);
        }
        void Remove(int& slot, bool iterating) {
            if (slot < 0 || slot >= static_cast<int>(items.size())) return;
            items[static_cast<size_t>(slot)] = nullptr;
            slot = -1;
            ++holes;
            if (!iterating && 2 * holes > items.size()) Compact();
        }
        void Compact();
    };

    static int& SlotOf(Animator* a);
    static int& SlotOf(ParticleSystem* p);
    static int& SlotOf(VideoPlayer* v);

    LiveList<Animator> _animators;
    LiveList<ParticleSystem> _particles;
    LiveList<VideoPlayer> _videos;
    int _iterating = 0;
    uint32_t _seed = 0x2545F491u;
    Runtime::HookId _hook = 0;
};

}  // namespace Engine
