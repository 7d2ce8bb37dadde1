/*
 * Measures one trigger step while every body moves. A seeded generator places the bodies and gives
 * them velocities; each iteration then moves all transforms, steps the world and adds up its
 * contacts. The counters on the bodies collect stay callbacks over the whole run, and their sum is
 * used after the loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"

using namespace Engine;

namespace {

class HitCounter : public Component, public ITriggerListener2D {
public:
    long stays = 0;
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
};

// One trigger step of `n` moving colliders (half boxes, half circles, about attack-sized) over a battle field of
// 5.6 x 10 world units, every one moved before the step.
void BM_TriggerStep(benchmark::State& state) {
    Runtime runtime;
    RandomGenerator rng(42);
    const int n = static_cast<int>(state.range(0));
    struct Body {
        Transform* transform;
        Vector3 velocity;
    };
    std::vector<Body> bodies;
    std::vector<HitCounter*> counters;
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("Body");
        go->GetTransform()->SetPosition({rng.Range(-2.8f, 2.8f), rng.Range(-5.0f, 5.0f), 0.0f});
        // Odd indices get boxes, even ones circles of the same width, 0.4.
        if (i % 2)
            go->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
        else
            go->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        counters.push_back(go->AddComponent<HitCounter>());
        bodies.push_back({go->GetTransform(), {rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f), 0.0f}});
    }
    Physics2DWorld& world = Physics2DWorld::Get();
    const float dt = 0.02f;
    long contacts = 0;
    for (auto _ : state) {
        for (Body& b : bodies) {
            Vector3 p = b.transform->LocalPosition() + b.velocity * dt;
            // Only the velocity turns at an edge; the position past it is kept. At 5 units a
            // second a step is 0.1, so x = 2.75 goes to 2.85 and returns to 2.75 the next time.
            if (p.x < -2.8f || p.x > 2.8f) b.velocity.x = -b.velocity.x;
            if (p.y < -5.0f || p.y > 5.0f) b.velocity.y = -b.velocity.y;
            b.transform->SetLocalPosition(p);
        }
        world.Step();
        contacts += world.ContactCount();
    }
    long stays = 0;
    for (HitCounter* c : counters) stays += c->stays;
    benchmark::DoNotOptimize(stays);
    state.counters["contacts/step"] = benchmark::Counter(static_cast<double>(contacts) / state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TriggerStep)->Arg(300)->Arg(1000);

}  // namespace
