/*
 * Exercises the push-style streams: a subject fans each value out to its observers, a property
 * adds a current value, operators derive new streams, and disposers end subscriptions. Handlers
 * capture local counters or a log by reference, the test emits values or steps frames, and the log
 * is then compared with the expected order. Much of the weight lies on what handlers may do in the
 * middle of an emission: emit again, subscribe, dispose a neighbour or destroy the subject.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reactive/AddTo.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/EveryUpdate.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class ReactiveTest : public Testing::EngineFixture {};
using Strings = std::vector<std::string>;

TEST_F(ReactiveTest, SubjectDeliversInSubscriptionOrderWithoutReplay) {
    Subject<int> s;
    s.OnNext(0);  // nobody listens: lost
    Strings got;
    auto a = s.Subscribe([&](const int& v) { got.push_back("a" + std::to_string(v)); });
    auto b = s.Subscribe([&](const int& v) { got.push_back("b" + std::to_string(v)); });
    s.OnNext(1);
    // Ends a alone; b keeps its subscription, so 2 is logged as "b2" with no "a2".
    a->Dispose();
    a->Dispose();  // idempotent
    s.OnNext(2);
    EXPECT_EQ(got, (Strings{"a1", "b1", "b2"}));
}

TEST_F(ReactiveTest, SubjectIsReentrant) {
    Subject<int> s;
    Strings got;
    // Declared ahead of the first handler, which captures both by reference and reads them when it
    // runs; second is not assigned until after that handler is subscribed.
    DisposablePtr late, second;
    // 1: emits again from inside a handler; the nested value reaches everyone before the outer one goes on.
    auto first = s.Subscribe([&](const int& v) {
        got.push_back("first" + std::to_string(v));
        // The nested call runs to its end inside this handler: first1, then first10 and second10,
        // and then the outer emission resumes with second1.
        if (v == 1) s.OnNext(10);
        // 2: subscribes during an emission: the newcomer hears only later values.
        if (v == 2 && !late) late = s.Subscribe([&](const int& x) { got.push_back("late" + std::to_string(x)); });
        // 3: disposes the next subscriber during an emission: it hears nothing more, this one included.
        if (v == 3) second->Dispose();
    });
    second = s.Subscribe([&](const int& v) { got.push_back("second" + std::to_string(v)); });
    s.OnNext(1);
    EXPECT_EQ(got, (Strings{"first1", "first10", "second10", "second1"}));
    got.clear();
    // late is subscribed while 2 is being delivered and so misses it; 4 reaches it after second,
    // in subscription order.
    s.OnNext(2);
    s.OnNext(4);
    EXPECT_EQ(got, (Strings{"first2", "second2", "first4", "second4", "late4"}));
    got.clear();
    s.OnNext(3);
    // No "second3": the first handler disposed it before the emission got that far, while late,
    // further down the list, still heard the value.
    EXPECT_EQ(got, (Strings{"first3", "late3"}));
}

// A handler whose capture says what its call reads, as a component's frame relay does.
struct Announced {
    // Points at the log of the play that subscribed it; that log must outlive any call of the
    // handler.
    Strings* got;
    int i;
    void operator()(const int& v) const { got->push_back("announced" + std::to_string(i) + ":" + std::to_string(v)); }
    // Does nothing, so the log cannot depend on whether or how often a walk calls it.
    void PrefetchForCall(int) const noexcept {}
};

// The walk that asks for observers ahead hears exactly what the plain walk does, whatever handlers do to the
// list meanwhile: removing those it has already asked for, adding newcomers, emitting again from inside.
TEST_F(ReactiveTest, TheWalkThatAsksAheadDeliversAsThePlainOne) {
    // Runs one fixed script with count subscribers and returns what they logged; ahead picks the
    // walk and changes nothing else.
    const auto play = [](int count, bool ahead) {
        Subject<int> s;
        Strings got;
        std::vector<DisposablePtr> subs;
        // Handlers that emit from inside go through this too, so nested emissions use the same
        // walk as the outer one.
        const auto emit = [&](int v) { ahead ? s.OnNextToMany(v) : s.OnNext(v); };
        for (int i = 0; i < count; ++i) {
            // Subscribers 3, 7, 11 and so on are Announced, the others plain lambdas, so both
            // kinds stand mixed in one list.
            if (i % 4 == 3) {
                subs.push_back(s.Subscribe(Announced{&got, i}));
                continue;
            }
            // i is captured by value because the loop variable moves on; the rest is by reference,
            // since subs is still being filled.
            subs.push_back(s.Subscribe([&, i](const int& v) {
                got.push_back(std::to_string(i) + ":" + std::to_string(v));
                // On value 1 a subscriber removes the one two places on: 0 removes 2, 6 removes 8.
                // Number 3 would qualify but is an Announced. The bound keeps the index inside the
                // original subscribers, and looking up by index stays valid when subs grows.
                if (v == 1 && i % 3 == 0 && i + 2 < count) subs[static_cast<size_t>(i + 2)]->Dispose();
                if (v == 1 && i == 1)
                    subs.push_back(s.Subscribe([&](const int& x) { got.push_back("new" + std::to_string(x)); }));
                // Nested emission from the end of the list. It happens for counts 1, 2, 5, 6 and
                // 17; with 4 and 40 the last subscriber is an Announced, and with 3 and 9 it was
                // already disposed on value 1.
                if (v == 2 && i == count - 1) emit(20);
                // The first subscriber removes up to five that follow it, among them number 2,
                // which it already disposed on value 1.
                if (v == 3 && i == 0)
                    for (int j = 1; j < count && j < 6; ++j) subs[static_cast<size_t>(j)]->Dispose();
            }));
        }
        for (int v : {1, 2, 3, 4}) emit(v);
        return got;
    };
    // The two walks are compared with each other, not with a written list, so the order itself
    // rests on the tests above. Count 0 covers an emission with no subscribers.
    for (int count : {0, 1, 2, 3, 4, 5, 6, 9, 17, 40})
        EXPECT_EQ(play(count, true), play(count, false)) << count << " subscribers";
}

// Subscriptions come and go in any order (their places are reused): the rest keep their order, and disposing
// an old subscription again never removes the newcomer that took its place.
TEST_F(ReactiveTest, SubscriptionsComeAndGoInAnyOrder) {
    Subject<int> s;
    Strings got;
    std::vector<DisposablePtr> subs;
    for (int i = 0; i < 8; ++i)
        subs.push_back(s.Subscribe([&got, i](const int&) { got.push_back(std::to_string(i)); }));
    // Takes out a middle one, the first, another middle one and the last; 1, 2, 4 and 6 remain.
    for (int i : {5, 0, 3, 7}) subs[static_cast<size_t>(i)]->Dispose();
    auto newcomer = s.Subscribe([&](const int&) { got.push_back("new"); });
    // Same disposers again, now that the newcomer is in the list; "new" in the log below shows
    // that it survived.
    for (int i : {5, 0, 3, 7}) subs[static_cast<size_t>(i)]->Dispose();
    s.OnNext(1);
    EXPECT_EQ(got, (Strings{"1", "2", "4", "6", "new"}));
    EXPECT_TRUE(s.HasObservers());
    for (auto& d : subs) d->Dispose();
    newcomer->Dispose();
    EXPECT_FALSE(s.HasObservers());
    // A disposer that outlives its subject does nothing.
    auto orphan = std::make_unique<Subject<int>>();
    auto lonely = orphan->Subscribe([](const int&) {});
    orphan.reset();
    lonely->Dispose();
    EXPECT_EQ(Disposable::Empty(), Disposable::Empty()) << "one shared empty disposable";
}

TEST_F(ReactiveTest, HandlerMayDisposeItselfAndTheSubject) {
    auto s = std::make_unique<Subject<int>>();
    int calls = 0;
    DisposablePtr self;
    // self is captured by reference because Subscribe returns the disposer after the handler has
    // been built.
    self = s->Subscribe([&](const int&) {
        ++calls;
        self->Dispose();
    });
    // Destroys the subject inside its own OnNext, which must then finish without touching the
    // destroyed object. The returned disposer is dropped here, and that does not end the
    // subscription: s could not be null below had this handler not run.
    s->Subscribe([&](const int&) { s.reset(); });
    s->OnNext(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s, nullptr);
}

TEST_F(ReactiveTest, CompletedOrDisposedSubjectIgnoresFurtherUse) {
    Subject<int> s;
    int values = 0, completions = 0;
    s.Subscribe([&](const int&) { ++values; }, [&] { ++completions; });
    s.OnCompleted();
    // Completion ends the stream, so this value reaches nobody, and the second OnCompleted below
    // is not announced again.
    s.OnNext(1);
    s.OnCompleted();
    EXPECT_EQ(values, 0);
    EXPECT_EQ(completions, 1);
    s.Subscribe([&](const int&) { ++values; }, [&] { ++completions; });
    EXPECT_EQ(completions, 2) << "a late subscriber hears the completion at once";
    Subject<int> d;
    d.Dispose();
    // A second Dispose and a later OnNext must both pass quietly.
    d.Dispose();
    d.OnNext(1);
    EXPECT_TRUE(d.IsDisposed());
}

TEST_F(ReactiveTest, PropertyPushesCurrentValueAndNotifiesOnlyOnChange) {
    ReactiveProperty<int> p(3);
    std::vector<int> got;
    // Subscribing pushes the current 3 at once. Setting 3 again is no change, 4 is logged, the
    // repeated 4 is not, and the forced one is: 3, 4, 4.
    p.Subscribe([&](const int& v) { got.push_back(v); });
    p.SetValue(3);
    p.SetValue(4);
    p.SetValue(4);
    p.SetValueAndForceNotify(4);
    EXPECT_EQ(got, (std::vector<int>{3, 4, 4}));

    std::vector<int> skipped;
    // Skip(1) swallows the current value 4 that subscribing pushes, leaving just the later 5.
    p.Skip(1).Subscribe([&](const int& v) { skipped.push_back(v); });
    p.SetValue(5);
    EXPECT_EQ(skipped, (std::vector<int>{5}));

    // The view follows its source: the 6 set after it was made is what it returns.
    ReadOnlyReactiveProperty<int> view = p.ToReadOnlyReactiveProperty();
    p.SetValue(6);
    EXPECT_EQ(view.Value(), 6);
}

TEST_F(ReactiveTest, PropertyDisposeIsIdempotentAndLaterSetsAreHarmless) {
    ReactiveProperty<std::string> p("a");
    int completions = 0;
    Strings got;
    p.Subscribe([&](const std::string& v) { got.push_back(v); }, [&] { ++completions; });
    p.Dispose();
    p.Dispose();
    p.SetValue("b");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(got, (Strings{"a"}));
    // A disposed property still stores a new value; it just tells nobody, hence the log stays at
    // "a".
    EXPECT_EQ(p.Value(), "b");
}

TEST_F(ReactiveTest, PropertySetFromItsOwnHandler) {
    ReactiveProperty<int> p(0);
    std::vector<int> got;
    p.Subscribe([&](const int& v) {
        got.push_back(v);
        // The nested SetValue finishes before the outer one returns. A final value of 2 shows that
        // the outer call does not write its 1 back after the handlers have run.
        if (v == 1) p.SetValue(2);
    });
    p.SetValue(1);
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(p.Value(), 2);
}

TEST_F(ReactiveTest, Operators) {
    Subject<int> s;
    Subject<int> other;
    std::vector<int> where, select, take, merged;
    std::vector<std::pair<int, int>> pairs;
    int takeDone = 0;
    s.Where([](const int& v) { return v % 2 == 0; }).Subscribe([&](const int& v) { where.push_back(v); });
    s.Select([](const int& v) { return v * 10; }).Subscribe([&](const int& v) { select.push_back(v); });
    // Take completes by itself with the second value, although s never completes.
    s.Take(2).Subscribe([&](const int& v) { take.push_back(v); }, [&] { ++takeDone; });
    // The first value has no predecessor and gives no pair, so four values make three pairs.
    s.Pairwise().Subscribe([&](const Pair<int>& p) { pairs.emplace_back(p.Previous, p.Current); });
    s.Merge(other).Subscribe([&](const int& v) { merged.push_back(v); });
    for (int i = 1; i <= 4; ++i) s.OnNext(i);
    // Sent on the other source, so it shows up in merged and in none of the streams derived from s
    // alone.
    other.OnNext(99);
    EXPECT_EQ(where, (std::vector<int>{2, 4}));
    EXPECT_EQ(select, (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(take, (std::vector<int>{1, 2}));
    EXPECT_EQ(takeDone, 1);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}}));
    EXPECT_EQ(merged, (std::vector<int>{1, 2, 3, 4, 99}));
}

TEST_F(ReactiveTest, DebounceWaitsForQuietOnEngineTime) {
    Subject<int> s;
    std::vector<std::pair<int, int>> got;  // value, frame
    s.Debounce(0.1).Subscribe([&](const int& v) { got.emplace_back(v, Time::FrameCount()); });
    s.OnNext(1);
    Frames(3);
    s.OnNext(2);  // restarts the wait
    Frames(10);
    // The 1 was replaced by 2 before its wait ran out, so a single value arrives. Its wait began
    // after the third frame and ends in frame 9.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, 2);
    EXPECT_EQ(got[0].second, 9);
    Time::SetTimeScale(0.0f);
    Frames(1);
    // With time scale 0 the wait for this value never advances, so thirty frames go by without a
    // delivery.
    s.OnNext(3);
    Frames(30);
    EXPECT_EQ(got.size(), 1u) << "scaled time stands still";
}

TEST_F(ReactiveTest, CompositeDisposable) {
    CompositeDisposable bag;
    int disposed = 0;
    bag.Add(Disposable::Create([&] { ++disposed; }));
    bag.Add(Disposable::Create([&] { ++disposed; }));
    // Clear disposes the contents but leaves the bag open, so it can be filled again; Dispose
    // closes it for good.
    bag.Clear();
    EXPECT_EQ(disposed, 2);
    EXPECT_FALSE(bag.IsDisposed());
    bag.Add(Disposable::Create([&] { ++disposed; }));
    bag.Dispose();
    bag.Dispose();
    EXPECT_EQ(disposed, 3);
    bag.Add(Disposable::Create([&] { ++disposed; }));
    EXPECT_EQ(disposed, 4) << "added after dispose: disposed at once";
}

TEST_F(ReactiveTest, AddToEndsTheSubscriptionWithTheObject) {
    Subject<int> s;
    GameObject* owner = GameObject::Create("View");
    int got = 0;
    AddTo(s.Subscribe([&](const int&) { ++got; }), owner->GetTransform());
    s.OnNext(1);
    Object::Destroy(owner);
    s.OnNext(2);  // still there until the end of the frame
    // Destroy takes effect as the frame ends and takes the subscription along, so 3 goes unheard
    // and got stays at 2.
    Frames(1);
    s.OnNext(3);
    EXPECT_EQ(got, 2);
    EXPECT_FALSE(s.HasObservers());
    // Without an owner the subscription is not kept alive: it has ended by the time AddTo returns.
    // The cast gives the null pointer the type the call needs.
    AddTo(s.Subscribe([&](const int&) { ++got; }), static_cast<GameObject*>(nullptr));
    EXPECT_FALSE(s.HasObservers());
}

TEST_F(ReactiveTest, EveryUpdateAndComponentFrames) {
    std::vector<long long> frames;
    auto sub = EveryUpdate().Subscribe([&](const long long& f) { frames.push_back(f); });
    Frames(3);
    // The fourth frame is not logged: the subscription ended before it ran.
    sub->Dispose();
    Frames(1);
    EXPECT_EQ(frames, (std::vector<long long>{1, 2, 3}));

    GameObject* go = GameObject::Create("Enemy");
    int ticks = 0;
    bool completed = false;
    UpdateAsObservable(go->GetTransform()).Subscribe([&](const long long&) { ++ticks; }, [&] { completed = true; });
    Frames(2);
    go->SetActive(false);
    Frames(2);
    EXPECT_EQ(ticks, 2) << "no frames while inactive";
    Object::Destroy(go);
    // Lets the deferred Destroy happen. The completion arrives even though the object was inactive
    // when destroyed.
    Frames(1);
    EXPECT_TRUE(completed);
}

}  // namespace
