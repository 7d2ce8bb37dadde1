#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/core/BlockPool.h"

namespace Engine {

class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    void Add(float start, const Tween& tween) {
        const std::shared_ptr<TweenCore>& core = tween.Core();
        if (!core) return;
        if (IsStarted() || IsKilled()) {
            Log::Error("A tween cannot join a sequence that has started");
            return;
        }
        if (core.get() == this || core->inSequence || core->IsStarted() || core->IsKilled()) {
            Log::Error("Only a new tween that is in no sequence can join a sequence");
            return;
        }
        if (!std::isfinite(core->TotalDuration())) {
            Log::Error("A tween that loops for ever cannot join a sequence");
            return;
        }
        core->inSequence = true;
        start = std::max(0.0f, start);
        _entries.push_back({start, core, nullptr, false});
        _lastStart = start;
        duration = std::max(duration, start + core->TotalDuration());
    }

    void AddCallback(float time, std::function<void()> callback) {
        if (IsStarted() || IsKilled() || !callback) return;
        time = std::max(0.0f, time);
        _entries.push_back({time, nullptr, std::move(callback), false});
        duration = std::max(duration, time);
    }

    void AddInterval(float seconds) {
        if (!IsStarted() && seconds > 0) duration += seconds;
    }

    float LastStart() const { return _lastStart; }

protected:
    void Render(float fraction, int loop) override {
        const float t = fraction * duration;
        if (loop != _loop || t < _last) {
            if (_loop >= 0) Rewind();
            _loop = loop;
            _last = -1.0f;
        }
        // Stop at every time where something starts, ends or fires, so that a long step keeps their order: each
        // stop is the earliest such time after the one before, and the step ends at t.
        for (;;) {
            float stop = t;
            for (const Entry& e : _entries) {
                const float times[2] = {e.start, e.tween ? e.start + e.tween->TotalDuration() : e.start};
                for (float s : times)
                    if (s > _last && s < stop) stop = s;
            }
            for (size_t i = 0; i < _entries.size(); ++i) {
                Entry& e = _entries[i];
                if (e.start > stop) continue;
                if (e.tween) {
                    // At the sequence's end every tween ends, whatever the rounding of the start times.
                    const double local = stop >= duration ? e.tween->TotalDuration() : stop - e.start;
                    if (!e.tween->IsCompleted() && !e.tween->IsKilled()) e.tween->Goto(local);
                } else if (!e.fired && e.start > _last) {
                    e.fired = true;
                    auto callback = e.callback;  // the callback may add to nothing, but keep it alive
                    Fire(callback, "sequence callback");
                }
                if (IsKilled()) return;
            }
            _last = stop;
            if (!(stop < t)) return;
        }
    }

    void OnKilled() override {
        for (Entry& e : _entries)
            if (e.tween) e.tween->Kill(false);
    }

private:
    struct Entry {
        float start;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired;
    };

    // Back to the start values for the next loop: later tweens first, so earlier ones win on a shared target.
    void Rewind() {
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if (it->tween)
                it->tween->RestartAt0();
            else
                it->fired = false;
        }
    }

    // Pooled like the tweens: the sequences a fight starts at every step reuse the blocks of ended ones.
    std::vector<Entry, BlockPoolAllocator<Entry>> _entries;
    float _lastStart = 0.0f;
    float _last = -1.0f;
    int _loop = -1;
};

namespace {
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    return static_cast<SequenceCore*>(core.get());
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (_core) AsSequence(_core)->Add(_core->duration, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (_core) AsSequence(_core)->Add(AsSequence(_core)->LastStart(), tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (_core) AsSequence(_core)->Add(atTime, tween);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (_core) AsSequence(_core)->AddCallback(_core->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (_core) AsSequence(_core)->AddCallback(atTime, std::move(callback));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_core) AsSequence(_core)->AddInterval(seconds);
    return *this;
}

std::shared_ptr<TweenCore> TweenManager::NewSequenceCore() {
    return MakePooledShared<SequenceCore>();
}

}  // namespace Engine
