/*
 * Checks how a widget's scope finds its parent: SceneRootScopeFinder looks over the root objects
 * of the widget's scene, and the scope found there supplies what the widget does not register
 * itself. The scene's test scope registers WidgetModel and the widget's only the presenter that
 * needs it, so a presenter that resolves proves the link. In the widget tests the order matters:
 * Run wakes the scene's scope, and one more frame lets the child scopes start and build. The last
 * test repeats the check inside the battle bench's scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/LifetimeScope.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/services/ChildLifetimeScopeBase.h"
#include "game/services/SceneRootScopeFinder.h"
#include "support/BattleBench.h"
#include "support/EngineFixture.h"

namespace {

struct WidgetModel {};

// A widget's presenter: started when its scope is built, taking its model from the scene's root scope.
class WidgetPresenter : public Engine::IInitializable {
public:
    using Dependencies = Engine::Deps<WidgetModel>;
    explicit WidgetPresenter(std::shared_ptr<WidgetModel> model) : Model(std::move(model)) {}
    void Initialize() override {}
    std::shared_ptr<WidgetModel> Model;
};

class WidgetLifetimeScope : public ChildLifetimeScopeBase {
protected:
    void Configure(Engine::ContainerBuilder& builder) override {
        // WidgetModel is not registered here, so it can come only from the parent scope. AsSelf
        // lets the test resolve the presenter by its own class, besides its role as an entry
        // point.
        builder.RegisterEntryPoint<WidgetPresenter>().AsSelf();
    }
};

class SceneLifetimeScope : public Engine::LifetimeScope {
protected:
    void Configure(Engine::ContainerBuilder& builder) override {
        // One instance for the scope and its children, which is what the address comparison in the
        // first test relies on.
        builder.Register<WidgetModel>(Engine::Lifetime::Singleton);
    }
};

class ChildLifetimeScopeTest : public Testing::EngineFixture {
protected:
    // A scene being built: its objects wake only at Run.
    Engine::Scene* NewScene() {
        Engine::Scene* scene = runtime->CreateScene("Widgets", false);
        // Create below names no scene, so the new scene must be active before objects are made.
        runtime->SetActiveScene(scene);
        return scene;
    }
    Engine::GameObject* Object(const char* name, Engine::GameObject* parent = nullptr) {
        return Engine::GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
    }
    void Run(Engine::Scene* scene) { runtime->StartScene(scene); }
    static std::shared_ptr<WidgetModel> ModelOf(Engine::LifetimeScope* scope) {
        return scope->Resolver()->Resolve<WidgetModel>();
    }
};

TEST_F(ChildLifetimeScopeTest, EveryChildScopeFindsTheRootScopeOfItsScene) {
    Engine::Scene* scene = NewScene();
    auto* root = Object("SceneScope")->AddComponent<SceneLifetimeScope>();
    Engine::GameObject* hud = Object("Hud");
    // The button sits two levels below its root object and the popup one, which shows that a
    // widget's depth does not matter.
    auto* button = Object("Button", Object("Buttons", hud))->AddComponent<WidgetLifetimeScope>();
    auto* popup = Object("Popup", Object("Popups"))->AddComponent<WidgetLifetimeScope>();
    EXPECT_FALSE(button->AutoBuild());
    Run(scene);
    EXPECT_TRUE(root->IsBuilt()) << "the root scope builds when the scene wakes";
    EXPECT_FALSE(button->IsBuilt()) << "a child scope waits for its Start";
    // The frame in which the child scopes get their Start and, with it, their build.
    Frames(1);
    for (WidgetLifetimeScope* child : {button, popup}) {
        ASSERT_TRUE(child->IsBuilt());
        EXPECT_EQ(child->Parent(), root);
        EXPECT_EQ(child->Resolver()->Resolve<WidgetPresenter>()->Model, ModelOf(root)) << "the scene's one model";
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(ChildLifetimeScopeTest, OnlyScopesOnTheRootObjectsThemselvesCount) {
    Engine::Scene* scene = NewScene();
    Engine::GameObject* first = Object("Canvas");
    // NestedScope is a scene scope under the first root object; a search through children would
    // meet it before SceneScope and return the wrong one.
    Object("NestedScope", first)->AddComponent<SceneLifetimeScope>();
    auto* root = Object("SceneScope")->AddComponent<SceneLifetimeScope>();
    auto* widget = Object("Widget", first)->AddComponent<WidgetLifetimeScope>();
    EXPECT_EQ(SceneRootScopeFinder::FindSceneRootScope(widget), root);
    Run(scene);
    Frames(1);
    EXPECT_EQ(widget->Parent(), root);
}

TEST_F(ChildLifetimeScopeTest, AScopeOutsideALoadedSceneHasNoParent) {
    Engine::Scene* scene = NewScene();
    Object("SceneScope")->AddComponent<SceneLifetimeScope>();
    Run(scene);
    // A template belongs to no loaded scene, so there are no root objects to search even though a
    // scene with a scope is running.
    Engine::GameObject* popupTemplate = Engine::GameObject::CreateTemplate("PopupTemplate");
    auto* templateScope = popupTemplate->AddComponent<WidgetLifetimeScope>();
    EXPECT_EQ(SceneRootScopeFinder::FindSceneRootScope(templateScope), nullptr);
    EXPECT_EQ(SceneRootScopeFinder::FindSceneRootScope(nullptr), nullptr);

    // A copy placed in the scene finds the scene's scope.
    auto* placed = Engine::GameObject::Instantiate(templateScope, Object("Popups")->GetTransform());
    Frames(1);
    EXPECT_TRUE(placed->IsBuilt());
    EXPECT_NE(placed->Parent(), nullptr);
}

// Without a root scope the child builds with no parent; what it needs from the scene then fails to resolve, and
// the container says so.
TEST_F(ChildLifetimeScopeTest, WithoutARootScopeTheWidgetCannotTakeItsModel) {
    Engine::Scene* scene = NewScene();
    auto* widget = Object("Widget", Object("Hud"))->AddComponent<WidgetLifetimeScope>();
    EXPECT_EQ(SceneRootScopeFinder::FindSceneRootScope(widget), nullptr);
    Run(scene);
    Frames(1);
    // The failed resolve leaves the scope unbuilt, and the logged error names the missing type.
    EXPECT_FALSE(widget->IsBuilt());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "WidgetModel"));
}

// The finder checks no type: a child scope on a root object ahead of the root scope's object finds itself. The
// engine refuses a scope as its own parent, so it builds without one and cannot take its model.
TEST_F(ChildLifetimeScopeTest, AChildScopeAheadOfTheRootScopeFindsItself) {
    Engine::Scene* scene = NewScene();
    auto* early = Object("EarlyWidget")->AddComponent<WidgetLifetimeScope>();
    // Created second, so it follows EarlyWidget among the root objects, and the finder takes the
    // first scope it meets.
    Object("SceneScope")->AddComponent<SceneLifetimeScope>();
    EXPECT_EQ(SceneRootScopeFinder::FindSceneRootScope(early), early);
    Run(scene);
    Frames(1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "found itself as its parent"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "WidgetModel"));
    EXPECT_FALSE(early->IsBuilt());
}

// In the battle scene of the bench: a HUD widget's scope takes the battle's own phase model.
class PhaseWidgetPresenter {
public:
    using Dependencies = Engine::Deps<BattlePhaseModel>;
    explicit PhaseWidgetPresenter(std::shared_ptr<BattlePhaseModel> phase) : Phase(std::move(phase)) {}
    std::shared_ptr<BattlePhaseModel> Phase;
};

class PhaseWidgetLifetimeScope : public ChildLifetimeScopeBase {
protected:
    void Configure(Engine::ContainerBuilder& builder) override {
        // Resolving this presenter makes the container look for BattlePhaseModel, which is not
        // registered here and so must come from the battle scene's scope.
        builder.Register<PhaseWidgetPresenter>(Engine::Lifetime::Singleton);
    }
};

class BattleChildScopeTest : public Testing::BattleBench {};

TEST_F(BattleChildScopeTest, AHudScopeOfTheBattleSceneTakesTheBattlesModels) {
    // The widget is handed to Start as an object to create, so its scope has already been built
    // when Start returns.
    Start({.objects = {[](Engine::Scene&) {
               Engine::GameObject* canvas = Engine::GameObject::Create("MainCanvas");
               Engine::GameObject::Create("PhaseWidget", canvas->GetTransform())
                   ->AddComponent<PhaseWidgetLifetimeScope>();
           }}});
    ASSERT_FALSE(HasFatalFailure());
    const auto widgets = Live<PhaseWidgetLifetimeScope>();
    ASSERT_EQ(widgets.size(), 1u);
    ASSERT_TRUE(widgets[0]->IsBuilt()) << Errors();
    EXPECT_EQ(widgets[0]->Parent(), SceneScope());
    // The same address, so the widget sees the phases the battle itself sets and not those of a
    // second model.
    EXPECT_EQ(widgets[0]->Resolver()->Resolve<PhaseWidgetPresenter>()->Phase.get(), &PhaseModel());
    EXPECT_EQ(SceneScope()->Parent(), Engine::LifetimeScope::ApplicationRoot())
        << "the battle scene's scope hangs under the application's";
}

}  // namespace
