/*
 * Runs tweens and sequences against an engine fixture and checks the values they write, the
 * callbacks they fire and the state their handles report. Time comes either from fixture frames,
 * sixty to the second, or from ManualUpdate with deltas chosen by the test. Many expected
 * positions are worked out from linear easing, so elapsed time over duration gives the value
 * directly. Later tests cover kills, destroyed objects, awaiting through a coroutine, and the
 * easing curves on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/DestroyToken.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class TweenTest : public Testing::EngineFixture {
protected:
    // Hands back the transform because that is what the move and scale tweens take as target; the
    // object is reached through GetGameObject.
    Transform* MakeObject(const char* name = "Target") { return GameObject::Create(name)->GetTransform(); }
};

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    Transform* scaled = MakeObject("Scaled");
    Transform* unscaled = MakeObject("Unscaled");
    Tweens::LocalMoveX(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween u = Tweens::LocalMoveX(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.5f);
    // Thirty frames are half a second. At time scale 0.5 the scaled tween sees 0.25 s of its one
    // second, the unscaled one the full 0.5 s.
    Frames(30);
    EXPECT_NEAR(scaled->LocalPosition().x, 0.25f, 1e-3f);
    EXPECT_NEAR(unscaled->LocalPosition().x, 0.5f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(scaled->LocalPosition().x, 0.5f, 1e-3f);
    // Compared exactly: a finished tween has to land on its end value, not merely near it.
    EXPECT_EQ(unscaled->LocalPosition().x, 1.0f);
    EXPECT_TRUE(u.IsComplete());
    EXPECT_FALSE(u.IsActive());  // auto-killed on completion
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(scaled->LocalPosition().x, 0.5f, 1e-3f);
    Time::SetTimeScale(1.0f);
    // Half the scaled tween is left, which is thirty frames at full speed; the extra one absorbs
    // rounding in the summed frame times.
    Frames(31);
    EXPECT_EQ(scaled->LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, SequencesRunInTimeOrderWhateverTheStep) {
    // The second step is longer than the whole 0.45 s sequence, so everything in it falls due
    // within a single update and must still run in order.
    for (const float step : {1.0f / 60.0f, 1.0f}) {
        SCOPED_TRACE(step);
        Transform* t = MakeObject();
        t->SetLocalPosition({0, 0, 0});
        auto* image = t->GetGameObject()->AddComponent<Image>();
        image->SetColor(Color::Black());
        std::vector<std::string> log;
        float xAtCallback = -1;
        Sequence seq = Tweens::CreateSequence();
        // Timeline: the move out and the colour run together from 0 to 0.3, the way back runs from
        // 0.3 to 0.45, and the last callback sits at 0.45. The callback inserted at 0.375 is
        // halfway through the way back, where x is 50.
        seq.Append(Tweens::LocalMoveX(t, 100, 0.3f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("out"); }))
            .Join(Tweens::ColorTo(image, Color::White(), 0.3f).SetEase(Ease::Linear))
            .Append(Tweens::LocalMoveX(t, 0, 0.15f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("back"); }))
            .InsertCallback(0.375f,
                            [&] {
                                log.push_back("hit");
                                xAtCallback = t->LocalPosition().x;
                            })
            .AppendCallback([&] { log.push_back("last"); });
        seq.OnComplete([&] { log.push_back("complete"); }).SetUpdate(UpdateType::Manual);
        EXPECT_NEAR(seq.Duration(), 0.45f, 1e-6f);

        Frames(5);  // manual: the frames do not move it
        EXPECT_EQ(t->LocalPosition().x, 0);
        float colourAtHalf = -1;
        float elapsed = 0;
        // The bound on elapsed ends the loop even if the sequence never finishes, so a failure
        // shows up as a wrong log instead of a hang.
        while (seq.IsActive() && elapsed < 2) {
            seq.ManualUpdate(step, step);
            elapsed += step;
            // Takes one sample, at the first step that reaches half of the 0.3 s colour tween; the
            // negative start value marks it as not yet taken.
            if (colourAtHalf < 0 && elapsed >= 0.15f) colourAtHalf = image->GetColor().r;
        }
        EXPECT_EQ(log, (std::vector<std::string>{"out", "hit", "back", "last", "complete"}));
        // With small steps the way back covers 100 / 0.15 / 60, about 11 units, per step, so the
        // callback may see x that far from 50. With the one big step x has to be placed at the
        // callback's own time, hence the tight tolerance.
        EXPECT_NEAR(xAtCallback, 50, step < 1 ? 12 : 0.01f);
        EXPECT_EQ(t->LocalPosition().x, 0);
        EXPECT_EQ(image->GetColor(), Color::White());
        // With the big step the only sample comes after the colour has finished, so it says
        // nothing about the middle.
        if (step < 1) {
            EXPECT_NEAR(colourAtHalf, 0.5f, 0.06f);  // the joined tween ran alongside
        }
    }
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    Transform* a = MakeObject("A");
    Transform* b = MakeObject("B");
    std::vector<std::string> log;
    Tween ta = Tweens::LocalMoveX(a, 100, 1.0f)
                   .SetEase(Ease::Linear)
                   .OnComplete([&] { log.push_back("a complete"); })
                   .OnKill([&] { log.push_back("a kill"); });
    Tween tb = Tweens::LocalMoveX(b, 100, 1.0f)
                   .SetEase(Ease::Linear)
                   .OnComplete([&] { log.push_back("b complete"); })
                   .OnKill([&] { log.push_back("b kill"); });
    Frames(30);
    ta.Kill();
    tb.Kill(true);
    // A plain kill fires only the kill callback. Kill(true) completes first and then kills, and
    // the callbacks have run by the time each call returns.
    EXPECT_EQ(log, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    EXPECT_NEAR(a->LocalPosition().x, 50, 1e-3f);
    EXPECT_EQ(b->LocalPosition().x, 100);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(ta.IsComplete());
    EXPECT_TRUE(tb.IsComplete());
    Frames(30);
    EXPECT_NEAR(a->LocalPosition().x, 50, 1e-3f);
    // Asking for completion now must neither jump to 100 nor fire a callback again, so the log
    // stays at three entries.
    ta.Kill(true);  // killed is final
    EXPECT_NEAR(a->LocalPosition().x, 50, 1e-3f);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, KillByTargetStopsThatTargetsTweensOnly) {
    Transform* t = MakeObject();
    auto* group = t->GetGameObject()->AddComponent<CanvasGroup>();
    Tween move = Tweens::LocalMoveX(t, 10, 1);
    Tween scale = Tweens::LocalScale(t, 2.0f, 1);
    // The target of a fade is the CanvasGroup component, not the transform, so killing by
    // transform leaves it running although both belong to one object.
    Tween fade = Tweens::Fade(group, 0, 1);
    EXPECT_TRUE(Tweens::IsTweening(t));
    // The result is the number of tweens stopped: the move and the scale.
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(fade.IsActive());
    EXPECT_EQ(Tweens::Kill(group, true), 1);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, ManualTweensMoveOnlyByTheCallersDelta) {
    Transform* t = MakeObject();
    Tween scaled = Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    Frames(10);
    EXPECT_EQ(t->LocalPosition().x, 0);
    // The first delta is scaled time, the second unscaled. This tween follows the scaled one and
    // moves by 0.25.
    scaled.ManualUpdate(0.25f, 0.5f);
    EXPECT_NEAR(t->LocalPosition().x, 0.25f, 1e-5f);

    Transform* u = MakeObject();
    // The added true makes the tween follow the second delta, so the same call moves it by 0.5.
    Tween independent = Tweens::LocalMoveX(u, 1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual, true);
    independent.ManualUpdate(0.25f, 0.5f);
    EXPECT_NEAR(u->LocalPosition().x, 0.5f, 1e-5f);
    // A scaled delta of zero does not hold it back: 0.5 + 0.75 is past its one second.
    independent.ManualUpdate(0.0f, 0.75f);
    EXPECT_TRUE(independent.IsComplete());
}

TEST_F(TweenTest, ATweenDiesWithItsObject) {
    Transform* t = MakeObject();
    bool killed = false;
    bool completed = false;
    Tween tween =
        Tweens::LocalMove(t, {5, 5, 0}, 1).OnKill([&] { killed = true; }).OnComplete([&] { completed = true; });
    Sequence seq = Tweens::CreateSequence();
    Transform* other = MakeObject("Other");
    // The sequence moves one object but is linked to another. Its own target survives, so only the
    // link can end it.
    seq.Append(Tweens::LocalMoveY(other, 3, 1)).SetLink(t->GetGameObject());
    Frames(10);
    Object::Destroy(t->GetGameObject());
    Frames(1);  // gone at the end of this frame
    Frames(1);  // the tween finds it gone
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(seq.IsActive());
    // Sampled after the link has ended the sequence; the same value sixty frames later shows that
    // the motion itself stopped, not just the handle.
    const float y = other->LocalPosition().y;
    Frames(60);
    EXPECT_EQ(other->LocalPosition().y, y);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayLoopsAndYoyo) {
    float value = 0;
    Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f)
                  .SetLoops(2, LoopType::Yoyo)
                  .SetUpdate(UpdateType::Manual);
    // Still inside the 0.5 s delay: nothing is written, and the tween does not count as playing.
    t.ManualUpdate(0.4f, 0.4f);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(t.IsPlaying());
    t.ManualUpdate(0.6f, 0.6f);  // 0.5 into the first loop
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    t.ManualUpdate(0.75f, 0.75f);  // 0.25 into the way back
    EXPECT_NEAR(value, 0.75f, 1e-5f);
    // Far past the end. Two yoyo loops finish on the way back, so the final value is the start
    // value 0, not the target 1.
    t.ManualUpdate(5, 5);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(t.IsComplete());

    float endless = 0;
    Tween e = Tweens::To([&] { return endless; }, [&](float v) { endless = v; }, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1)
                  .SetUpdate(UpdateType::Manual);
    // Two whole loops and half of a third: without yoyo each loop starts over from 0, so the value
    // is 5.
    e.ManualUpdate(2.5f, 2.5f);
    EXPECT_NEAR(endless, 5, 1e-4f);
    EXPECT_TRUE(e.IsActive());
    e.Complete();  // ends at the end of the running loop
    EXPECT_EQ(endless, 10);
    EXPECT_TRUE(e.IsComplete());
}

TEST_F(TweenTest, CompletingASequenceJumpsToItsEndAndANewOneStartsFromThere) {
    // A switch knob: completing the running animation before starting the next.
    Transform* knob = GameObject::CreateUI("Knob")->GetTransform();
    auto* rt = knob->GetGameObject()->GetRectTransform();
    int completions = 0;
    Sequence first = Tweens::CreateSequence();
    first.Append(Tweens::AnchorPosX(rt, 40, 0.3f)).OnComplete([&] { ++completions; });
    Frames(3);
    // Only 0.05 s of 0.3 has run. Complete writes the end value and fires the callback within the
    // call, so no frame is needed before the checks.
    first.Complete();
    EXPECT_EQ(rt->AnchoredPosition().x, 40);
    EXPECT_EQ(completions, 1);
    Sequence second = Tweens::CreateSequence();
    second.Append(Tweens::AnchorPosX(rt, -40, 0));  // zero length: done at its first update
    Frames(1);
    EXPECT_EQ(rt->AnchoredPosition().x, -40);
    EXPECT_TRUE(second.IsComplete());
    // A started tween cannot join a sequence.
    LogCapture capture;
    Tween running = Tweens::AnchorPosY(rt, 5, 1);
    // This frame starts the tween, and having started is what bars it from the sequence.
    Frames(1);
    Sequence late = Tweens::CreateSequence();
    late.Append(running);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "sequence"));
    // The refused tween adds no length.
    EXPECT_FLOAT_EQ(late.Duration(), 0);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndComesBack) {
    // A fixed seed makes the shake repeatable; the check on the widest swing depends on the
    // numbers drawn.
    Random::InitState(7);
    Transform* t = MakeObject();
    t->SetLocalPosition({3, 4, 0});
    // Strength is given per axis, so the zeros must keep y and z exactly in place. Half a second
    // is thirty frames, and the loop below stops one short of the end.
    Tweens::ShakePosition(t, 0.5f, {10, 0, 0});
    float widest = 0;
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        const Vector3 p = t->LocalPosition();
        widest = std::max(widest, std::abs(p.x - 3));
        EXPECT_LE(std::abs(p.x - 3), 10.001f);
        EXPECT_EQ(p.y, 4);
        EXPECT_EQ(p.z, 0);
    }
    // Without this a shake that never moved would pass all the bounds above.
    EXPECT_GT(widest, 2.0f);
    Frames(2);
    EXPECT_EQ(t->LocalPosition(), Vector3(3, 4, 0));
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndOthersRunOn) {
    // The tweens write to these locals by reference, so they must end within the test: 0.1 s is
    // six of the ten frames run.
    float a = 0;
    float b = 0;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1, 0.1f).OnComplete([] {
        throw std::runtime_error("boom");
    });
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, 0.1f);
    Frames(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // No local vector named log hides the log capture here, unlike in several other tests.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

// Coroutines are free functions: GCC 12 miscompiles co_await inside capturing lambdas.
Task<void> AwaitTween(Tween tween, CancellationToken token, std::vector<std::string>* log) {
    // The tween and the token are parameters by value, so the coroutine keeps its own copies when
    // the caller's temporaries are gone. The log is a bare pointer and must outlive the wait.
    Task<void> wait = tween.ToTask(token);
    try {
        co_await wait;
        log->push_back("done");
    } catch (const OperationCanceledException&) {
        log->push_back("cancelled");
    }
}

TEST_F(TweenTest, AnAwaitedTweenEndsItsTaskAsItEnds) {
    std::vector<std::string> log;
    Transform* a = MakeObject("A");
    AwaitTween(Tweens::LocalMoveX(a, 1, 0.5f), {}, &log).Forget();
    // One frame short of the half second, so the task must still be waiting.
    Frames(29);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));

    // Cancelling the token stops the tween where it is.
    log.clear();
    CancellationTokenSource cts;
    Transform* b = MakeObject("B");
    Tween tb = Tweens::LocalMoveX(b, 1, 1).SetEase(Ease::Linear);
    AwaitTween(tb, cts.Token(), &log).Forget();
    Frames(30);
    // The waiting coroutine resumes inside Cancel: its entry is checked with no frame in between.
    cts.Cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"cancelled"}));
    EXPECT_FALSE(tb.IsActive());
    EXPECT_NEAR(b->LocalPosition().x, 0.5f, 1e-3f);

    // A tween awaited under its object's destroy token ends with the object.
    log.clear();
    Transform* c = MakeObject("C");
    AwaitTween(Tweens::LocalMoveX(c, 1, 1), GetCancellationTokenOnDestroy(c->GetGameObject()), &log).Forget();
    Frames(10);
    Object::Destroy(c->GetGameObject());
    // One frame is enough here because the token fires as the object goes. The case below has no
    // token and needs a second frame, in which the tween finds its object gone.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"cancelled"}));

    // Without a token the link alone ends it too; an empty handle completes at once.
    log.clear();
    Transform* d = MakeObject("D");
    AwaitTween(Tweens::LocalMoveX(d, 1, 1), {}, &log).Forget();
    Object::Destroy(d->GetGameObject());
    Frames(2);
    AwaitTween(Tween(), {}, &log).Forget();
    EXPECT_EQ(log, (std::vector<std::string>{"cancelled", "done"}));
}

struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5
    // Lets a failure message show the number of the ease.
    friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << static_cast<int>(c.ease); }
};

class EaseCases : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCases, StartAtZeroEndAtOneAndPassTheMiddleAsExpected) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(Easing::Evaluate(c.ease, 0), 0);
    // The ends are compared exactly, since a tween's final value rests on them.
    EXPECT_EQ(Easing::Evaluate(c.ease, 1), 1);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-3f);
    // Just before the end the curve must already be close to 1, which catches one that only jumps
    // there at the last moment.
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.999f), 1, 0.05f);
}

// The middles can be worked out by hand: InQuad is 0.5 squared, InExpo is 2 to the power -5. Out
// mirrors In, so each pair adds up to 1, as -0.0877 and 1.0877 do for Back, and InOut passes
// through 0.5. Test names are built from the ease number, so an ease may appear only once.
INSTANTIATE_TEST_SUITE_P(Curves, EaseCases,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                                           EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InSine, 0.29289f},
                                           EaseCase{Ease::OutSine, 0.70711f}, EaseCase{Ease::InOutSine, 0.5f},
                                           EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                                           EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InBack, -0.0877f},
                                           EaseCase{Ease::OutBack, 1.0877f}, EaseCase{Ease::InOutBack, 0.5f},
                                           EaseCase{Ease::InBounce, 0.23438f}, EaseCase{Ease::OutBounce, 0.76563f},
                                           EaseCase{Ease::InOutBounce, 0.5f}, EaseCase{Ease::InElastic, -0.01563f},
                                           EaseCase{Ease::OutElastic, 1.01563f}, EaseCase{Ease::InOutElastic, 0.5f}),
                         [](const auto& info) { return "ease" + std::to_string(static_cast<int>(info.param.ease)); });

}  // namespace
