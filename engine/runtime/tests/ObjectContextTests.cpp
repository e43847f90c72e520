/*
 * Checks sub-containers that are built from a copied object template: the copy's installer takes
 * its dependency from the parent container, binds into the copy's own container, and then the
 * copy's components are injected and woken. Installer and components push strings to a shared
 * recorder, and a test drains it with Take() to compare the order. The fixture boots a scene whose
 * container offers a service and a rig. Copies hang under its rig object unless a test places them
 * elsewhere, so counting that object's children shows whether a copy was made or left behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Ref.h"
#include "engine/runtime/ComponentInNewTemplate.h"
#include "engine/runtime/ComponentInjector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/runtime/ObjectContext.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/runtime/detail/RuntimeHost.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace ObjectContextTests {

using namespace Engine;
using namespace Engine::DI;
using namespace RuntimeTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Serves as the binding id that keeps two hands apart in one container. Right has the value 1,
// which a validation error below prints as Hand(1).
enum class Hand { Left, Right };

struct Service {
    std::string name;
};
struct RigTransform {
    std::string name;
};

// What the hand's sub-container binds from the copy.
class HandReferences : public SceneComponent {};

// The installer on each hand template: takes the rig from the parent container only, and binds the
// hand's own service and references.
class HandInstaller : public SceneComponent, public Installer {
public:
    // This has to run before InstallBindings, which reads rig->name. With no rig in the parent the
    // injection throws, so the bindings are not reached with a null rig.
    void InjectMembers(Injector& in) override { in(rig, {.source = InjectSource::Parent}); }
    void InstallBindings() override {
        Calls().push_back(sceneObject().name() + ".Install " + rig->name);
        Container().Bind<Service>().FromInstance(Service{sceneObject().name() + " service"});
        // Binds the component already sitting on this copy, so resolving it gives the same pointer
        // as GetComponent on the copy.
        Container().Bind<HandReferences>().FromInstance(sceneObject().GetComponent<HandReferences>());
    }
    std::shared_ptr<RigTransform> rig;
};

// Records at Awake which service injection gave it.
class Finger : public SceneComponent, public IInjectableComponent {
public:
    void InjectMembers(Injector& in) override { in(service); }
    // Dereferences service, so the component must be injected before it wakes. The recorded name
    // also shows whether the hand's container or the scene's supplied it.
    void Awake() override { Calls().push_back(sceneObject().name() + ".Awake " + service->name); }
    std::shared_ptr<Service> service;
};

struct IDisplay {
    virtual ~IDisplay() = default;
    virtual std::string Shown() const = 0;
};
class Display : public SceneComponent, public IInjectableComponent, public IDisplay {
public:
    void InjectMembers(Injector& in) override { in(service); }
    std::string Shown() const override { return service->name; }
    std::shared_ptr<Service> service;
};

class ObjectContextTest : public RuntimeFixture {
protected:
    // Order matters: the component types, the scene installer and the scenes are registered before
    // Boot, which loads Level and so makes the container fetched after it. The last Take() drops
    // whatever was recorded so far, so a test starts with an empty recorder.
    void SetUp() override {
        RuntimeFixture::SetUp();
        ComponentTypes::Register<HandReferences>();
        ComponentTypes::Register<HandInstaller>([](const HandInstaller&, HandInstaller&) {});
        ComponentTypes::Register<Finger>([](const Finger&, Finger&) {});
        ComponentTypes::Register<Display>([](const Display&, Display&) {});
        GameRuntime::AddSceneInstaller("Level", Installing([](DiContainer& c) {
            c.Bind<Service>().FromInstance(Service{"scene"});
            c.Bind<RigTransform>().FromInstance(RigTransform{"rig"});
        }));
        SceneManager::RegisterScene("Level", [](Scene&) {});
        SceneManager::RegisterScene("Other", [](Scene&) {});
        Application::Boot("Level");
        scene = GameRuntime::SceneContainer(*SceneManager::GetActiveScene());
        ASSERT_NE(scene, nullptr);
        rig = SceneObject::Create("rig");
        Take();
    }

    // A hand: the installer and references on the root, a finger on a child.
    static ObjectTemplate* HandTemplate(const char* name) {
        // The installer and the references share the root because the installer looks them up with
        // GetComponent on its own object. The finger sits one level down, so its injection shows
        // that children of the copy are covered, not just the root.
        ObjectTemplate* t = ObjectTemplate::Create(name);
        t->root().AddComponent<HandReferences>();
        t->root().AddComponent<HandInstaller>();
        SceneObject::Create("finger", &t->root().transform())->AddComponent<Finger>();
        return t;
    }

    // Binds two contracts to one sub-container, made on the first resolve and not here. AsCached
    // lets both contracts share a single copy: resolving HandReferences and then Service for Left
    // gives parts of the same Left(Clone). The id leaves a plain Resolve<Service>() answering with
    // the scene's own.
    void BindHand(DiContainer& c, Hand hand, ObjectTemplate* t) {
        c.Bind<HandReferences, Service>().WithId(hand).FromSubContainerResolve(ObjectContext::FromNewTemplate(t, &rig->transform())).AsCached();
    }

    DiContainer* scene = nullptr;
    SceneObject* rig = nullptr;
};

} // namespace

TEST_F(ObjectContextTest, AHandSubContainerIsMadeFromItsTemplateUnderTheParent) {
    BindHand(*scene, Hand::Left, HandTemplate("Left"));
    BindHand(*scene, Hand::Right, HandTemplate("Right"));

    auto left = scene->Resolve<HandReferences>(Hand::Left);
    ASSERT_NE(left, nullptr);
    // Installed (with the rig from the parent), then injected from the hand's container, then awake.
    EXPECT_THAT(Take(), ElementsAre("Left(Clone).Install rig", "finger.Awake Left(Clone) service"));
    SceneObject& copy = left->sceneObject();
    EXPECT_EQ(copy.transform().parent(), &rig->transform());
    EXPECT_TRUE(copy.activeInHierarchy());
    ObjectContext* context = copy.GetComponent<ObjectContext>();
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->Container(), nullptr);
    EXPECT_EQ(context->Container()->Parent(), scene);
    EXPECT_EQ(scene->Resolve<HandReferences>(Hand::Left), left); // made once
    EXPECT_EQ(scene->Resolve<Service>(Hand::Left)->name, "Left(Clone) service"); // from the same copy
    EXPECT_EQ(scene->Resolve<Service>()->name, "scene");
    // One child after several resolves: Left was not copied twice, and Right does not exist yet.
    EXPECT_EQ(rig->transform().childCount(), 1u);

    auto right = scene->Resolve<HandReferences>(Hand::Right);
    EXPECT_NE(right, left);
    EXPECT_THAT(Take(), ElementsAre("Right(Clone).Install rig", "finger.Awake Right(Clone) service"));

    // The rig's own injection stops at the hands: they belong to their own containers.
    ComponentInjector::InjectHierarchy(*scene, *rig);
    EXPECT_EQ(copy.GetChild(0).GetComponent<Finger>()->service->name, "Left(Clone) service");
}

// A template that declares its own context (a spawned creature): every copy made by the injecting
// instantiator gets a sub-container of the asking one, owned by the copy and gone with it.
TEST_F(ObjectContextTest, ATemplateWithItsOwnContextGetsOneContainerPerCopy) {
    ObjectTemplate* t = HandTemplate("Creature");
    // With the context already on the template, no sub-container binding is needed; instantiating
    // is enough to make the container.
    t->root().AddComponent<ObjectContext>();
    SceneObject* first = scene->InstantiateTemplate<ObjectTemplateInstantiator>(*t, TemplatePlacement::Under(&rig->transform()));
    SceneObject* second = scene->InstantiateTemplate<ObjectTemplateInstantiator>(*t, TemplatePlacement{});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_THAT(Take(), ElementsAre("Creature(Clone).Install rig", "finger.Awake Creature(Clone) service",
                                    "Creature(Clone).Install rig", "finger.Awake Creature(Clone) service"));
    std::shared_ptr<DiContainer> own = first->GetComponent<ObjectContext>()->Container();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Parent(), scene);
    EXPECT_NE(second->GetComponent<ObjectContext>()->Container(), own);
    EXPECT_EQ(own->Resolve<HandReferences>().get(), first->GetComponent<HandReferences>());
    EXPECT_EQ(scene->Resolve<Service>()->name, "scene") << "the copy's bindings stay in its own container";
    EXPECT_TRUE(first->activeInHierarchy());

    const std::weak_ptr<DiContainer> kept = own;
    // The local shared pointer must be let go before the copy is destroyed, or it would keep the
    // container alive by itself and the weak pointer would not expire.
    own.reset();
    Object::DestroyImmediate(first);
    EXPECT_TRUE(kept.expired()) << "the container goes with its copy";
    // The scene's own injection leaves the second copy's parts to its container.
    ComponentInjector::InjectScene(*scene, *SceneManager::GetActiveScene());
    EXPECT_EQ(second->GetChild(0).GetComponent<Finger>()->service->name, "Creature(Clone) service");
}

TEST_F(ObjectContextTest, AFailingHandLeavesNoCopyAndNamesWhatIsMissing) {
    auto lone = scene->CreateSubContainer([](DiContainer&) {});
    // Without the rig in the parent, the hand's installer cannot be injected.
    auto withoutRig = GameRuntime::ProjectContainer()->CreateSubContainer();
    // The project container is the parent here, and the rig is bound only in the scene's, so the
    // lookup in the parent finds nothing.
    BindHand(*withoutRig, Hand::Left, HandTemplate("Left"));
    try {
        withoutRig->Resolve<HandReferences>(Hand::Left);
        FAIL() << "expected an error";
    } catch (const MissingBindingException& e) {
        EXPECT_THAT(e.what(), HasSubstr("RigTransform' for 'ObjectContextTests::(anonymous namespace)::HandInstaller'"));
        EXPECT_THAT(e.what(), HasSubstr("the parent container"));
    }
    EXPECT_EQ(rig->transform().childCount(), 0u);
    // The failed copy must be gone from both places: its intended parent and the holder object.
    EXPECT_EQ(Detail::InstantiationHolder().transform().childCount(), 0u);

    lone->Bind<HandReferences>().FromSubContainerResolve(ObjectContext::FromNewTemplate({}, &rig->transform())).AsCached();
    EXPECT_THROW(lone->Resolve<HandReferences>(), NullReferenceException);
}

TEST_F(ObjectContextTest, AValidatingContainerChecksTheHandWithoutWakingIt) {
    auto checking = GameRuntime::ProjectContainer()->CreateSubContainer();
    checking->BeginValidation();
    checking->Bind<RigTransform>().FromInstance(RigTransform{"rig"});
    BindHand(*checking, Hand::Left, HandTemplate("Left"));
    EXPECT_NO_THROW(checking->Validate());
    // Installers still run under validation, so the one recorded call is the install; the finger's
    // Awake is absent because the copy stays inactive.
    EXPECT_THAT(Take(), ElementsAre("Left(Clone).Install rig"));
    ASSERT_EQ(rig->transform().childCount(), 1u);
    EXPECT_FALSE(rig->transform().GetChild(0).sceneObject().activeSelf());

    auto missing = GameRuntime::ProjectContainer()->CreateSubContainer();
    missing->BeginValidation();
    BindHand(*missing, Hand::Right, HandTemplate("Right"));
    try {
        missing->Validate();
        FAIL() << "expected an error";
    } catch (const ValidationException& e) {
        // The id is printed as the enum's type and number: Hand::Right is 1.
        EXPECT_THAT(e.what(), HasSubstr("(anonymous namespace)::Hand(1)"));
        EXPECT_THAT(e.what(), HasSubstr("RigTransform"));
    }
}

TEST_F(ObjectContextTest, AComponentOnANewTemplateCopyIsBoundWithoutBeingOwned) {
    ObjectTemplate* t = ObjectTemplate::Create("Subtitles");
    SceneObject::Create("panel", &t->root().transform())->AddComponent<Display>();
    scene->Bind<IDisplay>().FromMethod(ComponentInNewTemplate<Display>(t, &rig->transform())).AsSingle();

    auto display = scene->Resolve<IDisplay>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Shown(), "scene"); // injected from the binding's container
    EXPECT_EQ(scene->Resolve<IDisplay>(), display);
    ASSERT_EQ(rig->transform().childCount(), 1u);
    SceneObject& copy = rig->transform().GetChild(0).sceneObject();
    EXPECT_EQ(copy.name(), "Subtitles(Clone)");

    // The reference notices the destruction even though display still holds its shared pointer:
    // that pointer does not own the component and must not be dereferenced after the copy is
    // destroyed.
    Ref<IDisplay> kept(display);
    EXPECT_NE(kept.Get(), nullptr);
    Object::DestroyImmediate(&copy);
    EXPECT_EQ(kept.Get(), nullptr);

    // Bad input: no template, or a copy without the component (not left behind).
    auto c = scene->CreateSubContainer();
    c->Bind<IDisplay>().FromMethod(ComponentInNewTemplate<Display>({})).AsTransient();
    EXPECT_THROW(c->Resolve<IDisplay>(), NullReferenceException);
    ObjectTemplate* empty = ObjectTemplate::Create("Empty");
    // The id keeps this binding apart from the one above. The copy has to be made before the
    // search for the component can fail, which is why the error names Empty(Clone).
    c->Bind<IDisplay>().WithId("empty").FromMethod(ComponentInNewTemplate<Display>(empty, &rig->transform())).AsTransient();
    try {
        c->Resolve<IDisplay>("empty");
        FAIL() << "expected an error";
    } catch (const NullReferenceException& e) {
        EXPECT_THAT(e.what(), HasSubstr("'Empty(Clone)'"));
    }
    // Zero needs both removals: the Subtitles copy destroyed by hand above, and the Empty copy
    // cleaned up on failure.
    EXPECT_EQ(rig->transform().childCount(), 0u);
}

TEST_F(ObjectContextTest, TheSceneLoaderIsResolvedAndLoadsWithExtraBindings) {
    auto loader = scene->Resolve<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader, GameRuntime::ProjectContainer()->Resolve<SceneLoader>());

    // The extra bindings come before the new scene's installers.
    bool sawEvent = false;
    // Captures sawEvent by reference and runs inside LoadScene, so HasBinding sees just what was
    // bound before this installer.
    GameRuntime::AddSceneInstaller("Other", Installing([&](DiContainer& c) { sawEvent = c.HasBinding<std::string>("event"); }));
    ASSERT_TRUE(loader->LoadScene("Other", LoadSceneMode::Single,
                                  [](DiContainer& c) { c.Bind<std::string>().WithId("event").FromInstance(std::string("teleport")); }));
    EXPECT_TRUE(sawEvent);
    DiContainer* other = GameRuntime::ActiveSceneContainer();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Parent(), GameRuntime::ProjectContainer());
    EXPECT_EQ(*other->Resolve<std::string>("event"), "teleport");

    LogCapture log;
    // The fixture registers no scene of this name, and the loader reports that by returning false,
    // not by throwing.
    EXPECT_FALSE(loader->LoadScene("Nowhere"));
}

} // namespace ObjectContextTests
