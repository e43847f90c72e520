// The reactions as a golem template carries them: read from a template file, each copy's installers bind
// its own waking pose and parts, and a spotted enemy wakes that copy's pose only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/ObjectContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "engine/testing/EngineFixture.h"
#include "game/agents/FieldTables.h"
#include "game/agents/golem/reactions/GolemReactionSystem.h"
#include "game/agents/golem/reactions/GolemReactionsFieldTables.h"
#include "game/agents/golem/reactions/GolemWakeUpAnimation.h"
#include "game/flow/installers/FieldTables.h"
#include "packages/ai/behaviour/IBehavior.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/proxies/FieldTables.h"

namespace GolemReactionsTemplateTests {

using Verrin::AI::Interfaces::IBehavior;
using Verrin::AI::Interfaces::IPerception;
using Verrin::WildWeave::Agents::Golem::GolemReactionSystem;
using Verrin::WildWeave::Agents::Golem::GolemWakeUpAnimation;

namespace {

// Component ids are local to the template, so each copy's installers and body references point at
// that copy's own parts. The pose lists a single body, the wheel; the tweens for the other indices
// are skipped. Numbers that the test reads back differ from the defaults where those are known, so
// a field that was not read would show.
constexpr const char* GolemFile = R"({ "format": 1, "template": "test-golem", "root": {
  "name": "Golem", "id": "golem",
  "components": [
    { "type": "Verrin.Entities.EntityBehavior" },
    { "type": "Verrin.WildWeave.EntityInstaller" },
    { "type": "Verrin.WildWeave.Agents.Installers.BehaviorInstaller", "fields": { "_behavior🅘": { "component": "main" }, "_id": "Actions" } },
    { "type": "Verrin.WildWeave.Agents.Installers.BehaviorInstaller", "fields": { "_behavior🅘": { "component": "reactions" }, "_id": "Reactions" } },
    { "type": "Verrin.WildWeave.Agents.Installers.MotionInstaller", "fields": { "_motion🅘": { "component": "mover" } } },
    { "type": "Verrin.WildWeave.Agents.Installers.GazeInstaller", "fields": { "_gaze🅘": { "component": "gaze" } } },
    { "type": "Verrin.WildWeave.Agents.Installers.PerceptionInstaller", "fields": { "_perception🅘": { "component": "perception" } } },
    { "type": "Verrin.WildWeave.Agents.Installers.AttackingBehaviorInstaller", "fields": { "_attackingBehavior🅘": { "component": "main" } } },
    { "type": "Verrin.WildWeave.Agents.Golem.GolemWakeupInstaller", "fields": { "_componentToInstall": { "component": "pose" } } },
    { "type": "Engine.ArticulationBody", "id": "wheelBody" },
    { "type": "Verrin.WildWeave.Agents.Golem.GolemMover", "id": "mover", "fields": { "_wheel": { "component": "wheelBody" } } },
    { "type": "Verrin.WildWeave.Agents.Golem.GolemGaze", "id": "gaze" },
    { "type": "Verrin.WildWeave.Agents.Golem.GolemBehavior", "id": "main" },
    { "type": "GolemReactionsTemplateTests.TestPerception", "id": "perception" },
    { "type": "Verrin.WildWeave.Agents.Golem.GolemReactionSystem", "id": "reactions", "fields": {
      "_damageRequiredForReaction": 12, "_damagedReactionIncapacitatedDuration": [0.25, 0.75], "_shouldDamageInterruptAttack": true,
      "_perlinXMultiplier": [0.2, 0.4], "_wanderDistance": 2.5, "_probabilityOfChickeness": 1, "_audioParent": "golem" } },
    { "type": "Verrin.WildWeave.Agents.Golem.GolemWakeUpAnimation", "id": "pose", "fields": {
      "_ArticulationBodies": [{ "component": "wheelBody" }], "endvalue1": 0.5, "delay1": 0.1, "_chestPos": [0, -0.1, 0] } }
  ] } })";

