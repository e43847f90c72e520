/*
 * Checks how a container picks, makes and injects what is asked of it: ids, lists, parents,
 * scopes, conditions, factories, sub-containers and templates. Small fixture types declare their
 * needs in InjectMembers or InjectConstructor, and each test binds a few sources, resolves or
 * injects, and looks at names, pointers or call counts. Names given to Named instances tell which
 * binding answered, while pointer comparisons tell whether an instance was shared. Tests make
 * their own containers and share no bindings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/ITemplateInstantiator.h"

namespace ResolutionTests {

using namespace Engine;
using namespace Engine::DI;
using ::testing::HasSubstr;

namespace {

enum class Hand { Left = 0, Right = 1 };
// Has the same underlying values as Hand, so ids compared by number alone would mix the two up.
enum class Other { Zero = 0, One = 1 };

struct IService {
    virtual ~IService() = default;
    virtual std::string Name() const = 0;
};

struct IOther {
    virtual ~IOther() = default;
    virtual int Value() const = 0;
};

struct Named final : IService {
    explicit Named(std::string name = "default") : name(std::move(name)) {}
    std::string Name() const override { return name; }
    std::string name;
};

// Two interfaces at different offsets, to catch pointer adjustment mistakes.
struct Both final : IOther, IService {
    using DiInterfaces = Interfaces<IService, IOther>;
    std::string Name() const override { return "both"; }
    int Value() const override { return 42; }
};

struct Counter {
    static inline int made = 0;
    Counter() { ++made; }
};

struct Consumer {
    std::shared_ptr<IService> service;
    std::shared_ptr<IService> left;
    std::shared_ptr<IService> right;
    // A non-zero default, so the test can tell a value left alone from one reset to zero.
    float speed = 1.5f;
    std::vector<std::shared_ptr<IService>> all;

    void InjectMembers(Injector& in) {
        in(service);
        in.Optional(left, Hand::Left);
        in.Optional(right, Hand::Right);
        in.Optional(speed, "Speed");
        in(all, {.optional = true});
    }
};

// Differs from OtherTarget only in its type, so a binding that reaches just one of them was chosen
// by target type.
struct Target {
    std::shared_ptr<IService> service;
    void InjectMembers(Injector& in) { in(service); }
};
struct OtherTarget {
    std::shared_ptr<IService> service;
    void InjectMembers(Injector& in) { in(service); }
};

} // namespace

TEST(DiResolution, StringAndEnumIdsAreDistinctKeys) {
    auto c = DiContainer::Create();
    c->Bind<IService>().WithId("Left").FromInstance(std::make_shared<Named>("string left"));
    c->Bind<IService>().WithId(Hand::Left).FromInstance(std::make_shared<Named>("hand left"));
    c->Bind<IService>().WithId(Hand::Right).FromInstance(std::make_shared<Named>("hand right"));
    c->Bind<IService>().WithId(Other::Zero).FromInstance(std::make_shared<Named>("other zero"));
    c->Bind<IService>().FromInstance(std::make_shared<Named>("no id"));

    EXPECT_EQ(c->Resolve<IService>("Left")->Name(), "string left");
    EXPECT_EQ(c->Resolve<IService>(Hand::Left)->Name(), "hand left");
    EXPECT_EQ(c->Resolve<IService>(Hand::Right)->Name(), "hand right");
    // Same underlying value, different enum type.
    EXPECT_EQ(c->Resolve<IService>(Other::Zero)->Name(), "other zero");
    EXPECT_EQ(c->Resolve<IService>()->Name(), "no id");
    // Only the enum value Hand::Right is bound; the string "Right" is another key and finds
    // nothing.
    EXPECT_EQ(c->TryResolve<IService>("Right"), nullptr);
    // Other::One equals Hand::Right as a number but has no binding of its own.
    EXPECT_EQ(c->TryResolve<IService>(Other::One), nullptr);
}

TEST(DiResolution, InjectsMembersByIdAndKeepsDefaultsOfMissingOptionals) {
    auto c = DiContainer::Create();
    c->Bind<IService>().FromInstance(std::make_shared<Named>("main"));
    c->Bind<IService>().WithId(Hand::Left).FromInstance(std::make_shared<Named>("left"));

    Consumer consumer;
    c->Inject(consumer);
    EXPECT_EQ(consumer.service->Name(), "main");
    EXPECT_EQ(consumer.left->Name(), "left");
    // A missing optional is no error and leaves the member as it was: null here, 1.5 for the speed
    // below.
    EXPECT_EQ(consumer.right, nullptr);
    EXPECT_FLOAT_EQ(consumer.speed, 1.5f);
    ASSERT_EQ(consumer.all.size(), 1u); // lists match the id too: only the binding without id

    // Bound after the container has been used. The next injection picks it up and replaces the
    // default.
    c->Bind<float>().WithId("Speed").FromInstance(3.6f);
    c->Inject(consumer);
    EXPECT_FLOAT_EQ(consumer.speed, 3.6f);
}

TEST(DiResolution, ListsComeFromParentsOrFromTheLocalContainerOnly) {
    auto root = DiContainer::Create();
    root->Bind<IService>().FromInstance(std::make_shared<Named>("root"));
    auto child = root->CreateSubContainer();
    child->Bind<IService>().FromInstance(std::make_shared<Named>("child 1"));
    child->Bind<IService>().FromInstance(std::make_shared<Named>("child 2"));

    auto names = [](const std::vector<std::shared_ptr<IService>>& list) {
        std::vector<std::string> out;
        for (auto& s : list) out.push_back(s->Name());
        return out;
    };
    // The nearest container comes first, in binding order, followed by the parent's.
    EXPECT_EQ(names(child->ResolveAll<IService>()), (std::vector<std::string>{"child 1", "child 2", "root"}));
    EXPECT_EQ(names(child->ResolveAll<IService>({}, InjectSource::Local)), (std::vector<std::string>{"child 1", "child 2"}));
    EXPECT_EQ(names(child->ResolveAll<IService>({}, InjectSource::Parent)), (std::vector<std::string>{"root"}));

    // The optional local list of a container without local bindings is empty, not the parent's.
    struct LocalLists {
        // Starts with a stale element, so an empty result proves that injection replaces the list.
        // A missing optional single member, by contrast, keeps its old value.
        std::vector<std::shared_ptr<IService>> services{std::make_shared<Named>("stale")};
        void InjectMembers(Injector& in) { in(services, {.optional = true, .source = InjectSource::Local}); }
    } local;
    auto empty = root->CreateSubContainer();
    empty->Inject(local);
    EXPECT_TRUE(local.services.empty());

    // A required list with nothing to fill it is an error.
    struct RequiredList {
        std::vector<std::shared_ptr<IOther>> others;
        void InjectMembers(Injector& in) { in(others); }
    } required;
    // Neither the child nor the root binds IOther.
    EXPECT_THROW(child->Inject(required), MissingBindingException);
}

TEST(DiResolution, SubContainersSeeParentBindingsAndShadowThem) {
    auto root = DiContainer::Create();
    root->Bind<IService>().FromInstance(std::make_shared<Named>("root"));
    root->Bind<IOther>().To<Both>().AsSingle();
    auto child = root->CreateSubContainer();
    EXPECT_EQ(child->Resolve<IService>()->Name(), "root");

    child->Bind<IService>().FromInstance(std::make_shared<Named>("child"));
    // The child's own binding wins outright; having one in the parent too does not make the
    // request ambiguous.
    EXPECT_EQ(child->Resolve<IService>()->Name(), "child");
    EXPECT_EQ(root->Resolve<IService>()->Name(), "root");
    // The child has no IOther of its own and gets the root's single instance, not a second one.
    EXPECT_EQ(child->Resolve<IOther>(), root->Resolve<IOther>());
    // The root's binding has no id, so asking with one does not find it.
    EXPECT_FALSE(root->HasBinding<IService>("x"));

    // A child made from an installer callback.
    auto made = root->CreateSubContainer([](DiContainer& sub) { sub.Bind<IService>().FromInstance(std::make_shared<Named>("made")); });
    EXPECT_EQ(made->Resolve<IService>()->Name(), "made");
    EXPECT_EQ(made->Parent(), root.get());

    // Parent-only requests skip the child's own binding.
    struct FromParent {
        std::shared_ptr<IService> service;
        void InjectMembers(Injector& in) { in(service, {.source = InjectSource::Parent}); }
    } fromParent;
    child->Inject(fromParent);
    // The child's own "child" binding is passed over.
    EXPECT_EQ(fromParent.service->Name(), "root");
}

TEST(DiResolution, ChildKeepsItsParentAlive) {
    std::shared_ptr<DiContainer> child;
    {
        auto root = DiContainer::Create();
        root->Bind<IService>().FromInstance(std::make_shared<Named>("root"));
        // The only reference to the root ends with this block, so the resolve below works only
        // because the child holds its parent strongly.
        child = root->CreateSubContainer();
    }
    EXPECT_EQ(child->Resolve<IService>()->Name(), "root");
}

TEST(DiResolution, ScopesDecideHowManyInstancesAreMade) {
    auto c = DiContainer::Create();
    c->Bind<Counter>().WithId("single").AsSingle();
    c->Bind<Counter>().WithId("cached").AsCached();
    c->Bind<Counter>().WithId("transient").AsTransient();
    // No scope is given; the check below shows that each resolve then makes a new instance.
    c->Bind<Counter>().WithId("default");

    EXPECT_EQ(c->Resolve<Counter>("single"), c->Resolve<Counter>("single"));
    EXPECT_EQ(c->Resolve<Counter>("cached"), c->Resolve<Counter>("cached"));
    // Single and cached both reuse their instance, but each statement keeps its own.
    EXPECT_NE(c->Resolve<Counter>("single"), c->Resolve<Counter>("cached"));
    EXPECT_NE(c->Resolve<Counter>("transient"), c->Resolve<Counter>("transient"));
    EXPECT_NE(c->Resolve<Counter>("default"), c->Resolve<Counter>("default"));

    // Single instances are per binding: a child's own binding makes its own.
    auto child = c->CreateSubContainer();
    child->Bind<Counter>().WithId("single").AsSingle();
    EXPECT_NE(child->Resolve<Counter>("single"), c->Resolve<Counter>("single"));
}

TEST(DiResolution, OneStatementSharesItsInstanceAcrossInterfaces) {
    auto c = DiContainer::Create();
    c->BindInterfacesAndSelfTo<Both>().AsSingle();
    auto self = c->Resolve<Both>();
    auto service = c->Resolve<IService>();
    auto other = c->Resolve<IOther>();
    // The two interface parts of one Both lie at different addresses, so each pointer is compared
    // with the matching cast of the same object.
    EXPECT_EQ(service.get(), static_cast<IService*>(self.get()));
    EXPECT_EQ(other.get(), static_cast<IOther*>(self.get()));
    EXPECT_EQ(service->Name(), "both");
    EXPECT_EQ(other->Value(), 42);

    auto d = DiContainer::Create();
    d->BindInterfacesTo<Both>().AsSingle();
    // BindInterfacesTo leaves the concrete type unbound, unlike BindInterfacesAndSelfTo above.
    EXPECT_FALSE(d->HasBinding<Both>());
    EXPECT_EQ(d->Resolve<IOther>()->Value(), 42);
}

TEST(DiResolution, AsSingleOfOneTypeInTwoStatementsIsAnError) {
    auto c = DiContainer::Create();
    c->Bind<IService>().To<Both>().AsSingle();
    c->Bind<IOther>().To<Both>().AsSingle();
    try {
        // The clash surfaces at the first resolve, not while binding, since the second statement
        // has to be known first.
        c->Resolve<IService>();
        FAIL() << "expected an error";
    } catch (const DiException& e) {
        EXPECT_THAT(e.what(), HasSubstr("Both"));
        EXPECT_THAT(e.what(), HasSubstr("AsSingle"));
    }
}

TEST(DiResolution, FromMethodIsCalledOncePerCachedBinding) {
    auto c = DiContainer::Create();
    int calls = 0;
    c->Bind<IService>().FromMethod([&] {
         ++calls;
         return std::make_shared<Named>("method");
     }).AsCached();
    // Uses the form that takes the container and sets no scope, so the method runs at each
    // resolve.
    c->Bind<IService>().WithId("each").FromMethod([&](DiContainer&) {
        ++calls;
        return std::make_shared<Named>("each");
    });
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c->Resolve<IService>()->Name(), "method");
    EXPECT_EQ(calls, 1);
    c->Resolve<IService>("each");
    c->Resolve<IService>("each");
    // One call for the cached binding, however often it is resolved, plus two for "each".
    EXPECT_EQ(calls, 3);

    // Values and null results.
    c->Bind<int>().WithId("answer").FromMethod([] { return 41 + 1; }).AsSingle();
    EXPECT_EQ(*c->Resolve<int>("answer"), 42);
    // A method may return null. The binding still counts as present, and Resolve returns the null
    // instead of reporting it missing.
    c->Bind<IOther>().FromMethod([]() -> std::shared_ptr<IOther> { return nullptr; }).AsSingle();
    EXPECT_TRUE(c->HasBinding<IOther>());
    EXPECT_EQ(c->Resolve<IOther>(), nullptr);
}

TEST(DiResolution, WhenInjectedIntoLimitsABindingToItsTargets) {
    auto c = DiContainer::Create();
    c->Bind<IService>().FromInstance(std::make_shared<Named>("general"));
    c->Bind<IService>().FromInstance(std::make_shared<Named>("for target")).WhenInjectedInto<Target>();

    Target target;
    OtherTarget other;
    c->Inject(target);
    c->Inject(other);
    // Both bindings match Target, and the one with the condition wins over the general one without
    // being ambiguous.
    EXPECT_EQ(target.service->Name(), "for target");
    EXPECT_EQ(other.service->Name(), "general");
    // A direct Resolve has no target, so the condition cannot hold.
    EXPECT_EQ(c->Resolve<IService>()->Name(), "general");

    // Without a general binding, other targets find nothing.
    auto d = DiContainer::Create();
    d->Bind<IService>().FromInstance(std::make_shared<Named>("only target")).WhenInjectedInto<Target>();
    EXPECT_THROW(d->Inject(other), MissingBindingException);
    // HasBinding also asks without a target, so it does not count a binding meant for Target
    // alone.
    EXPECT_FALSE(d->HasBinding<IService>());
    Target second;
    d->Inject(second);
    EXPECT_EQ(second.service->Name(), "only target");
}

TEST(DiResolution, TwoGeneralBindingsForOneRequestAreAmbiguous) {
    auto c = DiContainer::Create();
    c->Bind<IService>().To<Named>();
    c->Bind<IService>().To<Both>();
    EXPECT_THROW(c->Resolve<IService>(), DiException);
    // TryResolve returns null only for a missing binding; an ambiguous one still throws.
    EXPECT_THROW(c->TryResolve<IService>(), DiException);
    // A list request takes both candidates, so nothing is ambiguous there.
    EXPECT_EQ(c->ResolveAll<IService>().size(), 2u);
}

TEST(DiResolution, MissingBindingSaysWhichTypeAndIdAndForWhom) {
    auto c = DiContainer::Create();
    try {
        c->Resolve<IService>(Hand::Right);
        FAIL() << "expected an error";
    } catch (const InvalidOperationException& e) {
        EXPECT_THAT(e.what(), HasSubstr("IService"));
        // An enum id is printed as its type and number: Hand::Right has the value 1 and appears as
        // Hand(1).
        EXPECT_THAT(e.what(), HasSubstr("Hand(1)"));
    }
    try {
        c->Resolve<IService>("default/Grab");
        FAIL() << "expected an error";
    } catch (const MissingBindingException& e) {
        // String ids appear in quotes, which keeps them apart from enum ids in a message.
        EXPECT_THAT(e.what(), HasSubstr("\"default/Grab\""));
    }
    Target target;
    try {
        c->Inject(target);
        FAIL() << "expected an error";
    } catch (const MissingBindingException& e) {
        // When an object is being injected, the message also names the type that asked.
        EXPECT_THAT(e.what(), HasSubstr("for 'ResolutionTests::(anonymous namespace)::Target'"));
    }
    EXPECT_EQ(c->TryResolve<IService>(), nullptr);
    EXPECT_FALSE(c->HasBinding<IService>());
}

namespace {
// Declared ahead because the two types refer to each other. Their cycle runs through members, so
// it shows up after construction.
struct CycleA;
struct CycleB {
    std::shared_ptr<CycleA> a;
    void InjectMembers(Injector& in) { in(a); }
};
struct CycleA {
    std::shared_ptr<CycleB> b;
    void InjectMembers(Injector& in) { in(b); }
};
// Needs itself as a constructor argument, so not even the first instance can be built.
struct SelfNeeding {
    using InjectConstructor = Params<std::shared_ptr<SelfNeeding>>;
    explicit SelfNeeding(std::shared_ptr<SelfNeeding>) {}
};
} // namespace

TEST(DiResolution, CircularDependenciesAreReported) {
    auto c = DiContainer::Create();
    c->Bind<CycleA>().AsSingle();
    c->Bind<CycleB>().AsSingle();
    try {
        c->Resolve<CycleA>();
        FAIL() << "expected an error";
    } catch (const CircularDependencyException& e) {
        // The message lists the whole path, from the requested type round to the same type again.
        EXPECT_THAT(e.what(), HasSubstr("CycleA' -> 'ResolutionTests::(anonymous namespace)::CycleB' -> 'ResolutionTests::(anonymous namespace)::CycleA"));
    }
    // Nothing half-made stays cached: the next attempt reports the cycle again.
    EXPECT_THROW(c->Resolve<CycleB>(), CircularDependencyException);

    auto t = DiContainer::Create();
    t->Bind<SelfNeeding>(); // transient constructor cycle
    EXPECT_THROW(t->Resolve<SelfNeeding>(), CircularDependencyException);

    auto alias = DiContainer::Create();
    // Two aliases that point at each other: "a" asks for "b", which asks for "a". No object is
    // constructed, yet the loop must still be found.
    alias->Bind<IService>().WithId("a").FromResolve("b");
    alias->Bind<IService>().WithId("b").FromResolve("a");
    EXPECT_THROW(alias->Resolve<IService>("a"), CircularDependencyException);
}

TEST(DiResolution, LazyResolvesAtFirstUse) {
    auto c = DiContainer::Create();
    int made = 0;
    c->Bind<IService>().FromMethod([&] {
         ++made;
         return std::make_shared<Named>("lazy");
     }).AsSingle();
    struct Holder {
        Lazy<IService> service;
        Lazy<IOther> missing;
        void InjectMembers(Injector& in) {
            in(service);
            in.Optional(missing);
        }
    } holder;
    c->Inject(holder);
    // Injecting a Lazy only prepares it; the method has not run yet.
    EXPECT_EQ(made, 0);
    EXPECT_EQ(holder.service->Name(), "lazy");
    EXPECT_EQ(holder.service.Value()->Name(), "lazy");
    // The arrow operator resolved it, and Value then returned the stored instance.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(holder.missing.Value(), nullptr);
    // Value hands out the null of a missing optional, but dereferencing it throws instead of
    // yielding a null reference.
    EXPECT_THROW(*holder.missing, NullReferenceException);

    auto lazy = c->ResolveLazy<IService>();
    // Drops the only strong reference. The Lazy has not been resolved yet and holds its container
    // weakly, so it has nowhere left to ask.
    c.reset();
    EXPECT_THROW(lazy.Value(), ObjectDisposedException);
}

namespace {
struct SpeedSettings {
    float speed = 0;
};
struct InjectedService {
    using InjectConstructor = Params<std::shared_ptr<IService>, DiContainer&>;
    // InjectConstructor lists just the first two parameters. The settings come from the arguments
    // given by the caller or the binding, or else from the default.
    InjectedService(std::shared_ptr<IService> dependency, DiContainer& container, SpeedSettings settings = {})
        : dependency(std::move(dependency)), container(&container), settings(settings) {}
    std::shared_ptr<IService> dependency;
    DiContainer* container;
    SpeedSettings settings;
    std::shared_ptr<IOther> member;
    std::vector<std::string> order;
    void InjectMembers(Injector& in) {
        in(member);
        order.push_back("member");
        // Runs at once with its arguments resolved, so "method" is logged before "declared".
        in.Method(this, &InjectedService::Construct);
        // Only registers the callback, which runs after InjectMembers has returned; "post" is
        // therefore logged last.
        in.PostInject(this, &InjectedService::OnInjected);
        order.push_back("declared");
    }
    // The container itself can be asked for as an IInstantiator, although the test binds nothing
    // to it.
    void Construct(std::shared_ptr<IService> again, IInstantiator&) { order.push_back("method " + again->Name()); }
    void OnInjected() { order.push_back("post"); }
};
} // namespace

TEST(DiResolution, InstantiateUsesTheInjectConstructorThenMembersThenPostInject) {
    auto c = DiContainer::Create();
    c->Bind<IService>().FromInstance(std::make_shared<Named>("dep"));
    c->Bind<IOther>().To<Both>().AsSingle();

    auto service = c->Instantiate<InjectedService>(SpeedSettings{2.5f});
    EXPECT_EQ(service->dependency->Name(), "dep");
    EXPECT_EQ(service->container, c.get());
    EXPECT_FLOAT_EQ(service->settings.speed, 2.5f);
    EXPECT_EQ(service->member->Value(), 42);
    // The entries show the steps in turn: members are filled, the method is called, the
    // declaration ends, then the post-inject callback runs.
    EXPECT_EQ(service->order, (std::vector<std::string>{"member", "method dep", "declared", "post"}));
    EXPECT_FALSE(c->HasBinding<InjectedService>()); // instantiated, not bound

    // Arguments stored with a binding reach the constructor the same way as those passed to
    // Instantiate.
    c->Bind<InjectedService>().AsSingle().WithArguments(SpeedSettings{7.0f});
    EXPECT_FLOAT_EQ(c->Resolve<InjectedService>()->settings.speed, 7.0f);
}

namespace {
struct Base {
    virtual ~Base() = default;
    std::shared_ptr<IService> baseService;
    virtual void InjectMembers(Injector& in) { in(baseService); }
};
struct Derived : Base {
    std::shared_ptr<IOther> derivedOther;
    void InjectMembers(Injector& in) override {
        // An override replaces the base version, so without this call baseService would stay null.
        Base::InjectMembers(in);
        in(derivedOther);
    }
};
class Private {
public:
    std::shared_ptr<IService> Get() const { return _service; }

private:
    // Lets the container reach InjectMembers even though it is private.
    friend struct Engine::DI::InjectAccess;
    void InjectMembers(Injector& in) { in(_service); }
    std::shared_ptr<IService> _service;
};
} // namespace

TEST(DiResolution, InjectionIntoExistingObjectsReachesDerivedAndPrivateMembers) {
    auto c = DiContainer::Create();
    c->Bind<IService>().FromInstance(std::make_shared<Named>("s"));
    c->Bind<IOther>().To<Both>().AsSingle();
    // Limited to Derived and bound under an id. Derived asks for its service without an id, so it
    // still gets "s".
    c->Bind<IService>().WithId("derived").FromInstance(std::make_shared<Named>("d")).WhenInjectedInto<Derived>();

    Derived derived;
    Base& asBase = derived;
    // Passed as a Base, yet the virtual InjectMembers also fills the derived member.
    c->Inject(asBase);
    EXPECT_EQ(derived.baseService->Name(), "s");
    EXPECT_EQ(derived.derivedOther->Value(), 42);

    Private priv;
    c->Inject(priv);
    EXPECT_EQ(priv.Get()->Name(), "s");

    // Conditions see the dynamic type even through a base reference.
    struct DerivedById : Base {
        void InjectMembers(Injector& in) override { in(baseService, "derived"); }
    };
    // Shares its id with the binding for Derived, but each condition names another target, so a
    // request matches one of them at most.
    c->Bind<IService>().WithId("derived").FromInstance(std::make_shared<Named>("by id")).WhenInjectedInto<DerivedById>();
    DerivedById byId;
    c->Inject(static_cast<Base&>(byId));
    EXPECT_EQ(byId.baseService->Name(), "by id");
}

TEST(DiResolution, QueuedInjectionsRunAtResolveRoots) {
    auto c = DiContainer::Create();
    auto target = std::make_shared<Target>();
    // Queued while IService is still unbound. That is fine because nothing is resolved before
    // ResolveRoots.
    c->QueueForInject(target);
    c->Bind<IService>().FromInstance(std::make_shared<Named>("late"));
    EXPECT_EQ(target->service, nullptr);
    c->ResolveRoots();
    EXPECT_EQ(target->service->Name(), "late");
}

TEST(DiResolution, FromResolveAliasesAndFromSubContainerResolveSharesOneSubContainer) {
    auto c = DiContainer::Create();
    c->Bind<IService>().WithId("default/Grab").FromInstance(std::make_shared<Named>("grab"));
    c->Bind<IService>().WithId(Hand::Left).FromResolve("default/Grab");
    // An alias yields the very instance of the binding it points to.
    EXPECT_EQ(c->Resolve<IService>(Hand::Left), c->Resolve<IService>("default/Grab"));

    int installs = 0;
    // One statement covers both interfaces, so they share the cached result and the callback runs
    // once for the two resolves below.
    c->Bind<IService, IOther>()
        .WithId(Hand::Right)
        .FromSubContainerResolve([&](DiContainer& sub) {
            ++installs;
            sub.BindInterfacesTo<Both>().AsSingle();
        })
        .AsCached();
    auto service = c->Resolve<IService>(Hand::Right);
    auto other = c->Resolve<IOther>(Hand::Right);
    EXPECT_EQ(installs, 1);
    EXPECT_EQ(service->Name(), "both");
    EXPECT_EQ(other->Value(), 42);
    // The interface pointers differ in address even within one object, so both are cast back to
    // Both before comparing.
    EXPECT_EQ(dynamic_cast<Both*>(service.get()), dynamic_cast<Both*>(other.get()));
    EXPECT_FALSE(c->HasBinding<IService>()); // the sub-container's bindings stay inside it

    // The binding owns its sub-container, which must not own the binding's container in turn.
    std::weak_ptr<DiContainer> watch = c;
    // The last outside reference goes here. If the sub-container held this container strongly, the
    // two would keep each other alive and the watch would not expire.
    c.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(DiResolution, FromInstanceOfARawPointerDoesNotOwn) {
    auto engineOwned = std::make_shared<Named>("engine");
    std::weak_ptr<Named> watch = engineOwned;
    {
        auto c = DiContainer::Create();
        c->Bind<IService>().FromInstance(engineOwned.get());
        EXPECT_EQ(c->Resolve<IService>().get(), engineOwned.get());
        // The container uses the object without sharing ownership, so the caller must keep it
        // alive for as long as the binding is used.
        EXPECT_EQ(engineOwned.use_count(), 1);
    }
    EXPECT_FALSE(watch.expired());
    // A null pointer is refused when it is bound, not later when it is resolved.
    EXPECT_THROW(DiContainer::Create()->Bind<IService>().FromInstance(static_cast<Named*>(nullptr)), ArgumentNullException);
}

namespace {
// The factory is injected itself, and its counter shows whether one factory serves several
// resolves.
struct NamedFactory : IFactory<Named> {
    std::shared_ptr<IOther> other;
    int created = 0;
    void InjectMembers(Injector& in) { in(other); }
    std::shared_ptr<Named> Create() override { return std::make_shared<Named>("made " + std::to_string(++created) + " " + std::to_string(other->Value())); }
};
} // namespace

TEST(DiResolution, FromFactoryAndOnInstantiated) {
    auto c = DiContainer::Create();
    c->Bind<IOther>().To<Both>().AsSingle();
    std::vector<std::string> seen;
    // There is no scope, so each resolve asks the factory for a new object and calls back once for
    // it.
    c->Bind<IService>().FromFactory<NamedFactory>().OnInstantiated([&](DiContainer& container, Named& n) {
        EXPECT_EQ(&container, c.get());
        seen.push_back(n.name);
    });
    EXPECT_EQ(c->Resolve<IService>()->Name(), "made 1 42");
    // The counter went from 1 to 2, so the second resolve used the same factory object.
    EXPECT_EQ(c->Resolve<IService>()->Name(), "made 2 42");
    EXPECT_EQ(seen, (std::vector<std::string>{"made 1 42", "made 2 42"}));

    // The callback sees an injected object, once for a cached binding.
    int callbacks = 0;
    c->Bind<Target>().AsCached().OnInstantiated([&](Target& t) {
        ++callbacks;
        // Holds only if members are injected before the callback runs.
        EXPECT_NE(t.service, nullptr);
    });
    c->Bind<IService>().WithId("x").To<Named>();
    // Target gets this binding and not the factory's, because a matching condition takes
    // precedence.
    c->Bind<IService>().FromInstance(std::make_shared<Named>()).WhenInjectedInto<Target>();
    c->Resolve<Target>();
    c->Resolve<Target>();
    // Two resolves of a cached binding make one object and hence one callback.
    EXPECT_EQ(callbacks, 1);
}

TEST(DiResolution, BindingsWithoutASourceOrChangedAfterUseAreErrors) {
    auto c = DiContainer::Create();
    c->Bind<IService>(); // abstract, no source
    // An abstract type without a source cannot be made. The error comes at the first lookup, where
    // even HasBinding throws instead of returning false.
    EXPECT_THROW(c->HasBinding<IService>(), DiException);

    auto d = DiContainer::Create();
    // Kept so that it can be changed after the binding has been used; by then its scope is fixed
    // and AsSingle throws.
    auto statement = d->Bind<Named>();
    d->Resolve<Named>();
    EXPECT_THROW(statement.AsSingle(), DiException);
}

namespace {
struct Blueprint {
    std::string name;
};
struct Made {
    std::string name;
    std::shared_ptr<IService> service;
};
using BlueprintInstantiator = ITemplateInstantiator<Blueprint, std::shared_ptr<Made>, int>;
// Stands in for the scene layer: makes the object and fills it from the container that asked.
struct FakeSceneLayer final : BlueprintInstantiator {
    std::shared_ptr<Made> Instantiate(DiContainer& container, const Blueprint& blueprint, int number) override {
        auto made = std::make_shared<Made>(Made{blueprint.name + std::to_string(number), nullptr});
        // Resolves from the container passed in, so the caller's container decides which service
        // the object gets.
        made->service = container.Resolve<IService>();
        return made;
    }
};
struct Spawner {
    std::shared_ptr<IInstantiator> instantiator;
    Target inner;
    std::shared_ptr<Target> held = std::make_shared<Target>();
    void InjectMembers(Injector& in) {
        in(instantiator);
        // Into injects a nested object from the same container, whether it is held by value or by
        // pointer.
        in.Into(inner);
        in.Into(held);
    }
};
} // namespace

TEST(DiResolution, TemplatesAreMadeThroughTheHookWithTheAskingContainer) {
    auto root = DiContainer::Create();
    root->Bind<BlueprintInstantiator>().To<FakeSceneLayer>().AsSingle();
    root->Bind<IService>().FromInstance(std::make_shared<Named>("root"));
    auto pool = root->CreateSubContainer();
    pool->Bind<IService>().FromInstance(std::make_shared<Named>("pool"));

    Spawner spawner;
    pool->Inject(spawner);
    EXPECT_EQ(spawner.inner.service->Name(), "pool");
    EXPECT_EQ(spawner.held->service->Name(), "pool");

    // The hook is bound in the root only, but it is called with the pool's container because the
    // spawner's instantiator came from there.
    auto made = spawner.instantiator->InstantiateTemplate<BlueprintInstantiator>(Blueprint{"rock"}, 3);
    EXPECT_EQ(made->name, "rock3");
    EXPECT_EQ(made->service->Name(), "pool");
    // The same hook asked through the root yields the root's service.
    EXPECT_EQ(root->InstantiateTemplate<BlueprintInstantiator>(Blueprint{"tree"}, 1)->service->Name(), "root");

    spawner.held.reset();
    // Injecting into a held object needs an object; a null pointer is an error and not skipped.
    EXPECT_THROW(pool->Inject(spawner), NullReferenceException);
    EXPECT_THROW(DiContainer::Create()->InstantiateTemplate<BlueprintInstantiator>(Blueprint{}, 0), MissingBindingException);
}

namespace {
struct SceneListener {
    // Starts with values that no binding supplies, so the test can tell arguments passed as null
    // and zero from a method that was never called.
    std::shared_ptr<IService> sceneEvent = std::make_shared<Named>("unset");
    float speed = -1.0f;
    int calls = 0;
    void InitializeSceneEvent(std::shared_ptr<IService> e, float s) {
        sceneEvent = std::move(e);
        speed = s;
        ++calls;
    }
    // The options are matched to the parameters by position: the first is optional, the second has
    // the id "Speed" and is optional too.
    void InjectMembers(Injector& in) { in.Method(this, &SceneListener::InitializeSceneEvent, {{.optional = true}, {.id = "Speed", .optional = true}}); }
};
struct StrictListener {
    void Construct(std::shared_ptr<IService>) {}
    void InjectMembers(Injector& in) { in.Method(this, &StrictListener::Construct); }
};
struct MiscountedListener {
    void Construct(std::shared_ptr<IService>) {}
    // Gives two sets of options for a method with one parameter.
    void InjectMembers(Injector& in) { in.Method(this, &MiscountedListener::Construct, {{}, {}}); }
};
} // namespace

TEST(DiResolution, InjectMethodsTakeOptionalArguments) {
    auto c = DiContainer::Create();
    SceneListener nothingBound;
    c->Inject(nothingBound);
    EXPECT_EQ(nothingBound.calls, 1);
    EXPECT_EQ(nothingBound.sceneEvent, nullptr);
    // A method argument has no earlier value to keep, so a missing optional float arrives as 0 and
    // overwrites the -1.
    EXPECT_EQ(nothingBound.speed, 0.0f);

    // The string is passed to Named's constructor, which is why the service answers to "dungeon".
    c->Bind<IService>().To<Named>().AsSingle().WithArguments(std::string("dungeon"));
    c->Bind<float>().WithId("Speed").FromInstance(2.5f);
    SceneListener bound;
    c->Inject(bound);
    ASSERT_NE(bound.sceneEvent, nullptr);
    EXPECT_EQ(bound.sceneEvent->Name(), "dungeon");
    EXPECT_EQ(bound.speed, 2.5f);

    auto empty = DiContainer::Create();
    StrictListener strict;
    try {
        empty->Inject(strict);
        FAIL() << "expected an error";
    } catch (const MissingBindingException& e) {
        EXPECT_THAT(e.what(), HasSubstr("'ResolutionTests::(anonymous namespace)::IService' for 'ResolutionTests::(anonymous namespace)::StrictListener'"));
    }
    MiscountedListener miscounted;
    // IService is bound in this container, so what is reported is the mismatch in count and not a
    // missing binding.
    EXPECT_THROW(c->Inject(miscounted), ArgumentException);
}

} // namespace ResolutionTests
