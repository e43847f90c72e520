/*
 * Exercises the container's dry run: Validate() tries the bindings, and a ValidationException
 * reports those that cannot be made. Most cases turn on whether the service that Needy takes
 * through member injection is bound where Needy can reach it. They go from one container to
 * sub-containers, queued injections and a whole scene context. A container or context that has
 * validated stays in that mode and refuses to initialize.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Context.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Kernel.h"
#include "engine/di/SceneContext.h"

namespace ValidationTests {

using namespace Engine;
using namespace Engine::DI;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct IValidatedService {
    virtual ~IValidatedService() = default;
};
struct ValidatedService final : IValidatedService {};

struct Needy {
    std::shared_ptr<IValidatedService> service;
    void InjectMembers(Injector& in) { in(service); }
};

struct Ticker final : ITickable {
    // Shared by the whole process, so a test sets it to zero before counting.
    static inline int made = 0;
    Ticker() { ++made; }
    void Tick() override {}
};

class NeedyInstaller final : public Installer {
public:
    // Kept for the test to read afterwards, since the context decides when the install runs.
    bool sawValidating = false;
    void InstallBindings() override {
        sawValidating = Container().IsValidating();
        Container().Bind<Needy>().AsSingle();
    }
};

// An empty result means validation passed. Other exception types escape and fail the calling test.
std::string ValidationMessage(DiContainer& c) {
    try {
        c.Validate();
    } catch (const ValidationException& e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(DiValidation, AValidatingInstallFindsEveryBindingThatCannotBeMade) {
    auto c = DiContainer::Create();
    c->Bind<Needy>().AsSingle();                                    // needs IValidatedService, unbound
    c->Bind<IValidatedService>().WithId("alias").FromResolve("missing");     // an alias to nothing
    c->Bind<IValidatedService>().WithId("good").To<ValidatedService>().AsCached();    // fine
    // The missing service shows only once this factory runs. With the plain Needy and the dangling
    // alias it makes the 3 problems expected below. Needy asks without an id, so the "good"
    // binding does not satisfy it.
    c->Bind<Needy>().WithId("also").FromMethod([](DiContainer& d) { return d.Instantiate<Needy>(); });

    const std::string message = ValidationMessage(*c);
    ASSERT_FALSE(message.empty());
    EXPECT_THAT(message, HasSubstr("3 problems"));
    EXPECT_THAT(message, HasSubstr("'ValidationTests::(anonymous namespace)::IValidatedService'"));
    EXPECT_THAT(message, HasSubstr("for 'ValidationTests::(anonymous namespace)::Needy'"));
    EXPECT_THAT(message, HasSubstr("\"missing\""));
    EXPECT_THAT(message, Not(HasSubstr("\"good\"")));
    EXPECT_TRUE(c->IsValidating());
}

TEST(DiValidation, ACompleteContainerValidatesAndCallbacksSeeTheMode) {
    auto c = DiContainer::Create();
    c->BeginValidation();
    std::vector<bool> seen;
    c->Bind<IValidatedService>().To<ValidatedService>().AsTransient().OnInstantiated([&](DiContainer& owner, ValidatedService&) { seen.push_back(owner.IsValidating()); });
    c->Bind<Needy>().AsSingle();
    EXPECT_NO_THROW(c->Validate());
    // The transient service can be made for its own binding and again for Needy, so the test asks
    // for at least one call, not an exact number.
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.front());
    // A container that only validates never runs what it made.
    EXPECT_THROW(c->GetKernel().Initialize(), InvalidOperationException);
}

TEST(DiValidation, SubContainersAndQueuedInjectionsAreChecked) {
    auto c = DiContainer::Create();
    c->Bind<Needy>().WithId("hand").FromSubContainerResolve([](DiContainer& sub) { sub.Bind<Needy>().AsSingle(); }).AsCached();
    Needy queued;
    // The second of the 2 problems: no service is bound in this container or in the sub-container
    // above, so both Needy objects fail.
    c->QueueForInject(queued);
    const std::string message = ValidationMessage(*c);
    EXPECT_THAT(message, HasSubstr("2 problems"));
    EXPECT_THAT(message, HasSubstr("with id \"hand\""));
    EXPECT_THAT(message, HasSubstr("A queued injection fails"));

    // Made from a validating parent, a sub-container validates instead of starting.
    auto parent = DiContainer::Create();
    parent->BeginValidation();
    parent->Bind<IValidatedService>().To<ValidatedService>().AsSingle();
    Ticker::made = 0;
    auto child = parent->CreateSubContainer([](DiContainer& sub) { sub.BindInterfacesTo<Ticker>().AsSingle(); });
    EXPECT_TRUE(child->IsValidating());
    // Nothing here resolves the ticker, so the one instance comes from validating the child as it
    // is created.
    EXPECT_EQ(Ticker::made, 1);
    // Needy is satisfied two levels up, by the service bound in the parent.
    EXPECT_NO_THROW(child->CreateSubContainer([](DiContainer& sub) { sub.Bind<Needy>().AsSingle(); }));
    EXPECT_THROW(child->CreateSubContainer([](DiContainer& sub) { sub.Bind<IValidatedService>().WithId("x").FromResolve("nowhere"); }),
                 ValidationException);
}

TEST(DiValidation, AContextValidatesWithItsInstallersSeeingTheMode) {
    SceneContext context(nullptr);
    auto installer = std::make_shared<NeedyInstaller>();
    context.AddInstaller(installer);
    EXPECT_THROW(context.Validate(), ValidationException);
    EXPECT_TRUE(installer->sawValidating);
    // The install counts as done even though checking the bindings then threw.
    EXPECT_TRUE(context.IsInstalled());

    SceneContext complete(nullptr);
    complete.AddInstaller(std::make_shared<NeedyInstaller>());
    // Bound straight into the context's container before Validate(), so the installer's Needy
    // finds its service.
    complete.Container().Bind<IValidatedService>().To<ValidatedService>().AsSingle();
    EXPECT_NO_THROW(complete.Validate());
    EXPECT_THROW(complete.Initialize(), InvalidOperationException);
}

} // namespace ValidationTests
