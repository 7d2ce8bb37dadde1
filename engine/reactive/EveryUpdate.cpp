#include "engine/reactive/EveryUpdate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/reactive/AddTo.h"
#include "engine/reactive/Subject.h"

namespace Engine {

namespace {

// Ahead of the task scheduler's poll in the same phase.
constexpr int kFrameStreamOrder = -10;

class FrameStreams : public RuntimeService {
public:
    FrameStreams() {
        _hook = Runtime::Current().AddHook(
            FramePhase::FrameUpdate, [this] { frames.OnNextToMany(static_cast<long long>(Time::FrameCount())); },
            kFrameStreamOrder);
    }
    ~FrameStreams() override {
        frames.Dispose();
        if (Runtime* rt = Runtime::TryCurrent()) rt->RemoveHook(_hook);
    }
    Subject<long long> frames;

private:
    Runtime::HookId _hook;
};

// A component's frame stream: passes the frame on while the component is active and enabled. Every enemy has
// one, and the walk asks for what it reads in steps ahead (see ObserverList::ForEachAhead): the component and
// the handler behind, then that handler's capture, then the handler's own steps.
struct ComponentFrames {
    Ref<const Component> ref;
    ObserverPtr<long long> downstream;

    void operator()(const long long& frame) const {
        if (const Component* live = ref.Get(); live && live->IsActiveAndEnabled()) downstream->OnNext(frame);
    }
    void PrefetchForCall(int step) const noexcept {
        if (step == 0) {
            ref.Prefetch();
            PrefetchBytes<sizeof(Observer<long long>)>(downstream.get());
        } else if (step == 1) {
            downstream->onNext.PrefetchTarget();
        } else {
            downstream->onNext.PrefetchForCall(step - 2);
        }
    }
};

}  // namespace

Observable<long long> detail::FrameStream() {
    return EveryUpdate();
}

double detail::OperatorClock(bool unscaled) {
    return unscaled ? Time::UnscaledTimeAsDouble() : Time::TimeAsDouble();
}

Observable<long long> EveryUpdate() {
    return Observable<long long>([](ObserverPtr<long long> o) {
        return Runtime::Current().GetService<FrameStreams>().frames.SubscribeObserver(std::move(o));
    });
}

Observable<long long> UpdateAsObservable(const Component* component) {
    Ref<const Component> ref = component;
    return Observable<long long>([ref](ObserverPtr<long long> o) -> DisposablePtr {
        const Component* c = ref.Get();
        if (!c) {
            o->OnCompleted();
            return Disposable::Empty();
        }
        auto frames = EveryUpdate().Subscribe(ComponentFrames{ref, o});
        auto completion = Disposable::Create([frames, o] {
            frames->Dispose();
            o->OnCompleted();
        });
        AddTo(completion, c);
        return Disposable::Create([frames] { frames->Dispose(); });
    });
}

}  // namespace Engine
