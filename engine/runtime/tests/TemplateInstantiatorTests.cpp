/*
 * Checks that template copies made through a container are injected before they wake, land where
 * plain Instantiate puts them, and leave nothing behind on failure. The project and scene
 * containers bind LampSource under different names, so what a lamp logs at Awake shows which
 * container served it. Components write to the shared Calls() log, and Take() returns and empties
 * it, so each expectation covers only the calls since the previous Take().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/runtime/detail/RuntimeHost.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace TemplateInstantiatorTests {

using namespace Engine;
using namespace Engine::DI;
using namespace RuntimeTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct LampSource {
    std::string name;
};

// Records at Awake which service injection gave it.
class InjectedLamp : public SceneComponent, public IInjectableComponent {
public:
    void InjectMembers(Injector& in) override { in(service); }
    // Writes "none" while service is null, so an Awake that ran ahead of injection shows up as a
    // wrong log entry instead of a crash.
    void Awake() override { Calls().push_back(sceneObject().name() + ".Awake " + (service ? service->name : "none")); }
    std::shared_ptr<LampSource> service;
};

// No installer here binds Missing, so injecting this component throws. Its Awake entry is there to
// be absent: finding it in the log would mean the component woke although injection failed.
class NeedsMissing : public SceneComponent, public IInjectableComponent {
public:
    struct Missing {};
    void InjectMembers(Injector& in) override { in(missing); }
    void Awake() override { Calls().push_back("NeedsMissing.Awake"); }
    std::shared_ptr<Missing> missing;
};

class TemplateInstantiatorTest : public RuntimeFixture {
protected:
    // Boot throws for an unregistered scene and loads Level at once, so the installers and the
    // scene are registered before it. A failed ASSERT here skips the test body, so the tests use
    // scene without a null check.
    void SetUp() override {
        RuntimeFixture::SetUp();
        ComponentTypes::Register<InjectedLamp>();
        ComponentTypes::Register<NeedsMissing>();
        GameRuntime::AddProjectInstaller(Installing([](DiContainer& c) { c.Bind<LampSource>().FromInstance(LampSource{"project"}); }));
        GameRuntime::AddSceneInstaller("Level", Installing([](DiContainer& c) { c.Bind<LampSource>().FromInstance(LampSource{"level"}); }));
        SceneManager::RegisterScene("Level", [](Scene&) {});
        Application::Boot("Level");
        scene = GameRuntime::SceneContainer(*SceneManager::GetActiveScene());
        ASSERT_NE(scene, nullptr);
        parent = SceneObject::Create("parent");
        // Shifted, turned and scaled so that keeping the local pose and keeping the world pose
        // give different results: this scale alone stretches a local {1, 2, 3} to {2, 4, 6}. Under
        // an identity parent a mix-up of the two would go unnoticed.
        parent->transform().SetPositionAndRotation({5, 0, 0}, Quaternion::Euler({0, 90, 0}));
        parent->transform().SetLocalScale({2, 2, 2});
        // Discards what set-up logged, so each test starts with an empty log.
        Take();
    }

    // Root and child lamps, and a lamp under an inactive child.
    static ObjectTemplate* Torch() {
        // The tests rely on the child order: flame is child 0, off is child 1. The root differs
        // from identity in position, rotation and scale, so losing one of them in a placement is
        // noticed.
        ObjectTemplate* t = ObjectTemplate::Create("Torch");
        t->root().AddComponent<InjectedLamp>();
        t->root().transform().SetLocalPosition({1, 2, 3});
        t->root().transform().SetLocalRotation(Quaternion::Euler({0, 0, 30}));
        t->root().transform().SetLocalScale({1, 3, 1});
        SceneObject::Create("flame", &t->root().transform())->AddComponent<InjectedLamp>();
        SceneObject* off = SceneObject::Create("off", &t->root().transform());
        off->SetActive(false);
        off->AddComponent<InjectedLamp>();
        return t;
    }

    static SceneObject* Make(DiContainer& container, const ObjectTemplate& t, const TemplatePlacement& placement) {
        return container.InstantiateTemplate<ObjectTemplateInstantiator>(t, placement);
    }

    DiContainer* scene = nullptr;
    SceneObject* parent = nullptr;
};

} // namespace

TEST_F(TemplateInstantiatorTest, TheCopyIsInjectedByTheAskingContainerBeforeItWakes) {
    ObjectTemplate* torch = Torch();
    SceneObject* made = Make(*scene, *torch, TemplatePlacement::Under(&parent->transform()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Torch(Clone)");
    // The root wakes before its child; the lamp under off adds no entry because its object is
    // inactive.
    EXPECT_THAT(Take(), ElementsAre("Torch(Clone).Awake level", "flame.Awake level"));
    InjectedLamp* sleeping = made->GetChild(1).GetComponent<InjectedLamp>();
    ASSERT_NE(sleeping->service, nullptr); // inactive parts are injected too
    EXPECT_EQ(sleeping->service->name, "level");

    // The hook is bound once, in the project context; the project container injects its own services.
    EXPECT_TRUE(GameRuntime::ProjectContainer()->HasBinding<ObjectTemplateInstantiator>());
    EXPECT_THAT(scene->ResolveAll<ObjectTemplateInstantiator>({}, InjectSource::Local), IsEmpty());
    // The parent sits in the Level scene, yet "project" is expected: the container that is asked
    // decides the services, not the place where the copy lands.
    Make(*GameRuntime::ProjectContainer(), *torch, TemplatePlacement::Under(&parent->transform()));
    EXPECT_THAT(Take(), ElementsAre("Torch(Clone).Awake project", "flame.Awake project"));

    // An inactive template root stays asleep, but is injected.
    torch->root().SetActive(false);
    SceneObject* asleep = Make(*scene, *torch, TemplatePlacement{});
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_FALSE(asleep->activeSelf());
    EXPECT_EQ(asleep->GetComponent<InjectedLamp>()->service->name, "level");
}

TEST_F(TemplateInstantiatorTest, PlacementsMatchPlainInstantiation) {
    ObjectTemplate* torch = Torch();
    Transform* p = &parent->transform();
    // Pairs a placement with the plain Instantiate call expected to match it. As plain is a bare
    // function pointer, the lambdas cannot capture and receive the parent as an argument.
    struct Case {
        const char* name;
        TemplatePlacement placement;
        SceneObject* (*plain)(const ObjectTemplate&, Transform*);
    };
    const Case cases[] = {
        {"local pose under a parent", TemplatePlacement::Under(p), [](const ObjectTemplate& t, Transform* at) { return Instantiate(t, at, false); }},
        {"world pose under a parent", TemplatePlacement::Under(p, true), [](const ObjectTemplate& t, Transform* at) { return Instantiate(t, at, true); }},
        {"scene root", TemplatePlacement{}, [](const ObjectTemplate& t, Transform*) { return Instantiate(t, nullptr, false); }},
        {"pose under a parent", TemplatePlacement::At({0, 4, 0}, Quaternion::Euler({10, 20, 0}), p),
         [](const ObjectTemplate& t, Transform* at) { return Instantiate(t, Vector3{0, 4, 0}, Quaternion::Euler({10, 20, 0}), at); }},
        {"pose at the root", TemplatePlacement::At({0, 4, 0}, Quaternion::Euler({10, 20, 0})),
         [](const ObjectTemplate& t, Transform*) { return Instantiate(t, Vector3{0, 4, 0}, Quaternion::Euler({10, 20, 0}), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SceneObject* expected = c.plain(*torch, p);
        const SceneObject* made = Make(*scene, *torch, c.placement);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->parent(), expected->parent());
        EXPECT_EQ(made->scene(), SceneManager::GetActiveScene());
        // With equal parents, equal local values also mean equal world poses.
        EXPECT_EQ(made->transform().localPosition(), expected->transform().localPosition());
        EXPECT_EQ(made->transform().localRotation(), expected->transform().localRotation());
        EXPECT_EQ(made->transform().localScale(), expected->transform().localScale());
        EXPECT_TRUE(made->activeInHierarchy());
    }
}

TEST_F(TemplateInstantiatorTest, AFailedInstantiationLeavesNoHalfMadeObject) {
    ObjectTemplate* broken = ObjectTemplate::Create("Broken");
    broken->root().AddComponent<NeedsMissing>();
    ObjectTemplate* torch = Torch();
    SceneObject& holder = Detail::InstantiationHolder();

    EXPECT_THROW(Make(*scene, *broken, TemplatePlacement::Under(&parent->transform())), MissingBindingException);
    // A parent inside a template cannot take a scene object.
    EXPECT_THROW(Make(*scene, *torch, TemplatePlacement::Under(&torch->root().transform())), InvalidOperationException);

    // Neither failure may change the counts: parent and holder stay empty, and the template root
    // keeps just flame and off.
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(holder.childCount(), 0u);
    EXPECT_EQ(torch->root().childCount(), 2u);
    EXPECT_THAT(Take(), IsEmpty());
}

} // namespace TemplateInstantiatorTests
