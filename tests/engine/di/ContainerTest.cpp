/*
 * Checks the dependency container from registration to disposal: which object a resolve returns
 * across parent and child scopes, how constructor and field injection find their arguments, when
 * entry points start and tick, and what a failure reports. Test types write what happens to them
 * into one journal, which the fixture points at its own event list, so expectations can compare
 * whole sequences. A test builds a scope from a configure callback, resolves from it, advances
 * frames where ticking or async work matters, then disposes the scope or lets it drop. Two tables
 * drive the lifetime and the error cases, one row per test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/ResolutionException.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// What the test objects did, in order.
std::vector<std::string>* journal = nullptr;
// The journal is null outside a ContainerTest, so a note made by an object that outlives the test
// body's fixture is dropped.
void Note(const std::string& line) {
    if (journal) journal->push_back(line);
}

class ContainerTest : public Testing::EngineFixture {
protected:
    ContainerTest() { journal = &events; }
    // Runs before the members are destroyed, so the journal never points at a dead vector.
    // Anything released later by the base fixture finds it null.
    ~ContainerTest() override { journal = nullptr; }

    // Runs the callback on a fresh builder and moves that builder into the new scope. A null
    // parent makes a root scope. An exception from the build passes through to the test, and the
    // name is what error messages quote.
    static std::shared_ptr<Container> Make(const std::function<void(ContainerBuilder&)>& configure,
                                           std::shared_ptr<Container> parent = nullptr, std::string name = "test") {
        ContainerBuilder builder;
        configure(builder);
        return Container::Create(std::move(builder), std::move(parent), std::move(name));
    }

    std::vector<std::string> events;
};

// ---- lifetimes across a parent and a child

struct Service : IDisposable {
    bool disposed = false;
    void Dispose() override { disposed = true; }
};

// Both registers the same type in parent and child, which shows that the child's own registration
// wins.
enum class Where { Parent, Child, Both };

// One row of expectations. When parentResolves is false, sameTwiceInParent and parentSameAsChild
// are not checked, because the parent has no object to compare.
struct LifetimeCase {
    const char* name;
    Where registeredIn;
    Lifetime lifetime;
    bool parentResolves;
    bool sameTwiceInParent;
    bool sameTwiceInChild;
    bool parentSameAsChild;
    bool childObjectDisposedWithChild;
};

// The registration's place and the object's owner can differ. In ParentScoped the parent registers
// Service, yet the child makes its own object: p1 == p2, c1 == c2, p1 != c1, and disposing the
// child disposes c1 but not p1.
const LifetimeCase kLifetimeCases[] = {
    // name                 in             lifetime             parent twice-P twice-C P==C  child disposes its object
    {"ParentSingleton", Where::Parent, Lifetime::Singleton, true, true, true, true, false},
    {"ParentScoped", Where::Parent, Lifetime::Scoped, true, true, true, false, true},
    {"ParentTransient", Where::Parent, Lifetime::Transient, true, false, false, false, true},
    {"ChildSingleton", Where::Child, Lifetime::Singleton, false, false, true, false, true},
    {"ChildScoped", Where::Child, Lifetime::Scoped, false, false, true, false, true},
    {"ChildTransient", Where::Child, Lifetime::Transient, false, false, false, false, true},
    {"BothSingletonChildHides", Where::Both, Lifetime::Singleton, true, true, true, false, true},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const LifetimeCase& c, std::ostream* os) {
    *os << c.name;
}

class LifetimeTableTest : public ContainerTest, public ::testing::WithParamInterface<LifetimeCase> {};

// Resolves twice in the parent and twice in the child, compares the pointers, then disposes the
// child before the parent. The test holds shared pointers throughout, so the disposed flags can
// still be read after each scope is gone.
TEST_P(LifetimeTableTest, InstanceIdentityByScopeAndLifetime) {
    const LifetimeCase& c = GetParam();
    auto parent = Make([&](ContainerBuilder& b) {
        if (c.registeredIn != Where::Child) b.Register<Service>(c.lifetime);
    });
    auto child = std::static_pointer_cast<Container>(parent->CreateScope([&](ContainerBuilder& b) {
        if (c.registeredIn != Where::Parent) b.Register<Service>(c.lifetime);
    }));

    // TryResolve gives null for a type the parent cannot supply, which is the expected result in
    // the rows that register in the child alone; Resolve would throw there.
    std::shared_ptr<Service> p1 = parent->TryResolve<Service>();
    std::shared_ptr<Service> p2 = parent->TryResolve<Service>();
    ASSERT_EQ(p1 != nullptr, c.parentResolves);
    // In those rows both pointers are null and would compare equal, while the table says false, so
    // the comparison is skipped.
    if (c.parentResolves) {
        EXPECT_EQ(p1 == p2, c.sameTwiceInParent);
    }

    std::shared_ptr<Service> c1 = child->Resolve<Service>();
    std::shared_ptr<Service> c2 = child->Resolve<Service>();
    EXPECT_EQ(c1 == c2, c.sameTwiceInChild);
    if (c.parentResolves) {
        EXPECT_EQ(p1 == c1, c.parentSameAsChild);
    }

    // A sibling sees the parent's singleton, and gets its own of anything else.
    auto sibling = parent->CreateScope([&](ContainerBuilder& b) {
        if (c.registeredIn != Where::Parent) b.Register<Service>(c.lifetime);
    });
    // True for the ParentSingleton row alone. With Both, the sibling has its own registration and
    // so makes its own singleton, different from the child's.
    EXPECT_EQ(sibling->Resolve<Service>() == c1, c.registeredIn == Where::Parent && c.lifetime == Lifetime::Singleton);

    child->Dispose();
    // In the ParentSingleton row c1 is the parent's object, so it must still be undisposed here.
    EXPECT_EQ(c1->disposed, c.childObjectDisposedWithChild);
    if (c.parentResolves) {
        EXPECT_FALSE(p1->disposed) << "a child disposes only what it created";
    }
    parent->Dispose();
    if (c.parentResolves) {
        // Holds for transients too: the scope that made a transient keeps track of it and disposes
        // it.
        EXPECT_TRUE(p1->disposed);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The row's name becomes the end of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lifetimes, LifetimeTableTest, ::testing::ValuesIn(kLifetimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- constructor and field injection

class IFoo {
public:
    virtual ~IFoo() = default;
    virtual int Foo() const = 0;
};
class IBar {
public:
    virtual ~IBar() = default;
    virtual int Bar() const = 0;
};
// Two unrelated bases sit at different addresses inside one object. Distinct return values, 1 and
// 2, reveal a pointer that was not adjusted to the right base.
class FooBar : public IFoo, public IBar {
public:
    int Foo() const override { return 1; }
    int Bar() const override { return 2; }
};

class View : public Component {
public:
    int shown = 0;
};

// Dependencies lists the types in the order of the constructor's parameters. Plain types arrive as
// shared pointers; a component arrives as a Ref, since its GameObject owns it.
class Consumer {
public:
    using Dependencies = Deps<IFoo, IBar, Ref<View>, IObjectResolver>;
    Consumer(std::shared_ptr<IFoo> foo, std::shared_ptr<IBar> bar, Ref<View> view,
             std::shared_ptr<IObjectResolver> resolver)
        : foo(std::move(foo)), bar(std::move(bar)), view(std::move(view)), resolver(std::move(resolver)) {}
    std::shared_ptr<IFoo> foo;
    std::shared_ptr<IBar> bar;
    Ref<View> view;
    std::shared_ptr<IObjectResolver> resolver;
};

class FieldInjected : public IInjectable {
public:
    // Pulls its fields from the resolver it is handed instead of declaring them. IFoo and Consumer
    // are singletons in the test below, so both fields can be compared with objects resolved
    // directly.
    void Inject(IObjectResolver& resolver) override {
        foo = resolver.Resolve<IFoo>();
        consumer = resolver.Resolve<Consumer>();
    }
    std::shared_ptr<IFoo> foo;
    std::shared_ptr<Consumer> consumer;
};

class Presenter {
public:
    Presenter() { Note("Presenter made"); }
};

// Like a canvas that receives its presenters by field: injecting it is what makes them.
class FieldInjectedCanvas : public Component, public IInjectable {
public:
    // Needs both Presenter and Ref<View> registered, or injecting the canvas throws.
    void Inject(IObjectResolver& resolver) override {
        presenter = resolver.Resolve<Presenter>();
        view = resolver.Resolve<Ref<View>>();
    }
    std::shared_ptr<Presenter> presenter;
    Ref<View> view;
};

class Unused {
public:
    Unused() { Note("Unused made"); }
};

// Covers three ways to receive dependencies in one scope: constructor arguments, Inject on a
// resolved object, and Inject on a component that already exists when the scope is built.
TEST_F(ContainerTest, ConstructorAndFieldInjectionResolveByDeclaredTypes) {
    GameObject* go = GameObject::Create("Ui");
    View* view = go->AddComponent<View>();
    FieldInjectedCanvas* canvas = go->AddComponent<FieldInjectedCanvas>();

    auto scope = Make([&](ContainerBuilder& b) {
        b.Register<FooBar>(Lifetime::Singleton).As<IFoo, IBar>();
        b.RegisterComponent(view);
        b.Register<Consumer>(Lifetime::Singleton);
        b.Register<FieldInjected>(Lifetime::Transient);
        b.Register<Presenter>(Lifetime::Singleton);
        b.RegisterComponent(canvas);
        b.Register<Unused>(Lifetime::Singleton);
    });
    // The component was injected at build, which made the presenter; nothing else exists yet.
    EXPECT_EQ(events, std::vector<std::string>{"Presenter made"});
    EXPECT_EQ(canvas->presenter, scope->Resolve<Presenter>());
    EXPECT_EQ(canvas->view.Get(), view);

    auto consumer = scope->Resolve<Consumer>();
    EXPECT_EQ(consumer->foo->Foo(), 1);
    EXPECT_EQ(consumer->bar->Bar(), 2);  // the IBar part of the same object, not a bad cast
    // The two pointers have different static types and addresses, so each is cast back to the full
    // object before comparing. Equality shows that one singleton serves both interfaces.
    EXPECT_EQ(dynamic_cast<FooBar*>(consumer->foo.get()), dynamic_cast<FooBar*>(consumer->bar.get()));
    EXPECT_EQ(consumer->view.Get(), view);
    // IObjectResolver is never registered here: a scope supplies itself for it.
    EXPECT_EQ(consumer->resolver, scope);
    EXPECT_EQ(scope->TryResolve<FooBar>(), nullptr) << "As<...>() replaces exposure as itself";

    auto fields = scope->Resolve<FieldInjected>();
    EXPECT_EQ(fields->foo, consumer->foo);
    EXPECT_EQ(fields->consumer, consumer);

    EXPECT_EQ(std::count(events.begin(), events.end(), "Unused made"), 0) << "singletons are made on first use";
    // The Consumer singleton holds the scope by shared pointer and the scope holds the singleton.
    // Disposing explicitly does not rely on the last outside pointer being dropped.
    scope->Dispose();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The registration outlives the component. Resolving still succeeds without an exception or a
// logged error, but the Ref tests false once its GameObject is destroyed.
TEST_F(ContainerTest, DestroyedComponentResolvesAsNone) {
    GameObject* go = GameObject::Create("Ui");
    View* view = go->AddComponent<View>();
    auto scope = Make([&](ContainerBuilder& b) { b.RegisterComponent(view); });
    Object::DestroyImmediate(go);
    EXPECT_FALSE(scope->Resolve<Ref<View>>());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// ---- entry points

class Full : public IInitializable, public IStartable, public IAsyncStartable, public ITickable, public IDisposable {
public:
    // Noted apart from Dispose, so the test can see that disposal and the release of the last
    // pointer happen at different times.
    ~Full() override { Note("Full destroyed"); }
    void Initialize() override { Note("Full.Initialize"); }
    void Start() override { Note("Full.Start"); }
    Task<void> StartAsync(CancellationToken cancellation) override {
        Note("Full.StartAsync");
        try {
            // The wait outlasts the few frames the test runs, so the coroutine is still suspended
            // here when the scope is disposed.
            co_await Async::Delay(100.0, cancellation);
            Note("Full.StartAsync done");
        } catch (const OperationCanceledException&) {
            Note("Full.StartAsync cancelled");
            // Rethrown so that the task ends as cancelled and not as completed. The test then
            // expects no error in the log.
            throw;
        }
    }
    void Tick() override { Note("Full.Tick"); }
    void Dispose() override { Note("Full.Dispose"); }
};

class AsyncOnly : public IAsyncStartable {
public:
    Task<void> StartAsync(CancellationToken) override {
        Note("AsyncOnly.StartAsync");
        // Makes the function a coroutine; without it, control would run off the end of a function
        // that has to return a Task.
        co_return;
    }
};

class InitPresenter : public IInitializable {
public:
    void Initialize() override { Note("InitPresenter.Initialize"); }
};

class SecondTicker : public ITickable {
public:
    void Tick() override { Note("SecondTicker.Tick"); }
};

// Follows the entry points through build, two frames and disposal, with exact event lists so that
// an extra, missing or reordered call fails.
TEST_F(ContainerTest, EntryPointsStartInRegistrationOrderAndAsyncStartIsCancelledAtDisposal) {
    auto scope = Make([](ContainerBuilder& b) {
        b.RegisterEntryPoint<Full>();
        // Not an entry point, so the exact list below also proves that building the scope does not
        // create it.
        b.Register<Unused>(Lifetime::Singleton);
        b.Register<AsyncOnly>(Lifetime::Singleton).As<IAsyncStartable>();  // under its role only
        b.Register<InitPresenter>(Lifetime::Singleton).As<IInitializable>().AsSelf();
        b.RegisterEntryPoint<SecondTicker>();
    });
    // Start-up goes by phase and not by object: both Initialize calls come before Full.Start, and
    // within a phase registration order decides. StartAsync runs up to its first suspension during
    // the build, which is why it is listed already.
    EXPECT_EQ(events, (std::vector<std::string>{"Full.Initialize", "InitPresenter.Initialize", "Full.Start",
                                                "Full.StartAsync", "AsyncOnly.StartAsync"}));
    EXPECT_EQ(scope->TryResolve<AsyncOnly>(), nullptr);
    // RegisterEntryPoint exposes the object under its roles, not under its own type.
    EXPECT_EQ(scope->TryResolve<Full>(), nullptr);
    EXPECT_NE(scope->TryResolve<InitPresenter>(), nullptr);

    events.clear();
    Frames(2);
    // Two frames with two tickables give four notes, in registration order within each frame.
    EXPECT_EQ(events, (std::vector<std::string>{"Full.Tick", "SecondTicker.Tick", "Full.Tick", "SecondTicker.Tick"}));

    events.clear();
    scope->Dispose();
    // Drops the test's own pointer as well, so that the pending task is what still keeps Full
    // alive.
    scope.reset();
    // The task still holds the entry point: it sees the cancellation at its next poll, then lets go.
    EXPECT_EQ(events, std::vector<std::string>{"Full.Dispose"});
    // One frame lets the task poll: the delay throws, the catch block notes it, and the ended task
    // releases Full. Hence the destructor's note comes last.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Full.Dispose", "Full.StartAsync cancelled", "Full destroyed"}));
    Frames(2);
    EXPECT_EQ(events.size(), 3u) << "no tick after disposal";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "cancellation is not a fault";
}

class DisposesItsScope : public ITickable {
public:
    using Dependencies = Deps<IObjectResolver>;
    explicit DisposesItsScope(std::shared_ptr<IObjectResolver> scope) : _scope(std::move(scope)) {}
    // Disposes the scope that is ticking it, and can do so once: later calls would find the
    // pointer null.
    void Tick() override {
        Note("tick");
        // Moving the pointer out breaks the ring in which the scope holds this object and this
        // object holds the scope. The local keeps the scope alive until Dispose has returned.
        std::shared_ptr<IObjectResolver> scope = std::move(_scope);
        if (scope) scope->Dispose();
    }

private:
    std::shared_ptr<IObjectResolver> _scope;
};

// Disposal in the middle of a tick must stop the rest of that frame too. SecondTicker comes after
// the disposing object, so a single "tick" shows it was skipped in the first frame and in the two
// that follow.
TEST_F(ContainerTest, TickableMayDisposeItsOwnScope) {
    std::weak_ptr<Container> weak;
    {
        auto scope = Make([](ContainerBuilder& b) {
            b.RegisterEntryPoint<DisposesItsScope>();
            b.RegisterEntryPoint<SecondTicker>();
        });
        // After this block the test holds only a weak pointer. The tickable's own pointer keeps
        // the scope alive until its first tick.
        weak = scope;
    }
    Frames(3);
    EXPECT_EQ(events, std::vector<std::string>{"tick"}) << "the scope stopped ticking inside its own tick";
    EXPECT_TRUE(weak.expired());
}

// ---- disposal

class Tracked : public IDisposable {
public:
    explicit Tracked(std::string name) : _name(std::move(name)) {}
    void Dispose() override { Note(_name + ".Dispose"); }

private:
    std::string _name;
};
class A : public Tracked {
public:
    A() : Tracked("A") {}
};
class B : public Tracked {
public:
    using Dependencies = Deps<A>;
    explicit B(std::shared_ptr<A> a) : Tracked("B"), a(std::move(a)) {}
    std::shared_ptr<A> a;
};
// C needs B and B needs A, so resolving C creates A, then B, then C.
class C : public Tracked {
public:
    using Dependencies = Deps<B>;
    explicit C(std::shared_ptr<B> b) : Tracked("C"), b(std::move(b)) {}
    std::shared_ptr<B> b;
};
class D : public Tracked {
public:
    D() : Tracked("D") {}
};
class Given : public Tracked {
public:
    Given() : Tracked("Given") {}
};
// Takes A from the parent scope but does not keep it, which makes resolving it in a child reach up
// to the parent.
class ChildThing : public Tracked {
public:
    using Dependencies = Deps<A>;
    explicit ChildThing(std::shared_ptr<A>) : Tracked("ChildThing") {}
};

TEST_F(ContainerTest, DisposalRunsChildrenFirstThenReverseCreationOrderAndSparesInstances) {
    auto given = std::make_shared<Given>();
    auto parent = Make([&](ContainerBuilder& b) {
        // Registered as D, C, B, A but created as A, B, C, D. Disposing in reverse registration
        // order would start with A and fail the check.
        b.Register<D>(Lifetime::Singleton);
        b.Register<C>(Lifetime::Singleton);
        b.Register<B>(Lifetime::Singleton);
        b.Register<A>(Lifetime::Singleton);
        b.RegisterInstance(given);
    });
    auto first = parent->CreateScope([](ContainerBuilder& b) { b.Register<ChildThing>(Lifetime::Scoped); });
    auto second = parent->CreateScope([](ContainerBuilder& b) { b.Register<ChildThing>(Lifetime::Scoped); });
    parent->Resolve<C>();  // makes A, B, C
    parent->Resolve<D>();
    // Resolving the instance must not make the scope its owner: Given.Dispose is absent from the
    // events below.
    parent->Resolve<Given>();
    first->Resolve<ChildThing>();
    second->Resolve<ChildThing>();
    EXPECT_EQ(parent->ChildCount(), 2u);

    parent->Dispose();
    // The children go first, one ChildThing each, although the test still holds both scopes. The
    // parent's singletons follow, from the last created to the first.
    EXPECT_EQ(events, (std::vector<std::string>{"ChildThing.Dispose", "ChildThing.Dispose", "D.Dispose", "C.Dispose",
                                                "B.Dispose", "A.Dispose"}));
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_TRUE(second->IsDisposed());
    // The one remaining pointer is the test's own.
    EXPECT_EQ(given.use_count(), 1) << "the scope let the instance go without disposing it";
}

// No Dispose call here: releasing the last pointer to the child disposes it and removes it from
// the parent's count. A was made for the child but belongs to the parent, so no A.Dispose is
// noted.
TEST_F(ContainerTest, DroppedChildScopeLeavesItsParent) {
    auto parent = Make([](ContainerBuilder& b) { b.Register<A>(Lifetime::Singleton); });
    {
        auto child = parent->CreateScope([](ContainerBuilder& b) { b.Register<ChildThing>(Lifetime::Scoped); });
        child->Resolve<ChildThing>();
    }
    EXPECT_EQ(events, std::vector<std::string>{"ChildThing.Dispose"});
    EXPECT_EQ(parent->ChildCount(), 0u);
}

// ---- errors

class IMissing {
public:
    // Never registered by any test in this group, so whatever asks for it fails.
    virtual ~IMissing() = default;
};
class NeedsMissing {
public:
    using Dependencies = Deps<IMissing>;
    explicit NeedsMissing(std::shared_ptr<IMissing>) {}
};
class Top {
public:
    using Dependencies = Deps<NeedsMissing>;
    explicit Top(std::shared_ptr<NeedsMissing>) {}
};
// Declared ahead because the two classes name each other; Deps and shared_ptr parameters accept a
// type that is not complete yet.
class CycleB;
class CycleA {
public:
    using Dependencies = Deps<CycleB>;
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
class CycleB {
public:
    using Dependencies = Deps<CycleA>;
    explicit CycleB(std::shared_ptr<CycleA>) {}
};
class FieldCycleB;
class FieldCycleA {
public:
    using Dependencies = Deps<FieldCycleB>;
    explicit FieldCycleA(std::shared_ptr<FieldCycleB>) {}
};
class FieldCycleB : public IInjectable {
public:
    // Closes the cycle by injection: FieldCycleA takes FieldCycleB in its constructor, and
    // FieldCycleB asks for FieldCycleA only after it has been constructed.
    void Inject(IObjectResolver& resolver) override { a = resolver.Resolve<FieldCycleA>(); }
    std::shared_ptr<FieldCycleA> a;
};
class ScopedThing {};
class HoldsScoped {
public:
    using Dependencies = Deps<ScopedThing>;
    explicit HoldsScoped(std::shared_ptr<ScopedThing>) {}
};
class ViewUser {
public:
    using Dependencies = Deps<View>;
    explicit ViewUser(std::shared_ptr<View>) {}
};

// A row configures a scope named 'errors', acts on it, and lists texts that must all appear in the
// one resulting message.
struct ErrorCase {
    const char* name;
    std::function<void(ContainerBuilder&, View*)> configure;
    std::function<void(Container&)> act;  // none: the build itself fails
    std::vector<std::string> fragments;
};

const ErrorCase kErrorCases[] = {
    {"MissingDependency",
     [](ContainerBuilder& b, View*) {
         // The failure lies two steps down. The message has to name the direct asker,
         // NeedsMissing, and the whole path from Top to IMissing.
         b.Register<Top>(Lifetime::Singleton);
         b.Register<NeedsMissing>(Lifetime::Transient);
     },
     [](Container& c) { c.Resolve<Top>(); },
     {"No registration for '(anonymous namespace)::IMissing'", "needed by '(anonymous namespace)::NeedsMissing'",
      "'(anonymous namespace)::Top' -> '(anonymous namespace)::NeedsMissing' -> '(anonymous namespace)::IMissing'"}},
    {"MissingAtTop",
     [](ContainerBuilder&, View*) {},
     [](Container& c) { c.Resolve<IMissing>(); },
     {"No registration for '(anonymous namespace)::IMissing' in scope 'errors' or its parents"}},
    {"ConstructorCycle",
     [](ContainerBuilder& b, View*) {
         b.Register<CycleA>(Lifetime::Singleton);
         b.Register<CycleB>(Lifetime::Transient);
     },
     [](Container& c) { c.Resolve<CycleA>(); },
     {"Dependency cycle: '(anonymous namespace)::CycleA' -> '(anonymous namespace)::CycleB' -> "
      "'(anonymous namespace)::CycleA'"}},
    {"FieldCycle",
     [](ContainerBuilder& b, View*) {
         // FieldCycleB is constructed before its Inject runs, so the cycle check has to cover
         // injection as well as construction.
         b.Register<FieldCycleA>(Lifetime::Singleton);
         b.Register<FieldCycleB>(Lifetime::Singleton);
     },
     [](Container& c) { c.Resolve<FieldCycleB>(); },
     {"Dependency cycle: '(anonymous namespace)::FieldCycleB' -> '(anonymous namespace)::FieldCycleA' -> "
      "'(anonymous namespace)::FieldCycleB'"}},
    {"SingletonHoldsScoped",
     [](ContainerBuilder& b, View*) {
         // The scoped object can be resolved by itself; the error is that a singleton, which child
         // scopes share, would hold on to the object of one scope.
         b.Register<ScopedThing>(Lifetime::Scoped);
         b.Register<HoldsScoped>(Lifetime::Singleton);
     },
     [](Container& c) {
         c.Resolve<ScopedThing>();  // made already: the check does not depend on that
         c.Resolve<HoldsScoped>();
     },
     {"Lifetime mismatch: singleton '(anonymous namespace)::HoldsScoped' depends on scoped "
      "'(anonymous namespace)::ScopedThing'"}},
    {"ComponentAsSharedPointer",
     [](ContainerBuilder& b, View* view) {
         b.RegisterComponent(view);
         b.Register<ViewUser>(Lifetime::Singleton);
     },
     [](Container& c) { c.Resolve<ViewUser>(); },
     {"'(anonymous namespace)::View' is registered as a component", "take it as Ref<(anonymous namespace)::View>",
      "needed by '(anonymous namespace)::ViewUser'"}},
    {"ObjectAsRef",
     [](ContainerBuilder& b, View*) { b.Register<FooBar>(Lifetime::Singleton).As<IFoo>(); },
     [](Container& c) { c.Resolve<Ref<IFoo>>(); },
     {"'(anonymous namespace)::IFoo' is not a component registration"}},
    {"TransientEntryPoint",
     [](ContainerBuilder& b, View*) { b.Register<Full>(Lifetime::Transient).As<IStartable>(); },
     nullptr,
     {"Lifetime mismatch: '(anonymous namespace)::Full'", "is Transient but registered as an entry point"}},
    {"NullInstance",
     [](ContainerBuilder& b, View*) { b.RegisterInstance(std::shared_ptr<Given>()); },
     nullptr,
     {"RegisterInstance of '(anonymous namespace)::Given' in scope 'errors': the instance is null"}},
    {"NoneComponent",
     [](ContainerBuilder& b, View*) { b.RegisterComponent<View>(nullptr); },
     nullptr,
     {"RegisterComponent of '(anonymous namespace)::View'", "the component is none"}},
    {"DisposedScope",
     [](ContainerBuilder& b, View*) { b.Register<A>(Lifetime::Singleton); },
     [](Container& c) {
         c.Dispose();
         c.Resolve<A>();
     },
     {"Cannot resolve '(anonymous namespace)::A': scope 'errors' is disposed"}},
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ErrorTableTest : public ContainerTest, public ::testing::WithParamInterface<ErrorCase> {};

// Each row must raise ResolutionException, either in the build or in the action, and log it
// exactly once.
TEST_P(ErrorTableTest, FailsWithOneLoggedMessageNamingTheTypes) {
    const ErrorCase& c = GetParam();
    // Created for each row, also for those that ignore it, so that all configure functions share
    // one signature.
    View* view = GameObject::Create("Ui")->AddComponent<View>();
    std::string message;
    try {
        auto scope = Make([&](ContainerBuilder& b) { c.configure(b, view); }, nullptr, "errors");
        // A row without an action expects the build to throw, so reaching this line with an empty
        // function fails the test.
        ASSERT_TRUE(c.act) << "the build should have failed";
        c.act(*scope);
        FAIL() << "no exception";
    } catch (const ResolutionException& e) {
        message = e.what();
    }
    for (const std::string& fragment : c.fragments) EXPECT_NE(message.find(fragment), std::string::npos) << message;
    // Nested resolves pass the exception upwards, as in Top -> NeedsMissing -> IMissing, yet the
    // log may hold one error only. The fatal check also keeps back() from running on an empty log.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Entries().back().message, message);
}

INSTANTIATE_TEST_SUITE_P(Errors, ErrorTableTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Early : public IInitializable, public IDisposable {
public:
    void Initialize() override { Note("Early.Initialize"); }
    void Dispose() override { Note("Early.Dispose"); }
};
class LateNeedsMissing : public IStartable {
public:
    using Dependencies = Deps<IMissing>;
    explicit LateNeedsMissing(std::shared_ptr<IMissing>) {}
    void Start() override { Note("LateNeedsMissing.Start"); }
};

// A build that fails halfway has to clean up. The objects are all created before the first is
// started, so Early is disposed without ever being initialized.
TEST_F(ContainerTest, FailedBuildDisposesWhatItMadeAndStartsNothing) {
    auto parent = Make([](ContainerBuilder&) {});
    EXPECT_THROW(parent->CreateScope([](ContainerBuilder& b) {
        // Must be registered first: it has to exist already when creating LateNeedsMissing fails.
        b.RegisterEntryPoint<Early>();
        b.RegisterEntryPoint<LateNeedsMissing>();
    }),
                 ResolutionException);
    EXPECT_EQ(events, std::vector<std::string>{"Early.Dispose"});
    // The half-built child must not stay listed in its parent.
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
