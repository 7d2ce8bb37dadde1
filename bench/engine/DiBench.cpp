#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/Container.h"

using namespace Engine;

namespace {

// Fifty distinct services; every one but each fifth takes the one before it, so resolving builds short chains.
template <int N>
struct Service {
    int value = N;
};
template <int N>
requires(N % 5 != 0) struct Service<N> {
    using Dependencies = Deps<Service<N - 1>>;
    explicit Service(std::shared_ptr<Service<N - 1>> previous) : previous(std::move(previous)) {}
    std::shared_ptr<Service<N - 1>> previous;
};

template <int... Ns>
void RegisterAll(ContainerBuilder& builder, std::integer_sequence<int, Ns...>) {
    (builder.Register<Service<Ns>>(Lifetime::Singleton), ...);
}
template <int... Ns>
void ResolveAll(IObjectResolver& resolver, std::integer_sequence<int, Ns...>) {
    (benchmark::DoNotOptimize(resolver.Resolve<Service<Ns>>()), ...);
}
using Fifty = std::make_integer_sequence<int, 50>;

// A scene scope: register 50 singletons, build, resolve each (which creates it), dispose.
void BM_BuildScopeOf50SingletonsAndResolveEach(benchmark::State& state) {
    Runtime runtime;
    for (auto _ : state) {
        ContainerBuilder builder;
        RegisterAll(builder, Fifty{});
        auto scope = Container::Create(std::move(builder));
        ResolveAll(*scope, Fifty{});
        scope->Dispose();
    }
}
BENCHMARK(BM_BuildScopeOf50SingletonsAndResolveEach);

// Resolving what already exists: the cost of a lookup through one parent.
void BM_ResolveExistingSingletonThroughParent(benchmark::State& state) {
    Runtime runtime;
    ContainerBuilder builder;
    RegisterAll(builder, Fifty{});
    auto scope = Container::Create(std::move(builder));
    ResolveAll(*scope, Fifty{});
    auto child = scope->CreateScope(nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(child->Resolve<Service<37>>());
}
BENCHMARK(BM_ResolveExistingSingletonThroughParent);

struct SceneModel {};
struct ElementModel {
    int hp = 10;
};
class ElementView : public Component {};
class ElementPresenter : public IDisposable {
public:
    using Dependencies = Deps<ElementModel, Ref<ElementView>, SceneModel>;
    ElementPresenter(std::shared_ptr<ElementModel> model, Ref<ElementView> view, std::shared_ptr<SceneModel> scene)
        : _model(std::move(model)), _view(std::move(view)), _scene(std::move(scene)) {}
    void Dispose() override { _model.reset(); }

private:
    std::shared_ptr<ElementModel> _model;
    Ref<ElementView> _view;
    std::shared_ptr<SceneModel> _scene;
};

// What a factory does per run-time element (a damage number per hit): open a child scope with the element's model
// and view and a scoped presenter, resolve the presenter, and dispose the scope when the element goes.
void BM_OpenAndDisposeThousandElementScopes(benchmark::State& state) {
    Runtime runtime;
    ContainerBuilder builder;
    builder.Register<SceneModel>(Lifetime::Singleton);
    auto scene = Container::Create(std::move(builder));
    ElementView* view = GameObject::Create("Element")->AddComponent<ElementView>();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            auto model = std::make_shared<ElementModel>();
            auto scope = scene->CreateScope([&](ContainerBuilder& b) {
                b.RegisterInstance(model);
                b.RegisterComponent(view);
                b.Register<ElementPresenter>(Lifetime::Scoped);
            });
            benchmark::DoNotOptimize(scope->Resolve<ElementPresenter>());
            scope->Dispose();
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_OpenAndDisposeThousandElementScopes)->Unit(benchmark::kMicrosecond);

}  // namespace