// Boots a scene, loads the template text and spawns two copies from it, so a test can act on one
// golem and watch the other. The copies share the template and the scene container, but each has
// an object context with a container of its own.
class GolemTemplateTest : public EngineTesting::EngineFixture {
protected:
    // Runs once for the suite, before any SetUp. The tables must be registered before the template
    // is read, because the file names its component types and fields by the strings registered
    // here.
    static void SetUpTestSuite() {
        Engine::RegisterPhysicsFieldTables();
        Verrin::WildWeave::Agents::RegisterAgentFieldTables();
        Verrin::WildWeave::RegisterFlowInstallersFieldTables();
        Verrin::Entities::RegisterEntitiesProxiesFieldTables();
        Verrin::WildWeave::Agents::Golem::RegisterGolemReactionsFieldTables();
        Engine::FieldTables::RegisterOnce("GolemReactionsTemplateTests", [] {
            // The string must match the type name in the template. Implements declares the
            // interface under which the test perception can fill the installer's perception field.
            Engine::FieldTableBuilder<AgentTests::TestPerception>("GolemReactionsTemplateTests.TestPerception", "GolemReactionsTemplateTests")
                .Implements<IPerception>()
                .Register();
        });
    }
    // The order matters: the scene and the load-time hooks are registered before Boot, the scene
    // container exists only after Boot, and the copies need both that container and the loaded
    // template.
    void SetUp() override {
        EngineFixture::SetUp();
        Verrin::Entities::Components::EntityDestroyComponentAdder::OnInitialize();
        Verrin::Entities::Components::ParentEntityComponent::OnInitialize();
        Engine::SceneManager::RegisterScene("Dungeon", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::GameRuntime::Register();
        Engine::Application::Boot("Dungeon");
        scene = Engine::GameRuntime::ActiveSceneContainer();
        // A fatal failure in SetUp makes the framework skip the test body, so the test never runs
        // with a null container or a template that failed to load.
        ASSERT_NE(scene, nullptr);
        const Engine::TemplateLoadResult loaded = Engine::TemplateLibrary::LoadText(GolemFile, "test-golem.json");
        // The error list is checked for emptiness first, since calling front on an empty vector is
        // undefined.
        ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front().ToString());
        for (int i = 0; i < 2; ++i) golems.push_back(Spawn(i));
        Frames(1);
    }
    // Binds an entity proxy under an id of its own, taken from the sub-container that a new copy
    // of the template sets up, and then resolves it by that id. Copy 0 becomes "golem 0" and copy
    // 1 "golem 1"; with one shared id the two bindings could not be told apart.
    Engine::SceneObject* Spawn(int number) {
        const std::string id = "golem " + std::to_string(number);
        scene->Bind<Verrin::Entities::EntityProxy>().WithId(id)
            .FromSubContainerResolve(Engine::ObjectContext::FromNewTemplate(Engine::TemplateLibrary::Find("test-golem")))
            .AsCached();
        return &scene->Resolve<Verrin::Entities::EntityProxy>(id)->sceneObject();
    }
    // Needs the object context to sit on the golem's own object, the one Spawn returns.
    static std::shared_ptr<Engine::DI::DiContainer> ContainerOf(Engine::SceneObject* golem) {
        return golem->GetComponent<Engine::ObjectContext>()->Container();
    }

    Engine::DI::DiContainer* scene = nullptr;
    // The index equals the number in the copy's id.
    std::vector<Engine::SceneObject*> golems;
};

TEST_F(GolemTemplateTest, EachCopyBindsItsOwnPoseAndWakesAlone) {
    ASSERT_EQ(golems.size(), 2u);
    auto* reactions = golems[0]->GetComponent<GolemReactionSystem>();
    ASSERT_NE(reactions, nullptr);
    // Both sides are compared as IBehavior pointers, because the reactions inherit from more than
    // one base and the interface part can have a different address from the whole object.
    EXPECT_EQ(ContainerOf(golems[0])->Resolve<IBehavior>("Reactions").get(), static_cast<IBehavior*>(reactions));
    EXPECT_FLOAT_EQ(reactions->_damageRequiredForReaction, 12.0f);
    // A two-number array fills a range, and its second number is the maximum: [0.25, 0.75] gives
    // 0.75.
    EXPECT_FLOAT_EQ(reactions->_damagedReactionIncapacitatedDuration.max, 0.75f);
    EXPECT_TRUE(reactions->_shouldDamageInterruptAttack);
    EXPECT_FLOAT_EQ(reactions->_perlinXMultiplier.max, 0.4f);
    EXPECT_FLOAT_EQ(reactions->_wanderDistance, 2.5f);
    // The template gives the id of the root object, and the field receives that object's
    // transform, in the copy and not in the template.
    EXPECT_EQ(reactions->_audioParent.Get(), &golems[0]->transform());
    // With a probability of 1 the outcome does not depend on chance.
    EXPECT_TRUE(reactions->CanBecomeHeadlessChicken());

    GolemWakeUpAnimation* poses[2] = {golems[0]->GetComponent<GolemWakeUpAnimation>(), golems[1]->GetComponent<GolemWakeUpAnimation>()};
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(poses[i], nullptr);
        // A binding that leaked from one copy to the other would hand both containers the same
        // pose and fail for one of the two indices.
        EXPECT_EQ(ContainerOf(golems[i])->Resolve<GolemWakeUpAnimation>().get(), poses[i]) << i;
    }
    // These three differ from the defaults in the class, 0.2, 0.3 and (0, -0.079, 0), so they can
    // only come from the file.
    EXPECT_FLOAT_EQ(poses[0]->endvalue1, 0.5f);
    EXPECT_FLOAT_EQ(poses[0]->delay1, 0.1f);
    EXPECT_EQ(poses[0]->_chestPos, Engine::Vector3(0, -0.1f, 0));
    ASSERT_EQ(poses[0]->_ArticulationBodies.size(), 1u);
    EXPECT_EQ(poses[0]->_ArticulationBodies[0].Get(), golems[0]->GetComponent<Engine::ArticulationBody>());

    // The null entity is enough here: waking depends on the spotting itself, not on who was
    // spotted.
    golems[0]->GetComponent<AgentTests::TestPerception>()->Spot(Verrin::Entities::Entity::Null);
    Frames(1);
    EXPECT_TRUE(reactions->HasWokenUp());
    EXPECT_TRUE(poses[0]->HasStartedAnimating());
    // The second golem has lived through the same frames and differs only in not having spotted
    // anyone, so the reaction must have reached its pose through its own container.
    EXPECT_FALSE(poses[1]->HasStartedAnimating());
}

} // namespace

} // namespace GolemReactionsTemplateTests
