/*
 * Times a whole runtime step over a tree of moving objects, and the round trip of copying a
 * template and destroying the copy. Both benchmarks declare a Runtime before creating objects and
 * build their scene outside the timed loop, so that only steps and copies are measured.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

class Mover : public Component {
public:
    void Update() override {
        Transform* t = GetTransform();
        t->SetLocalPosition(t->LocalPosition() + Vector3{Time::DeltaTime(), 0, 0});
    }
};

// One frame of a scene with `n` updating objects in a 3-level tree (a busy battle has a few hundred).
void BM_FrameLoop(benchmark::State& state) {
    Runtime runtime;
    const int n = static_cast<int>(state.range(0));
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < n; ++i) {
        GameObject* group = GameObject::Create("Group", root->GetTransform());
        GameObject::Create("Leaf", group->GetTransform())->AddComponent<Mover>();
    }
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(root->GetTransform()->GetChild(0)->GetChild(0)->Position());
    }
    // Items are the updating leaves, not the objects: with n = 100 the tree holds 201 objects but
    // counts 100 items a step.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameLoop)->Arg(100)->Arg(1000);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    Runtime runtime;
    GameObject* prefab = GameObject::CreateTemplate("Card", true);
    for (int i = 0; i < 8; ++i) GameObject::CreateUI("Part", prefab->GetTransform())->AddComponent<Mover>();
    for (auto _ : state) {
        GameObject* copy = GameObject::Instantiate(prefab);
        Object::Destroy(copy);
        runtime.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_InstantiateAndDestroy);

}  // namespace
