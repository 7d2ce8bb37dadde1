/*
 * Checks the scope component that ties a container to a GameObject: when it builds, which scope it
 * takes as its parent, and what is disposed when a scene, an object or a parent goes away. The
 * fixture sets up an application root scope, and a helper lays out a scene with one scope built on
 * waking and a second, dependent one built a frame later. Tests start that scene, step frames,
 * then unload or destroy parts of it and compare the events that the models and presenters noted.
 * The last test opens a scope per run-time element and closes each with its object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/ResolutionException.h"
#include "engine/reactive/AddTo.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

std::vector<std::string>* scopeJournal = nullptr;
// Notes are dropped while no LifetimeScopeTest is alive, for example from objects released after
// the fixture's destructor has cleared the pointer.
void NoteScopeEvent(const std::string& line) {
    if (scopeJournal) scopeJournal->push_back(line);
}

class Noted : public IDisposable {
public:
    explicit Noted(std::string name) : _name(std::move(name)) {}
    void Dispose() override { NoteScopeEvent(_name + ".Dispose"); }

private:
    std::string _name;
};

class RootModel : public Noted {
public:
    RootModel() : Noted("RootModel") {}
};
class SceneModel : public Noted {
public:
    SceneModel() : Noted("SceneModel") {}
};
// RootModel comes from the parent scope and SceneModel from its own. Both exist before this object
// does, so SceneEntry is disposed ahead of SceneModel.
class SceneEntry : public IInitializable, public Noted {
public:
    using Dependencies = Deps<RootModel, SceneModel>;
    SceneEntry(std::shared_ptr<RootModel> root, std::shared_ptr<SceneModel> scene)
        : Noted("SceneEntry"), root(std::move(root)), scene(std::move(scene)) {}
    void Initialize() override { NoteScopeEvent("SceneEntry.Initialize"); }
    std::shared_ptr<RootModel> root;
    std::shared_ptr<SceneModel> scene;
};
// Neither dependency is registered in the popup's scope: SceneModel is found one scope up,
// RootModel two.
class PopupPresenter : public IInitializable, public Noted {
public:
    using Dependencies = Deps<SceneModel, RootModel>;
    PopupPresenter(std::shared_ptr<SceneModel> scene, std::shared_ptr<RootModel> root)
        : Noted("PopupPresenter"), scene(std::move(scene)), root(std::move(root)) {}
    void Initialize() override { NoteScopeEvent("PopupPresenter.Initialize"); }
    std::shared_ptr<SceneModel> scene;
    std::shared_ptr<RootModel> root;
};

// A scope whose registrations and parent each test sets.
class TestScope : public LifetimeScope {
public:
    std::function<void(ContainerBuilder&)> configure;
    // While false, the base class looks up the parent. When true, the field below is used as it
    // stands, and null then means no parent at all.
    bool overrideParent = false;
    LifetimeScope* parent = nullptr;
    // Lets a test see when the lookup happens, not just its result.
    int findParentCalls = 0;

protected:
    void Configure(ContainerBuilder& builder) override {
        // An empty function is allowed and leaves the scope without registrations.
        if (configure) configure(builder);
    }
    LifetimeScope* FindParent() override {
        ++findParentCalls;
        return overrideParent ? parent : LifetimeScope::FindParent();
    }
};

class LifetimeScopeTest : public Testing::EngineFixture {
protected:
    LifetimeScopeTest() {
        scopeJournal = &events;
        Scene* boot = runtime->CreateScene("Boot");
        root = AddScope(runtime->CreateObject("Root", boot, nullptr, false),
                        [](ContainerBuilder& b) { b.Register<RootModel>(Lifetime::Singleton); });
        // From here on a scope that finds no other parent falls back to this one.
        LifetimeScope::SetApplicationRoot(root);
    }
    ~LifetimeScopeTest() override { scopeJournal = nullptr; }

    // Fields are set while the object is inactive: a scope configures itself when it wakes.
    static TestScope* AddScope(GameObject* go, std::function<void(ContainerBuilder&)> configure,
                               bool autoBuild = true) {
        // The former state is put back at the end, so an object that was inactive is not woken by
        // adding a scope to it.
        const bool active = go->ActiveSelf();
        go->SetActive(false);
        auto* scope = go->AddComponent<TestScope>();
        scope->configure = std::move(configure);
        scope->SetAutoBuild(autoBuild);
        go->SetActive(active);
        return scope;
    }

    // Plain pointers to objects the scene owns: they must not be used after the scene is unloaded.
    struct Battle {
        Scene* scene;
        TestScope* scope;
        TestScope* popup;
    };
    // A scene with its root scope on the first root object and a child scope below another root object.
    Battle LoadBattle(std::function<void(ContainerBuilder&)> sceneConfigure = nullptr) {
        if (!sceneConfigure)
            sceneConfigure = [](ContainerBuilder& b) {
                b.Register<SceneModel>(Lifetime::Singleton);
                // AsSelf is needed because tests resolve SceneEntry by its own type, which an
                // entry point does not expose by default.
                b.RegisterEntryPoint<SceneEntry>().AsSelf();
            };
        Battle battle{};
        battle.scene = runtime->CreateScene("Battle", false);
        battle.scope = AddScope(runtime->CreateObject("SceneScope", battle.scene, nullptr, false), sceneConfigure);
        GameObject* hud = runtime->CreateObject("Hud", battle.scene, nullptr, false);
        GameObject* popup = runtime->CreateObject("PopupScope", battle.scene, hud->GetTransform(), false);
        // Auto-build is off for this scope, so it is still unbuilt after StartScene and gets built
        // in the first frame, when the scene scope is ready to serve as its parent.
        battle.popup = AddScope(
            popup,
            [](ContainerBuilder& b) { b.Register<PopupPresenter>(Lifetime::Singleton).As<IInitializable>().AsSelf(); },
            false);
        // The popup sits below Hud and not below SceneScope, so its parent is named outright.
        battle.popup->overrideParent = true;
        battle.popup->parent = battle.scope;
        return battle;
    }

    std::vector<std::string> events;
    TestScope* root = nullptr;
};

// Separates the two build times: after StartScene only the scene scope is built, and one frame
// later the popup is built and has looked for its parent once.
TEST_F(LifetimeScopeTest, SceneScopeBuildsAtAwakeChildAtStartAndEachFallsBackToItsParent) {
    Battle battle = LoadBattle();
    runtime->StartScene(battle.scene);
    ASSERT_TRUE(battle.scope->IsBuilt());
    EXPECT_EQ(battle.scope->Parent(), root) << "a scene scope falls back to the application root";
    EXPECT_FALSE(battle.popup->IsBuilt());
    EXPECT_EQ(battle.popup->findParentCalls, 0) << "the child looks for its parent when it builds";

    Frames(1);
    ASSERT_TRUE(battle.popup->IsBuilt());
    EXPECT_EQ(battle.popup->findParentCalls, 1);
    EXPECT_EQ(battle.popup->Parent(), battle.scope);
    EXPECT_EQ(events, (std::vector<std::string>{"SceneEntry.Initialize", "PopupPresenter.Initialize"}));

    auto presenter = battle.popup->Resolver()->Resolve<PopupPresenter>();
    auto entry = battle.scope->Resolver()->Resolve<SceneEntry>();
    // Equal pointers show that the child shares the parent's singleton and does not make a second
    // one.
    EXPECT_EQ(presenter->scene, entry->scene) << "the child takes the scene's model";
    EXPECT_EQ(presenter->root, root->Resolver()->Resolve<RootModel>());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LifetimeScopeTest, UnloadingDisposesTheSceneAndReloadMakesFreshObjectsWhileTheRootLives) {
    Battle first = LoadBattle();
    runtime->StartScene(first.scene);
    Frames(1);
    // Held weakly so that the test itself does not keep the model alive; it must be gone after the
    // unload.
    std::weak_ptr<SceneModel> firstModel = first.scope->Resolver()->Resolve<SceneModel>();
    const auto rootModel = root->Resolver()->Resolve<RootModel>();

    events.clear();
    runtime->UnloadScene(first.scene);
    // The popup's scope closes before its parent, then SceneEntry goes before the SceneModel it
    // uses. RootModel is absent because the root scope lives on.
    EXPECT_EQ(events, (std::vector<std::string>{"PopupPresenter.Dispose", "SceneEntry.Dispose", "SceneModel.Dispose"}));
    EXPECT_TRUE(firstModel.expired());
    EXPECT_TRUE(root->IsBuilt());

    Battle second = LoadBattle();
    runtime->StartScene(second.scene);
    Frames(1);
    auto presenter = second.popup->Resolver()->Resolve<PopupPresenter>();
    EXPECT_EQ(presenter->root, rootModel) << "the root's singletons survive scene changes";
    EXPECT_EQ(presenter->scene, second.scope->Resolver()->Resolve<SceneModel>());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Here only the scene scope's object is destroyed, while the popup's object stays. The popup's
// container must still be closed, and closed first.
TEST_F(LifetimeScopeTest, DestroyingTheParentScopeDisposesItsChildScopesFirst) {
    Battle battle = LoadBattle();
    runtime->StartScene(battle.scene);
    Frames(1);
    events.clear();
    Object::DestroyImmediate(battle.scope->GetGameObject());
    EXPECT_EQ(events, (std::vector<std::string>{"PopupPresenter.Dispose", "SceneEntry.Dispose", "SceneModel.Dispose"}));
    EXPECT_FALSE(battle.popup->IsBuilt());
    // The popup component survives and can still be asked for its resolver, but resolving through
    // it now throws.
    EXPECT_THROW(battle.popup->Resolver()->Resolve<PopupPresenter>(), ResolutionException);
}

enum class ParentChoice { SceneScope, None, Itself, Unbuilt };

// One text per expected error, in the order in which they are logged.
struct ScopeParentCase {
    const char* name;
    ParentChoice choice;
    bool built;
    std::vector<std::string> errors;
};

void PrintTo(const ScopeParentCase& c, std::ostream* os) {
    *os << c.name;
}

// Only the scene scope registers SceneModel, so a popup without that parent cannot build. In the
// Itself row two errors are expected: the rejected parent is reported, and then the build goes on
// and fails for lack of SceneModel.
const ScopeParentCase kParentCases[] = {
    {"SceneScope", ParentChoice::SceneScope, true, {}},
    {"None", ParentChoice::None, false, {"No registration for '(anonymous namespace)::SceneModel'"}},
    {"Itself",
     ParentChoice::Itself,
     false,
     {"found itself as its parent", "No registration for '(anonymous namespace)::SceneModel'"}},
    {"Unbuilt",
     ParentChoice::Unbuilt,
     false,
     {"its parent '(anonymous namespace)::TestScope on 'Later'' is not built"}},
};

class ParentLookupTest : public LifetimeScopeTest, public ::testing::WithParamInterface<ScopeParentCase> {};

TEST_P(ParentLookupTest, TheOverrideDecidesTheParentAndFailuresAreLoggedOnce) {
    const ScopeParentCase& c = GetParam();
    // The scene is not started yet, so the parent can still be replaced below; it is read when the
    // popup builds in the first frame.
    Battle battle = LoadBattle();
    switch (c.choice) {
        case ParentChoice::SceneScope:
            break;
        case ParentChoice::None:
            battle.popup->parent = nullptr;
            break;
        case ParentChoice::Itself:
            battle.popup->parent = battle.popup;
            break;
        case ParentChoice::Unbuilt:
            battle.popup->parent =
                AddScope(runtime->CreateObject("Later", battle.scene, nullptr, false), nullptr, false);
            // With auto-build off and the object inactive, this scope stays unbuilt through the
            // frame in which the popup looks for it.
            battle.popup->parent->GetGameObject()->SetActive(false);
            break;
    }
    runtime->StartScene(battle.scene);
    Frames(1);
    EXPECT_EQ(battle.popup->IsBuilt(), c.built);
    // Fatal on a mismatch, because the loop below indexes the log by the row's expected errors.
    ASSERT_EQ(log.Count(LogLevel::Error), static_cast<int>(c.errors.size()));
    for (size_t i = 0; i < c.errors.size(); ++i)
        EXPECT_NE(log.Entries()[i].message.find(c.errors[i]), std::string::npos) << log.Entries()[i].message;
}

INSTANTIATE_TEST_SUITE_P(Parents, ParentLookupTest, ::testing::ValuesIn(kParentCases),
                         [](const auto& info) { return std::string(info.param.name); });

class IUnregistered {
public:
    virtual ~IUnregistered() = default;
};
class EarlyEntry : public IInitializable, public Noted {
public:
    EarlyEntry() : Noted("EarlyEntry") {}
    void Initialize() override { NoteScopeEvent("EarlyEntry.Initialize"); }
};
class NeedsUnregistered : public IStartable {
public:
    using Dependencies = Deps<IUnregistered>;
    explicit NeedsUnregistered(std::shared_ptr<IUnregistered>) {}
    void Start() override {}
};

// Unlike a direct container build, a failing scope component does not throw out of StartScene: the
// error is logged and IsBuilt stays false. No frame is run, so the popup, whose parent is now
// unbuilt, adds no error of its own.
TEST_F(LifetimeScopeTest, FailedBuildAtAwakeIsLoggedOnceAndUndone) {
    Battle battle = LoadBattle([](ContainerBuilder& b) {
        b.RegisterEntryPoint<EarlyEntry>();
        b.RegisterEntryPoint<NeedsUnregistered>();
    });
    runtime->StartScene(battle.scene);
    EXPECT_FALSE(battle.scope->IsBuilt());
    // EarlyEntry had been created but not initialized when the next entry failed, so disposal is
    // its only event.
    EXPECT_EQ(events, std::vector<std::string>{"EarlyEntry.Dispose"});
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Entries()[0].message.find("No registration for '(anonymous namespace)::IUnregistered'"),
              std::string::npos);
}

// ---- run-time elements: a factory opens a child scope per element, closed with the element's object

struct ElementModel {
    int hp = 10;
};
class ElementView : public Component {};
// The model and the view come from the element's own scope, the SceneModel from the scope above.
class ElementPresenter : public Noted {
public:
    using Dependencies = Deps<ElementModel, Ref<ElementView>, SceneModel>;
    ElementPresenter(std::shared_ptr<ElementModel> model, Ref<ElementView> view, std::shared_ptr<SceneModel> scene)
        : Noted("ElementPresenter"), model(std::move(model)), view(std::move(view)), scene(std::move(scene)) {}
    std::shared_ptr<ElementModel> model;
    Ref<ElementView> view;
    std::shared_ptr<SceneModel> scene;
};
class ElementFactory {
public:
    using Dependencies = Deps<IObjectResolver>;
    explicit ElementFactory(std::shared_ptr<IObjectResolver> resolver) : _resolver(std::move(resolver)) {}
    // Makes the object, its view and its model, opens a child scope around them and returns the
    // presenter. The caller gets the presenter but not the scope, whose life follows the new
    // object.
    std::shared_ptr<ElementPresenter> Create(Transform* parent) {
        GameObject* go = GameObject::Create("Element", parent);
        ElementView* view = go->AddComponent<ElementView>();
        auto model = std::make_shared<ElementModel>();
        auto scope = _resolver->CreateScope([&](ContainerBuilder& b) {
            b.RegisterInstance(model);
            b.RegisterComponent(view);
            b.Register<ElementPresenter>(Lifetime::Scoped);
        });
        // Needed before returning: the local is the only pointer to the scope held here, and a
        // child scope that loses its last pointer is disposed, which would close the presenter at
        // once.
        AddTo(scope, go);
        return scope->Resolve<ElementPresenter>();
    }

private:
    std::shared_ptr<IObjectResolver> _resolver;
};

// Creates three elements, closes one by destroying its object, and the other two by destroying the
// scene scope above them.
TEST_F(LifetimeScopeTest, ElementScopesCloseWithTheirObjectsAndWithTheirParent) {
    Battle battle = LoadBattle([](ContainerBuilder& b) {
        b.Register<SceneModel>(Lifetime::Singleton);
        b.Register<ElementFactory>(Lifetime::Singleton);
    });
    runtime->StartScene(battle.scene);
    Frames(1);
    events.clear();
    auto factory = battle.scope->Resolver()->Resolve<ElementFactory>();
    // The parent of the popup's object is Hud, which is outside the scene scope's object, so the
    // elements survive when that object is destroyed.
    Transform* lane = battle.popup->GetTransform()->Parent();
    std::vector<std::shared_ptr<ElementPresenter>> presenters;
    for (int i = 0; i < 3; ++i) presenters.push_back(factory->Create(lane));
    // The factory holds the scene scope's resolver; letting go of it keeps the test from
    // prolonging that scope's life.
    factory.reset();
    EXPECT_EQ(presenters[0]->scene, presenters[2]->scene);
    EXPECT_NE(presenters[0]->model, presenters[1]->model);
    EXPECT_TRUE(presenters[1]->view);

    // Destroy takes effect with the next frame, unlike DestroyImmediate below.
    Object::Destroy(presenters[1]->view->GetGameObject());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"ElementPresenter.Dispose"});
    // The presenter is still held by the test, but its Ref turns false together with the destroyed
    // view.
    EXPECT_FALSE(presenters[1]->view);

    // The scene scope goes while the elements' objects stay: its child scopes go first, newest first.
    events.clear();
    Object::DestroyImmediate(battle.scope->GetGameObject());
    // The elements were opened after the popup, so the two that are left close before it.
    // SceneModel, which they all use, is disposed last.
    EXPECT_EQ(events, (std::vector<std::string>{"ElementPresenter.Dispose", "ElementPresenter.Dispose",
                                                "PopupPresenter.Dispose", "SceneModel.Dispose"}));
    EXPECT_TRUE(presenters[2]->view);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
