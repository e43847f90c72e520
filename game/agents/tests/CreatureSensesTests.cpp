// A creature of real senses, perception, behaviour and reaction system, from a template with its own
// injection context, in a physics scene with the player: spotting the player's most interesting part
// makes the reaction system take the main behaviour's action away in the documented order, and a
// ball flying at the creature is predicted as an incoming threat on the creature's own entity.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/ObjectContext.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "game/agents/FieldTables.h"
#include "game/agents/perception/AgentPerception.h"
#include "game/agents/perception/FieldTables.h"
#include "game/damage/explosions/EntityIncomingThreatEvent.h"
#include "game/flow/installers/FieldTables.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/behaviour/IBehavior.h"
#include "packages/ai/reactions/BaseReactionarySystem.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/Entities.h"
#include "packages/entities/components/PointOfInterestComponent.h"
#include "packages/entities/hierarchy/FieldTables.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/FieldTables.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace CreatureSensesTests {
namespace {

using AgentTests::RecordingAction;
using AgentTests::RoutineHost;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::AI::Interfaces::IBehavior;
using Verrin::Entities::Entity;
using ::testing::ElementsAre;

// A creature's reaction system as the creatures write theirs: an unforced spotted reaction.
class SpottedReactions final : public Verrin::AI::ReactionarySystem::BaseReactionarySystem {
public:
    // Notes who was spotted, then asks for an action without force. The start runs as a routine of
    // this component.
    void OnEnemySpottedEvent(Entity enemy) override {
        spottedEnemy = enemy;
        StartRoutine(StartAction(std::make_shared<RecordingAction>("Spotted"), false));
    }
    Entity spottedEnemy;
};

// The ids tie the parts together. The installers bind the components "main" and "reactions" as the
// behaviours "Actions" and "Reactions", and the vision looks from the "eye" child at a height of
// 1.5 m. Sight reaches 30 m, so the player at 5 m is well within range. The space height of 2 and
// the hit time threshold of 0.25 s are the values the ball test calculates with.
constexpr const char* CreatureFile = R"({ "format": 1, "template": "sensing-creature", "root": {
  "name": "Creature", "id": "creature",
  "components": [
    { "type": "Verrin.Entities.EntityBehavior", "fields": { "_components": [ { "type": "Verrin.AI.EntitySoundListenerComponent" } ] } },
    { "type": "Verrin.WildWeave.EntityInstaller" },
    { "type": "Verrin.WildWeave.Agents.Installers.BehaviorInstaller", "fields": { "_behavior🅘": { "component": "main" }, "_id": "Actions" } },
    { "type": "Verrin.WildWeave.Agents.Installers.BehaviorInstaller", "fields": { "_behavior🅘": { "component": "reactions" }, "_id": "Reactions" } },
    { "type": "Verrin.WildWeave.Agents.Installers.PerceptionInstaller", "fields": { "_perception🅘": { "component": "perception" } } },
    { "type": "Verrin.AI.SensorySystem.Vision.Vision", "fields": {
        "_sightParameters": { "HorizontalFOV": 200, "VerticalFOV": 135, "MaxDistance": 30 },
        "_centerEyeTransform": "eye", "_sightLayer": -1 } },
    { "type": "Verrin.AI.SensorySystem.Hearing.Hearing" },
    { "type": "Agents.AgentPerception", "id": "perception" },
    { "type": "Verrin.WildWeave.Agents.SensoryMotion", "fields": { "_intimateSpaceHeight": 2, "_intimateSpaceRadius": 0.5,
        "_personalSpaceRadius": 5, "_velocityThreshold": 1, "_hitTimeThreshold": 0.25 } },
    { "type": "Verrin.AI.Behavior.AgentBehavior", "id": "main" }
  ],
  "children": [
    { "name": "Eye", "id": "eye", "position": [0, 1.5, 0] },
    { "name": "Reactions", "components": [ { "type": "CreatureSensesTests.SpottedReactions", "id": "reactions" } ] }
  ] } })";

class CreatureSensesTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // The template names its components as text, so the field tables for those names must be
    // registered before it is loaded. Once for the whole suite is enough.
    static void SetUpTestSuite() {
        Engine::RegisterPhysicsFieldTables();
        Verrin::Entities::RegisterEntitiesProxiesFieldTables();
        Verrin::Entities::Components::RegisterEntitiesHierarchyFieldTables();
        Verrin::WildWeave::Agents::RegisterAgentFieldTables();
        Verrin::WildWeave::Agents::RegisterAgentPerceptionFieldTables();
        Verrin::WildWeave::RegisterFlowInstallersFieldTables();
        // The test's own reaction class needs a table as well, since the template names it. It is
        // declared as an IBehavior because an installer refers to it as one.
        Engine::FieldTables::RegisterOnce("CreatureSensesTests", [] {
            Engine::FieldTableBuilder<SpottedReactions>("CreatureSensesTests.SpottedReactions", "CreatureSensesTests")
                .Implements<IBehavior>()
                .Register();
        });
    }

    void SetUp() override {
        SceneEntityFixture::SetUp();
        Engine::SceneManager::RegisterScene("Dungeon", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        // The runtime is registered before Boot, and the scene container fetched below is there
        // once the scene has booted.
        Engine::GameRuntime::Register();
        Engine::Application::Boot("Dungeon");
        Engine::Time::SetFixedDeltaTime(0.02f);
        Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
        ASSERT_NE(scene, nullptr);

        // The player, 5 m in front of the creature: its head is its most interesting part.
        users = std::make_shared<Verrin::Entities::UserEntities>();
        user = EntityOf(Node("User", {0, 0, 5}));
        user.Add(Verrin::Entities::Components::UserComponent{});
        users->User = user;
        SceneObject* headObject = Node("Head", {0, 1.6f, 5});
        // The small collider gives the sight something to hit. It sits at 1.6 m, nearly level with
        // the creature's eye.
        headObject->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        head = EntityOf(headObject);
        head.MakeChildOf(user);
        // The head carries the interest value and the user entity above it has none, which is why
        // the test expects the head as the threat.
        head.Add(Verrin::Entities::PointOfInterestComponent{2.0f});
        // This is bound before the creature is resolved, so that it is available when the
        // creature's parts are injected.
        scene->Bind<Verrin::Entities::UserEntities>().FromInstance(users);

        const Engine::TemplateLoadResult loaded = Engine::TemplateLibrary::LoadText(CreatureFile, "sensing-creature.json");
        // A failed load reports its first error here instead of failing later at the lookup of the
        // template.
        ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front().ToString());
        // The creature is built in a container of its own under the scene's. AsCached keeps one
        // instance, so resolving it again gives the same creature.
        scene->Bind<Verrin::Entities::EntityProxy>().WithId("creature")
            .FromSubContainerResolve(Engine::ObjectContext::FromNewTemplate(Engine::TemplateLibrary::Find("sensing-creature")))
            .AsCached();
        // The creature is obtained by resolving its proxy, so everything it depends on has to be
        // bound by now.
        creature = &scene->Resolve<Verrin::Entities::EntityProxy>("creature")->sceneObject();
        // The creature's own container is used from here on, because its behaviours are bound
        // there and not in the scene's.
        container = creature->GetComponent<Engine::ObjectContext>()->Container();
        creatureEntity = EntityOf(creature);
        host = SceneObject::Create("Tree")->AddComponent<RoutineHost>();
        Verrin::Entities::Events::EntityEvents::SubscribeTo<::WildWeave::EntityIncomingThreatEvent>(Recorder(), 0);
    }
    void TearDown() override {
        // The delegate is built again with the same owner and the same code in order to remove the
        // one added in SetUp. It captures the fixture, so it must be gone before the fixture is.
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<::WildWeave::EntityIncomingThreatEvent>(Recorder());
        SceneEntityFixture::TearDown();
    }

    using Handler = Engine::Delegate<void(::WildWeave::EntityIncomingThreatEvent&, Entity, Entity)>;
    Handler Recorder() {
        return Handler::FromLambda(this, [this](::WildWeave::EntityIncomingThreatEvent& e, Entity target, Entity source) {
            // The event arrives by reference, and a copy is stored so that the test can read it
            // after the frames have run.
            threats.push_back({e, target, source});
        });
    }
    struct Record {
        ::WildWeave::EntityIncomingThreatEvent event;
        Entity target, source;
    };

    std::shared_ptr<Verrin::Entities::UserEntities> users;
    Entity user, head, creatureEntity;
    SceneObject* creature = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container;
    RoutineHost* host = nullptr;
    std::vector<Record> threats;

    // The hooks called since the last look, without the per-frame updates.
    static std::vector<std::string> Hooks() {
        std::vector<std::string> hooks;
        // A recorded call looks like "Patrol.OnStart Running", so the dot and the trailing space
        // limit the match to the update hook itself.
        for (std::string& call : EngineTesting::TakeCalls())
            if (call.find(".OnUpdate ") == std::string::npos) hooks.push_back(std::move(call));
        return hooks;
    }
    static void Frames(int count, float delta) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(delta);
    }
};

