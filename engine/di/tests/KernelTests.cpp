/*
 * Checks the order in which a kernel drives its contract instances, and that failures, late
 * additions and sub-containers fit into it. The services log each call through a global pointer to
 * the fixture's list, and the tests compare that list after each phase. The fixture sets the
 * pointer before a test and clears it afterwards, together with the exception reporter, because
 * both outlive a single test. Most tests follow the same path: bind, initialise, tick, dispose.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/Kernel.h"

namespace KernelTests {

using namespace Engine;
using namespace Engine::DI;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

std::vector<std::string>* g_log = nullptr;
void Log(const std::string& line) {
    // Calls that arrive outside a test, when the pointer is null, are dropped.
    if (g_log) g_log->push_back(line);
}

// Implements every contract and logs each call with its name.
class Service : public IInitializable, public ITickable, public ILateTickable, public IFixedTickable, public IDisposable {
public:
    explicit Service(std::string name = "service") : _name(std::move(name)) {}
    void Initialize() override { Log(_name + ".Initialize"); }
    void Tick() override { Log(_name + ".Tick"); }
    void LateTick() override { Log(_name + ".LateTick"); }
    void FixedTick() override { Log(_name + ".FixedTick"); }
    void Dispose() override { Log(_name + ".Dispose"); }

private:
    std::string _name;
};

struct A : Service {
    A() : Service("A") {}
};
// Depends on A, so making a B makes the A first. This separates creation order from binding order
// in the tests.
struct B : Service {
    B() : Service("B") {}
    std::shared_ptr<A> a;
    void InjectMembers(Injector& in) { in(a); }
};
struct C : Service {
    C() : Service("C") {}
};

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override {
        g_log = nullptr;
        // The reporter is process-wide, and one test's lambda captures locals by reference, so it
        // must not stay behind.
        Kernel::SetExceptionReporter({});
    }
    std::vector<std::string> log;
};

} // namespace

TEST_F(KernelTest, InitialisesOnceTicksEachCallAndDisposesInReverseOfCreation) {
    auto c = DiContainer::Create();
    c->BindInterfacesAndSelfTo<B>().AsSingle(); // bound first, made after A (it needs A)
    c->BindInterfacesAndSelfTo<A>().AsSingle();
    c->BindInterfacesTo<C>().AsSingle();
    auto& kernel = c->GetKernel();

    kernel.Tick(); // not initialised yet: nothing runs
    EXPECT_TRUE(log.empty());

    kernel.Initialize();
    kernel.Initialize();
    // Binding order decides here, although A was created before B. The second Initialize adds
    // nothing.
    EXPECT_THAT(log, ElementsAre("B.Initialize", "A.Initialize", "C.Initialize"));
    log.clear();

    kernel.Tick();
    kernel.LateTick();
    kernel.FixedTick();
    kernel.Tick();
    EXPECT_THAT(log, ElementsAre("B.Tick", "A.Tick", "C.Tick", "B.LateTick", "A.LateTick", "C.LateTick", "B.FixedTick", "A.FixedTick",
                                 "C.FixedTick", "B.Tick", "A.Tick", "C.Tick"));
    log.clear();

    kernel.Dispose();
    kernel.Dispose();
    kernel.Tick();
    // A was made while B was being made, so B is disposed first and A, which B uses, after it.
    EXPECT_THAT(log, ElementsAre("C.Dispose", "B.Dispose", "A.Dispose"));
}

TEST_F(KernelTest, ExecutionOrderSortsEveryContract) {
    auto c = DiContainer::Create();
    c->BindInterfacesTo<A>().AsSingle();
    c->BindInterfacesTo<C>().AsSingle();
    c->BindExecutionOrder<C>(-10);
    auto& kernel = c->GetKernel();
    kernel.Initialize();
    kernel.Tick();
    kernel.Dispose();
    // C has order -10 and A the default 0, so C leads the forward calls. Disposal goes from the
    // higher order to the lower, so A comes first.
    EXPECT_THAT(log, ElementsAre("C.Initialize", "A.Initialize", "C.Tick", "A.Tick", "A.Dispose", "C.Dispose"));
}

TEST_F(KernelTest, NonLazyBindingsAreMadeAtInitialise) {
    auto c = DiContainer::Create();
    int made = 0;
    c->Bind<A>().FromMethod([&] {
         ++made;
         return std::make_shared<A>();
     }).AsSingle().NonLazy();
    c->Bind<C>().FromMethod([&] {
         ++made;
         return std::make_shared<C>();
     }).AsSingle();
    // Binding alone makes nothing, not even for a NonLazy binding.
    EXPECT_EQ(made, 0);
    c->GetKernel().Initialize();
    // Only A was made. C is bound as itself and not to a contract, so neither the roots nor the
    // gathering asks for it.
    EXPECT_EQ(made, 1);
    c->Resolve<A>();
    // Resolving A returns the instance made at Initialize and does not call the method again.
    EXPECT_EQ(made, 1);
}

namespace {
// Throws from both contracts, to show that a failed Initialize does not take the instance out of
// later ticks.
struct Failing : ITickable, IInitializable {
    void Initialize() override { throw std::runtime_error("init failed"); }
    void Tick() override { throw std::runtime_error("tick failed"); }
};
} // namespace

TEST_F(KernelTest, AFailingContractIsReportedAndTheOthersStillRun) {
    std::vector<std::string> reports;
    Kernel::SetExceptionReporter([&](std::exception_ptr error, const std::string& context) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            // Joins the context and the message, so one string shows which call failed and why.
            reports.push_back(context + ": " + e.what());
        }
    });
    auto c = DiContainer::Create();
    c->BindInterfacesTo<A>().AsSingle();
    c->BindInterfacesTo<Failing>().AsSingle();
    c->BindInterfacesTo<C>().AsSingle();
    auto& kernel = c->GetKernel();
    kernel.Initialize();
    kernel.Tick();
    kernel.Tick();
    // Failing is bound between A and C, so C's entries prove that the loop goes on past the
    // exception.
    EXPECT_THAT(log, ElementsAre("A.Initialize", "C.Initialize", "A.Tick", "C.Tick", "A.Tick", "C.Tick"));
    // One failed Initialize plus two failed ticks.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_THAT(reports[0], HasSubstr("Initialize of 'KernelTests::(anonymous namespace)::Failing': init failed"));
    EXPECT_THAT(reports[1], HasSubstr("Tick of 'KernelTests::(anonymous namespace)::Failing': tick failed"));
}

TEST_F(KernelTest, InstanceBindingsAndAddedDisposablesTakePart) {
    auto c = DiContainer::Create();
    auto shared = std::make_shared<Service>("instance");
    // One object is bound to two contracts only. Service also implements the others, but they are
    // not called because nothing binds them.
    c->Bind<ITickable>().FromInstance(shared);
    c->Bind<IDisposable>().FromInstance(shared);
    auto& kernel = c->GetKernel();
    kernel.Initialize();
    Service added("added"), removed("removed");
    // The object lives on the stack, so the kernel must not own it. It has to outlive Dispose or
    // be removed first.
    kernel.AddDisposable(NonOwning(static_cast<IDisposable&>(added)));
    kernel.AddDisposable(NonOwning(static_cast<IDisposable&>(removed)));
    EXPECT_TRUE(kernel.RemoveDisposable(removed));
    kernel.Tick();
    kernel.Dispose();
    // "added" took its creation sequence after Initialize, so it is newer than "instance" and is
    // disposed before it.
    EXPECT_THAT(log, ElementsAre("instance.Tick", "added.Dispose", "instance.Dispose"));
}

TEST_F(KernelTest, AttachedSubContainersRunWithTheirParentAndPlainChildrenShareItsKernel) {
    auto root = DiContainer::Create();
    root->BindInterfacesTo<A>().AsSingle();
    // The installer callback gives this sub-container a kernel of its own, attached to the root's.
    auto early = root->CreateSubContainer([](DiContainer& sub) { sub.BindInterfacesTo<B>().AsSingle(); });
    // B needs A as itself, while the root binds only A's interfaces. This A is not bound to a
    // contract, so it logs nothing.
    early->Bind<A>().AsSingle();
    auto plain = root->CreateSubContainer();
    EXPECT_EQ(&plain->GetKernel(), &root->GetKernel());
    plain->BindInterfacesTo<C>().AsSingle(); // a plain child's contracts are not driven

    auto& kernel = root->GetKernel();
    kernel.Initialize();
    // B.Initialize follows A.Initialize although its container was made before the kernel started:
    // the parent's own instances go first.
    EXPECT_THAT(log, ElementsAre("A.Initialize", "B.Initialize"));
    log.clear();

    // One made after the parent started is initialised at once.
    auto late = root->CreateSubContainer([](DiContainer& sub) { sub.Bind<IInitializable, ITickable, IDisposable>().To<C>().AsSingle(); });
    EXPECT_THAT(log, ElementsAre("C.Initialize"));
    log.clear();

    kernel.Tick();
    kernel.Dispose();
    // Ticks go from the parent to the children in the order they were attached. Disposal is the
    // mirror image: the latest child, the earlier one, then the root.
    EXPECT_THAT(log, ElementsAre("A.Tick", "B.Tick", "C.Tick", "C.Dispose", "B.Dispose", "A.Dispose"));
}

TEST_F(KernelTest, AContainerThatGoesAwayDisposesItsKernel) {
    {
        auto c = DiContainer::Create();
        c->BindInterfacesTo<A>().AsSingle();
        c->GetKernel().Initialize();
    }
    // Nobody calls Dispose here; losing the last reference to the container is enough.
    EXPECT_THAT(log, ElementsAre("A.Initialize", "A.Dispose"));
}

} // namespace KernelTests
