/*
 * Runs the scene's installers on real scene objects and checks what reaches the container. The
 * installers and components here write a line to a shared call log when they run, and the tests
 * take that log and compare it in order, so both a missing call and a repeated one show up. The
 * walker tests go through a scene context, while the entity tests install straight into a
 * container and then resolve from it. In each case the wiring has to be complete before the
 * install, because that is when the installers act.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InstallerTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/di/NonOwning.h"
#include "engine/di/SceneContext.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/runtime/ObjectContext.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/installers/injection/AutoAddChildInstallers.h"
#include "game/flow/installers/services/EntityInstaller.h"
#include "game/flow/installers/platform/PlatformInstaller.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace SceneInstallerTests {

using namespace InstallerTest;
using Engine::SceneObject;
using Verrin::WildWeave::AutoAddChildInstallers;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Gives each test a scene of its own, created after the base fixture has been set up, for the
// objects it makes.
class SceneInstallerTest : public InstallerFixture {
protected:
    void SetUp() override {
        InstallerFixture::SetUp();
        Engine::SceneManager::CreateScene("Level");
    }

    static SceneObject* Child(const std::string& name, SceneObject& parent) {
        return SceneObject::Create(name, &parent.transform());
    }
};

// The tree an AutoAddChildInstallers walks:
//   root (walker, installer)
//     a (installer, disabled)      a1 (installer, on an inactive object)
//     listed (installer the context lists)
//     sub (an object context, installer)      sub1 (installer)
//     b (installer)
struct Tree {
    SceneObject* root;
    AutoAddChildInstallers* walker;
    // The test adds this one to the context itself, so the walker must not add it a second time.
    RecordingInstallerComponent* listed;
};

// Children are created in the order the walk is expected to visit them, so moving a line here
// changes the order the test must expect.
Tree MakeTree() {
    SceneObject* root = SceneObject::Create("root");
    auto* walker = root->AddComponent<AutoAddChildInstallers>();
    root->AddComponent<RecordingInstallerComponent>();
    SceneObject* a = SceneObject::Create("a", &root->transform());
    // A disabled installer is still expected to run; the walk goes by presence, not by the enabled
    // flag.
    a->AddComponent<RecordingInstallerComponent>()->SetEnabled(false);
    SceneObject* a1 = SceneObject::Create("a1", &a->transform());
    // Switched off before the installer is added, so "a1 installed" in the log proves that the
    // walk enters inactive objects.
    a1->SetActive(false);
    a1->AddComponent<RecordingInstallerComponent>();
    SceneObject* listed = SceneObject::Create("listed", &root->transform());
    auto* listedInstaller = listed->AddComponent<RecordingInstallerComponent>();
    SceneObject* sub = SceneObject::Create("sub", &root->transform());
    // The object context marks a boundary: neither the installer on this object nor the one below
    // it may run with the scene's install.
    sub->AddComponent<Engine::ObjectContext>();
    sub->AddComponent<RecordingInstallerComponent>();
    SceneObject::Create("sub1", &sub->transform())->AddComponent<RecordingInstallerComponent>();
    SceneObject::Create("b", &root->transform())->AddComponent<RecordingInstallerComponent>();
    return Tree{root, walker, listedInstaller};
}

} // namespace

// The listed installer comes first because the context had it before the install began. The rest
// follow depth first from the walker's own object: root, a, a1, then b. The two installers at and
// below sub are absent.
TEST_F(SceneInstallerTest, ChildInstallersRunOnceSkippingListedOnesAndOtherContexts) {
    const Tree tree = MakeTree();
    auto context = std::make_shared<Engine::DI::SceneContext>(nullptr);
    // The component belongs to its scene object, so the context gets a handle that does not own
    // it.
    context->AddInstaller(Engine::DI::NonOwning(static_cast<Engine::DI::Installer&>(*tree.listed)));
    tree.walker->SetSceneContext(context);
    // Enabling and disabling again keeps one registration.
    for (int i = 0; i < 3; ++i) {
        // Three rounds of off and on: if each enabling left a registration behind, the names
        // expected below would appear several times.
        tree.walker->SetEnabled(false);
        tree.walker->SetEnabled(true);
    }
    // Another context's install is not the walker's business.
    Engine::DI::SceneContext other(nullptr);
    // Installs a context the walker was not given. The log must stay empty here, or the later
    // check could not tell which install ran the children.
    other.Install();
    EXPECT_THAT(Take(), IsEmpty());

    context->Install();
    EXPECT_THAT(Take(), ElementsAre("listed installed", "root installed", "a installed", "a1 installed", "b installed"));
}

// The walker is destroyed after it got its context but before the install. Nothing was added to
// the context by hand, so even the installers that still exist in the tree must stay silent.
TEST_F(SceneInstallerTest, AGoneWalkerRunsNothing) {
    const Tree tree = MakeTree();
    auto context = std::make_shared<Engine::DI::SceneContext>(nullptr);
    tree.walker->SetSceneContext(context);
    Engine::Object::DestroyImmediate(tree.walker);
    context->Install();
    EXPECT_THAT(Take(), IsEmpty());
}

namespace {

struct Greeting {
    std::string text;
};

// Puts its object's name into the bound text, so the door's message shows which installer supplied
// the value.
class GreetingInstaller : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    void InstallBindings() override { Container().Bind<Greeting>().FromInstance(Greeting{"from " + sceneObject().name()}); }
};

class Door : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(greeting); }
    // Reads the greeting while waking, which works only if injection has already happened by then.
    void Awake() override { EngineTesting::Calls().push_back("door sees " + greeting->text); }
    std::shared_ptr<Greeting> greeting;
};

} // namespace

// Without a context given, the walker joins the install of its own scene's context, which the runtime
// makes as the scene loads, so the scene's objects are injected with what the child installers bound.
TEST_F(SceneInstallerTest, TheWalkerJoinsItsScenesContextAsTheSceneLoads) {
    // The runtime is registered before the boot because it makes the scene's context during
    // loading. The scene itself is only a builder function, which runs when Boot loads it.
    Engine::GameRuntime::Register();
    Engine::SceneManager::RegisterScene("Main", [](Engine::Scene& scene) {
        SceneObject* installers = scene.CreateSceneObject("installers");
        installers->AddComponent<AutoAddChildInstallers>();
        SceneObject::Create("greeter", &installers->transform())->AddComponent<GreetingInstaller>();
        // The door is a separate root object, not a child of the walker, so its greeting must have
        // come through the scene's context.
        scene.CreateSceneObject("door")->AddComponent<Door>();
    });
    // Capturing starts before the boot so that an exception logged while the scene loads is seen.
    Engine::LogCapture log;
    Engine::Application::Boot("Main");
    EXPECT_FALSE(log.Contains(Engine::LogType::Exception, ""));
    EXPECT_THAT(TakeMatching({"door"}), ElementsAre("door sees from greeter"));
}

// Covers both a filled and an empty headset slot; the tag in the log tells which installer was
// chosen.
TEST_F(SceneInstallerTest, PlatformInstallerRunsOnlyTheHeadsetsInstaller) {
    class Tagged final : public Engine::DI::Installer {
    public:
        explicit Tagged(std::string tag) : _tag(std::move(tag)) {}
        void InstallBindings() override { EngineTesting::Calls().push_back(_tag + " ran"); }

    private:
        std::string _tag;
    };
    auto* platform = SceneObject::Create("platform")->AddComponent<Verrin::WildWeave::PlatformInstaller>();
    platform->SetInstallers(std::make_shared<Tagged>("pc"), std::make_shared<Tagged>("headset"),
                            std::make_shared<Tagged>("console"));
    Engine::DI::SceneContext context(nullptr);
    context.AddInstaller(Engine::DI::NonOwning(static_cast<Engine::DI::Installer&>(*platform)));
    context.Install();
    EXPECT_THAT(Take(), ElementsAre("headset ran"));

    // With no headset installer the platform installer does nothing: it neither fails nor falls
    // back to the other two.
    platform->SetInstallers(std::make_shared<Tagged>("pc"), nullptr, std::make_shared<Tagged>("console"));
    auto container = Engine::DI::DiContainer::Create();
    container->Install(static_cast<Engine::DI::Installer&>(*platform));
    EXPECT_THAT(Take(), IsEmpty());
}

namespace {

// A proxy that counts how often its entity is asked for.
class CountingProxy final : public Verrin::Entities::EntityProxy {
public:
    ::Verrin::Entities::Entity Entity() override {
        // Counting here makes it visible when the entity is first asked for and whether the answer
        // is kept.
        ++asked;
        return _entity;
    }
    void SetEntity(::Verrin::Entities::Entity value) override { _entity = value; }
    ::Verrin::Entities::Entity GetEntityWithoutCreating() const override { return _entity; }

    int asked = 0;

private:
    ::Verrin::Entities::Entity _entity{42};
};

} // namespace

// Installing binds the entity lazily, and the first resolve fixes it for that container.
TEST_F(SceneInstallerTest, EntityInstallerAsksTheProxyForItsEntityOnce) {
    using Verrin::Entities::Entity;
    using Verrin::Entities::EntityProxy;
    SceneObject* object = SceneObject::Create("crate");
    auto* proxy = object->AddComponent<CountingProxy>();
    auto* installer = object->AddComponent<Verrin::WildWeave::EntityInstaller>();
    auto container = Engine::DI::DiContainer::Create();
    container->Install(static_cast<Engine::DI::Installer&>(*installer));

    EXPECT_EQ(proxy->asked, 0); // not before the first resolution
    EXPECT_EQ(*container->Resolve<Entity>(), Entity(42));
    // The proxy now holds 7, but the container still answers 42 and the count stays at 1, because
    // the first answer was kept.
    proxy->SetEntity(Entity(7));
    EXPECT_EQ(*container->Resolve<Entity>(), Entity(42));
    EXPECT_EQ(proxy->asked, 1);
    EXPECT_EQ(container->Resolve<EntityProxy>().get(), proxy);

    // After the proxy is gone its binding resolves to null instead of a dangling pointer, while
    // the entity already taken stays available.
    Engine::Object::DestroyImmediate(proxy);
    EXPECT_EQ(container->Resolve<EntityProxy>(), nullptr);
    EXPECT_EQ(*container->Resolve<Entity>(), Entity(42));
}

TEST_F(SceneInstallerTest, EntityInstallerTakesTheProxyOfTheObjectItIsGivenAndNamesAMissingOne) {
    using Verrin::Entities::Entity;
    SceneObject* holder = SceneObject::Create("holder");
    // The value 9 differs from the proxy's default of 42, and the proxy is not on the installer's
    // own object, so resolving 9 proves that the given object was searched.
    holder->AddComponent<CountingProxy>()->SetEntity(Entity(9));
    SceneObject* installers = SceneObject::Create("installers");
    auto* installer = installers->AddComponent<Verrin::WildWeave::EntityInstaller>();
    installer->SetEntityProxyGameObject(holder);
    auto container = Engine::DI::DiContainer::Create();
    container->Install(static_cast<Engine::DI::Installer&>(*installer));
    EXPECT_EQ(*container->Resolve<Entity>(), Entity(9));

    // Null sends the installer back to its own object, which has no proxy.
    installer->SetEntityProxyGameObject(nullptr);
    try {
        // The failure is expected from Install itself, before anything is resolved.
        Engine::DI::DiContainer::Create()->Install(static_cast<Engine::DI::Installer&>(*installer));
        FAIL() << "installed without a proxy";
    } catch (const Engine::NullReferenceException& e) {
        // The text names the installer's object and the object searched; here they are the same
        // one.
        EXPECT_STREQ(e.what(), "The entity installer on 'installers' finds no entity proxy on 'installers'.");
    }
}

} // namespace SceneInstallerTests
