#include <benchmark/benchmark.h>

#include <vector>

#include "engine/async/Async.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Runtime.h"
#include "engine/reactive/Subject.h"

using namespace Engine;

namespace {

Task<void> WaitLong(CancellationToken token) {
    co_await Async::Delay(1e9, DelayType::Scaled, token);
}

// One frame with 1,000 tasks each waiting on a long delay: the per-frame cost of waiting.
void BM_ThousandWaitingTasksPerFrame(benchmark::State& state) {
    Runtime runtime;
    CancellationTokenSource cts;
    for (int i = 0; i < 1000; ++i) WaitLong(cts.Token()).Forget();
    runtime.Step(1.0 / 60.0);
    for (auto _ : state) runtime.Step(1.0 / 60.0);
    cts.Cancel();
}
BENCHMARK(BM_ThousandWaitingTasksPerFrame);

Task<void> OneFrame() {
    co_await Async::NextFrame();
}

// Start, suspend and finish 1,000 short tasks per frame (coroutine frames are the only allocations).
void BM_ThousandShortTasksPerFrame(benchmark::State& state) {
    Runtime runtime;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) OneFrame().Forget();
        runtime.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_ThousandShortTasksPerFrame);

// 10,000 notifications to 10 subscribers.
void BM_SubjectTenThousandToTen(benchmark::State& state) {
    Subject<int> subject;
    long long sum = 0;
    std::vector<DisposablePtr> subs;
    for (int i = 0; i < 10; ++i) subs.push_back(subject.Subscribe([&sum](const int& v) { sum += v; }));
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) subject.OnNext(i);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SubjectTenThousandToTen);

}  // namespace