// The same scene is run twice, first with the line of sight blocked and then with it open. The
// change in the hooks is thus due to the player being seen.
TEST_F(CreatureSensesTest, SpottingThePlayerMakesTheReactionTakeTheMainActionAwayInOrder) {
    // Behind a wall the player is not seen, and the creature goes on with its main action.
    SceneObject* wall = Node("Wall", {0, 1.5f, 2.5f});
    // The wall stands halfway to the player and covers heights 0 to 3. The line from the eye at
    // 1.5 to the head at 1.6 crosses it at 1.55.
    wall->AddComponent<Engine::BoxCollider>()->SetSize({4, 3, 0.2f});
    // Moved or removed colliders are passed on to physics at once, so the next frame's sight rays
    // meet the scene as it is now.
    Engine::Physics::SyncTransforms();
    auto patrol = std::make_shared<RecordingAction>("Patrol");
    container->Inject(*patrol);
    // The action goes through the behaviour bound as "Actions", the same one the reaction is
    // expected to interrupt.
    host->StartRoutine(container->Resolve<IBehavior>("Actions")->StartAction(patrol, false));
    Frames(10, 0.01f);
    auto* perception = creature->GetComponent<Verrin::WildWeave::Agents::AgentPerception>();
    EXPECT_FALSE(perception->HasThreat());
    EXPECT_THAT(Hooks(), ElementsAre("Patrol.OnStart Running"));

    Engine::Object::DestroyImmediate(wall);
    Engine::Physics::SyncTransforms();
    Frames(10, 0.01f);
    // The threat is the head entity and not the user it belongs to.
    EXPECT_EQ(perception->CurrentThreat(), head);
    auto* reactions = creature->transform().Find("Reactions")->sceneObject().GetComponent<SpottedReactions>();
    EXPECT_EQ(reactions->spottedEnemy, head);
    // The main action is interrupted and ended, both with Failed, before the reaction starts. The
    // two never overlap.
    EXPECT_THAT(Hooks(),
                ElementsAre("Patrol.OnInterruption Failed", "Patrol.OnEnd Failed", "Spotted.OnStart Running"));
    EXPECT_EQ(patrol->CurrentStatus, Verrin::AI::Actions::ActionStatus::Failed);
    EXPECT_TRUE(reactions->IsInAnReaction());
    // The main behaviour is left empty. The interrupted action isn't kept there to be resumed.
    EXPECT_EQ(creature->GetComponent<Verrin::AI::Behavior::AgentBehavior>()->CurrentAction(), nullptr);
}

TEST_F(CreatureSensesTest, ABallFlyingAtTheCreatureIsAnIncomingThreatOnItsEntity) {
    SceneObject* ball = Node("Ball", {0, 1.0f, 3});
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
    auto* body = ball->AddComponent<Engine::RigidBody>();
    // Without gravity the ball keeps its height of 1 m and its speed, so the prediction can be
    // worked out by hand.
    body->SetUseGravity(false);
    const Entity ballEntity = EntityOf(ball);
    Engine::Physics::SyncTransforms();
    body->SetVelocity({0, 0, -5});
    Frames(2, 0.01f);
    ASSERT_FALSE(threats.empty());
    const Record& first = threats.front();
    EXPECT_EQ(first.target, creatureEntity);
    EXPECT_EQ(first.source, ballEntity);
    // The ball has 3 m to go at 5 m/s, which makes 0.6 s. The tolerance of 0.05 s leaves room for
    // the two frames that have passed.
    EXPECT_NEAR(first.event.PredictedHitTime, 0.6f, 0.05f);
    // The ball flies at 1 m and the creature's space is 2 m high, so it would hit at a ratio of
    // 0.5.
    EXPECT_NEAR(first.event.PredictedHitHeightRatio, 0.5f, 0.02f);
    EXPECT_NEAR(first.event.CurrentMagnitude, 5.0f, 1e-3f);

    // Near enough to hit within the threshold, it is no longer reported.
    threats.clear();
    // From 1 m away at 5 m/s the hit is 0.2 s off, which is under the threshold of 0.25 s, so no
    // event may be raised.
    ball->transform().SetPosition({0, 1.0f, 1.0f});
    Engine::Physics::SyncTransforms();
    body->SetVelocity({0, 0, -5});
    Frames(2, 0.01f);
    EXPECT_TRUE(threats.empty());
}

} // namespace
} // namespace CreatureSensesTests
