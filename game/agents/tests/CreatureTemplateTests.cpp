// A creature template with its own injection context, read from a template file and instantiated twice
// in a booted scene: each creature's installers bind its own parts, fresh actions are injected from
// its own context, its reaction system pre-empts its own main behaviour, and the general reaction plays
// its clip on its own blending player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationFieldTables.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/LookAtAnimator.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/runtime/ObjectContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "engine/testing/EngineFixture.h"
#include "game/agents/FieldTables.h"
#include "game/agents/installers/PartInstallers.h"
#include "game/agents/reactions/AgentGeneralReaction.h"
#include "game/flow/installers/FieldTables.h"
#include "packages/ai/assets/ActionAssets.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/behaviour/GazeBehavior.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/reactions/BaseReactionarySystem.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace {

using AgentTests::RecordingAction;
using AgentTests::RoutineHost;
using AgentTests::TestPerception;
using Verrin::AI::Actions::ActionStatus;
using Verrin::AI::Interfaces::IBehavior;
using Verrin::AI::Interfaces::IGaze;
using Verrin::AI::Interfaces::IMotion;
using Verrin::AI::Interfaces::IPerception;
using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::Reactions::AgentGeneralReaction;
using Verrin::WildWeave::Agents::Reactions::AgentGeneralReactionScriptableObject;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Each creature's proxy makes its own entity.
class TestProxy final : public Verrin::Entities::EntityProxy {
public:
    ::Verrin::Entities::Entity Entity() override {
        // The entity is made on the first request, so a proxy that nobody asks holds none. The
        // counter goes up before it is used: the first proxy asked gets 101, the next 102, and a
        // repeated call returns the stored value.
        if (_entity == ::Verrin::Entities::Entity()) _entity = ::Verrin::Entities::Entity(++Next());
        return _entity;
    }
    // Setting a default entity puts the proxy back into its unassigned state, and the next call of
    // Entity() then draws a new number.
    void SetEntity(::Verrin::Entities::Entity value) override { _entity = value; }
    ::Verrin::Entities::Entity GetEntityWithoutCreating() const override { return _entity; }
    // One counter serves all the proxies of the process and is not reset between tests, so tests
    // may compare entities with each other but must not expect fixed numbers.
    static uint64_t& Next() {
        static uint64_t next = 100;
        return next;
    }

private:
    ::Verrin::Entities::Entity _entity;
};

// A motion part that moves nothing: it keeps the last destination asked for and reports that it
// has not arrived, has no path pending and is not stuck. An action that waits for arrival would
// therefore keep running on it.
class TestMotion final : public Engine::SceneComponent, public IMotion {
public:
    bool MoveToDestination(Engine::Vector3 target) override {
        destination = target;
        return true;
    }
    bool MoveToDestination(Engine::Transform* target, Engine::Vector3 offset) override {
        // A null target is refused before it is read, and the stored destination stays as it was.
        // Otherwise the offset is added to the target's position at the time of the call, so a
        // target that moves later is not followed.
        return target != nullptr && MoveToDestination(target->position() + offset);
    }
    bool HasReachedDestination() override { return false; }
    bool IsPathPending() override { return false; }
    // Straight-line distance from the component's own object. As nothing moves the object from
    // here, it changes only with a new destination or when a test moves the object.
    float DistanceToDestination() override { return (destination - transform().position()).magnitude(); }
    void StopMoving() override {}
    void ResetTargets() override {}
    Engine::Vector3 CurrentPosition() override { return transform().position(); }
    Engine::Vector3 CurrentTrajectory() override { return {}; }
    float CurrentSpeed() override { return 0.0f; }
    bool IsStuck() override { return false; }
    // Written by both overloads of MoveToDestination and read by the tests to see which creature
    // was sent off.
    Engine::Vector3 destination;
};

// The creature's own blending player, for the general reaction.
class PlayerInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    // The player is looked up on the installer's own object while installing. The template lists
    // it after this installer, so the components of the object must all exist before the bindings
    // are installed, or the lookup would find nothing.
    void InstallBindings() override { Container().Bind<Engine::AnimationPlayer>().FromInstance(sceneObject().GetComponent<Engine::AnimationPlayer>()); }
};

// Adds nothing to the base system; it gives the field table a concrete type of its own to register
// and the template a type name to ask for.
class TestReactions final : public Verrin::AI::ReactionarySystem::BaseReactionarySystem {};

// An agent component: takes its creature's entity and parts.
class AgentBody final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // The body asks for its parts by type alone, without an id, so the context must hold one plain
    // binding for each of them. The tests compare what arrives here with the components on the
    // same creature.
    void InjectMembers(Engine::DI::Injector& in) override {
        in(entity);
        in(motion);
        in(perception);
    }
    Entity entity;
    Engine::Ref<IMotion> motion;
    Engine::Ref<IPerception> perception;
};

// An action that reads the agent's parts.
class WalkAction final : public RecordingAction {
public:
    WalkAction() : RecordingAction("Walk") {}
    // The base class takes its own members first; leaving that call out would leave them unfilled,
    // as an override replaces the base version.
    void InjectMembers(Engine::DI::Injector& in) override {
        RecordingAction::InjectMembers(in);
        in(_motion);
        in(_gaze);
        in(_perception);
        in(_entity);
    }
    // Uses the injected motion straight away, so the action must have been injected before it is
    // started. Start() in the fixture keeps that order.
    void OnStart() override {
        RecordingAction::OnStart();
        _motion.Get()->MoveToDestination(Engine::Vector3(0, 0, 5));
    }
    Engine::Ref<IMotion> _motion;
    Engine::Ref<IGaze> _gaze;
    Engine::Ref<IPerception> _perception;
    Entity _entity;
};

// Installers refer to parts by id, and several of those ids are declared further down or on a
// child: "reactions" sits on the Reactions child and "look" on the Head. The two behaviour
// installers share one type and differ only by "_id", which is the id the tests resolve with. Type
// names here must match those registered in SetUpTestSuite, and the template name is the one Spawn
// looks up.
constexpr const char* CreatureFile = R"({ "format": 1, "template": "test-creature", "root": {
  "name": "Creature", "id": "creature",
  "components": [
    { "type": "AgentTests.TestProxy" },
    { "type": "Verrin.WildWeave.EntityInstaller" },
    { "type": "Verrin.WildWeave.Agents.Installers.BehaviorInstaller", "fields": { "_behavior🅘": { "component": "main" }, "_id": "Actions" } },
    { "type": "Verrin.WildWeave.Agents.Installers.BehaviorInstaller", "fields": { "_behavior🅘": { "component": "reactions" }, "_id": "Reactions" } },
    { "type": "Verrin.WildWeave.Agents.Installers.MotionInstaller", "fields": { "_motion🅘": { "component": "motion" } } },
    { "type": "Verrin.WildWeave.Agents.Installers.GazeInstaller", "fields": { "_gaze🅘": { "component": "gaze" } } },
    { "type": "Verrin.WildWeave.Agents.Installers.PerceptionInstaller", "fields": { "_perception🅘": { "component": "perception" } } },
    { "type": "AgentTests.PlayerInstaller" },
    { "type": "Engine.AnimationPlayer" },
    { "type": "AgentTests.TestMotion", "id": "motion" },
    { "type": "AgentTests.TestPerception", "id": "perception" },
    { "type": "Verrin.AI.Behavior.GazeBehavior", "id": "gaze", "fields": { "_root": "creature", "_fLook": { "component": "look" } } },
    { "type": "Verrin.AI.Behavior.AgentBehavior", "id": "main" },
    { "type": "AgentTests.TestBody" }
  ],
  "children": [
    { "name": "Head", "id": "head", "position": [0, 1.5, 0],
      "components": [ { "type": "Engine.LookAtAnimator", "id": "look", "fields": { "head": "head" } } ] },
    { "name": "Reactions", "components": [ { "type": "AgentTests.TestReactions", "id": "reactions" } ] }
  ] } })";

// Handles to one spawned creature. The container and the two behaviours are held by shared
// pointers, while the body is a plain pointer into the scene. The helpers start from the body and
// look the concrete components up anew, which gives the tests something to compare the injected
// interfaces with.
struct Creature {
    std::shared_ptr<Engine::DI::DiContainer> container;
    AgentBody* body = nullptr;
    std::shared_ptr<IBehavior> main;
    std::shared_ptr<IBehavior> reactions;
    TestMotion* motion() const { return body->sceneObject().GetComponent<TestMotion>(); }
    Verrin::AI::Behavior::AgentBehavior& mainBehavior() const { return *body->sceneObject().GetComponent<Verrin::AI::Behavior::AgentBehavior>(); }
    // The reaction system is on a child, not on the root, and the child is found by its name;
    // renaming it in the template means renaming it here too.
    TestReactions& reactionSystem() const { return *body->sceneObject().transform().Find("Reactions")->sceneObject().GetComponent<TestReactions>(); }
};

// Boots a scene, loads the template and spawns two creatures from it, so that a test can act on
// one and use the other as a control. Actions are started through Start(), which injects them from
// the chosen creature's container and runs them on a shared routine host.
class CreatureTemplateTest : public EngineTesting::EngineFixture {
protected:
    // Runs once for each suite built on this fixture, and the derived general reaction suite
    // inherits it, so the registrations are reached more than once in a process.
    static void SetUpTestSuite() {
        Verrin::WildWeave::Agents::RegisterAgentFieldTables();
        Verrin::WildWeave::RegisterFlowInstallersFieldTables();
        Engine::RegisterAnimationFieldTables();
        // The test types are registered under a key of their own, so a second pass through here
        // from another suite does not add them again.
        Engine::FieldTables::RegisterOnce("AgentTests", [] {
            Engine::FieldTableBuilder<TestProxy>("AgentTests.TestProxy", "AgentTests").Register();
            // The parts that the template refers to by id, here the motion and below it the
            // perception and the reactions, state the interface they are used through. The proxy,
            // the player installer and the body are not referred to and state none.
            Engine::FieldTableBuilder<TestMotion>("AgentTests.TestMotion", "AgentTests").Implements<IMotion>().Register();
            Engine::FieldTableBuilder<TestPerception>("AgentTests.TestPerception", "AgentTests").Implements<IPerception>().Register();
            Engine::FieldTableBuilder<PlayerInstaller>("AgentTests.PlayerInstaller", "AgentTests").Register();
            Engine::FieldTableBuilder<TestReactions>("AgentTests.TestReactions", "AgentTests").Implements<IBehavior>().Register();
            Engine::FieldTableBuilder<AgentBody>("AgentTests.TestBody", "AgentTests").Register();
        });
    }

    // The order matters: the scene, the load-time hooks and the runtime are registered before the
    // boot, the scene container is fetched after it, and the template must be loaded before Spawn
    // can find it.
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene's builder is empty, so the creatures and the host below are put there by the
        // test itself.
        Engine::SceneManager::RegisterScene("Dungeon", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::GameRuntime::Register();
        Engine::Application::Boot("Dungeon");
        scene = Engine::GameRuntime::ActiveSceneContainer();
        ASSERT_NE(scene, nullptr);
        const Engine::TemplateLoadResult loaded = Engine::TemplateLibrary::LoadText(CreatureFile, "test-creature.json");
        // On failure the first load error is printed, which points at the broken entry of the
        // template text; the empty case keeps front() from being called on an empty list.
        ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front().ToString());
        // The routines run on an object apart from both creatures, so one host drives the actions
        // of either.
        host = Engine::SceneObject::Create("Tree")->AddComponent<RoutineHost>();
        for (int i = 0; i < 2; ++i) creatures.push_back(Spawn(i));
        // One frame lets the new objects start up, and Take() then empties the record, so each
        // test begins with only its own events.
        Frames(1);
        Take();
    }

    Creature Spawn(int number) {
        // Both creatures are bound to the same type in the same scene container, and the number in
        // the id is what keeps the two bindings apart.
        const std::string index = "creature " + std::to_string(number);
        // As a scene's installer would place it: the binding resolves the creature's entity proxy.
        scene->Bind<Verrin::Entities::EntityProxy>().WithId(index)
            .FromSubContainerResolve(Engine::ObjectContext::FromNewTemplate(Engine::TemplateLibrary::Find("test-creature")))
            .AsCached();
        Creature c;
        // The proxy comes out of the creature's own sub container, and its object is the
        // creature's root, where the body also sits.
        c.body = scene->Resolve<Verrin::Entities::EntityProxy>(index)->sceneObject().GetComponent<AgentBody>();
        // The template lists no context component; the one found here was added when the template
        // was instantiated for the binding.
        c.container = c.body->sceneObject().GetComponent<Engine::ObjectContext>()->Container();
        // The ids are those given to the two behaviour installers in the template. Without them
        // the two bindings of one interface could not be told apart.
        c.main = c.container->Resolve<IBehavior>("Actions");
        c.reactions = c.container->Resolve<IBehavior>("Reactions");
        return c;
    }

    template <class A>
    std::shared_ptr<A> Start(const Creature& c, const char* behaviour, std::shared_ptr<A> action, bool force = false) {
        // Injection comes before the start because an action may use its parts in OnStart. The
        // routine's first step runs within StartRoutine, so callers can check the effects of
        // OnStart without waiting for a frame. The action is returned even if the behaviour
        // refused it, and the caller can ask it whether it started.
        c.container->Inject(*action);
        host->StartRoutine(c.container->Resolve<IBehavior>(behaviour)->StartAction(action, force));
        return action;
    }

    Engine::DI::DiContainer* scene = nullptr;
    RoutineHost* host = nullptr;
    std::vector<Creature> creatures;
};

TEST_F(CreatureTemplateTest, EachCreatureBindsItsOwnPartsAndInjectsFreshActionsFromItsContext) {
    ASSERT_EQ(creatures.size(), 2u);
    const Creature& a = creatures[0];
    const Creature& b = creatures[1];
    EXPECT_NE(a.container, b.container);
    // The cast to the interface is needed for a fair comparison: the component has several bases,
    // and the address of its interface part can differ from that of the whole object.
    EXPECT_EQ(a.main.get(), static_cast<IBehavior*>(&a.mainBehavior()));
    EXPECT_EQ(a.reactions.get(), static_cast<IBehavior*>(&a.reactionSystem()));
    EXPECT_NE(a.main, b.main);
    // Each proxy drew its own number from the shared counter, so equal entities would mean that
    // both bodies were injected from one context.
    EXPECT_NE(a.body->entity, b.body->entity);
    EXPECT_EQ(a.body->motion.Get(), static_cast<IMotion*>(a.motion()));
    EXPECT_EQ(b.body->motion.Get(), static_cast<IMotion*>(b.motion()));
    EXPECT_TRUE(a.body->sceneObject().activeInHierarchy());

    // Two actions of the same type, each injected from a different creature; the checks after them
    // show that the parts follow the container and not the type.
    auto walkA = Start(a, "Actions", std::make_shared<WalkAction>());
    auto walkB = Start(b, "Actions", std::make_shared<WalkAction>());
    EXPECT_EQ(walkA->_motion.Get(), static_cast<IMotion*>(a.motion()));
    EXPECT_EQ(walkB->_motion.Get(), static_cast<IMotion*>(b.motion()));
    EXPECT_EQ(walkA->_entity, a.body->entity);
    EXPECT_EQ(walkB->_gaze.Get(), static_cast<IGaze*>(b.body->sceneObject().GetComponent<Verrin::AI::Behavior::GazeBehavior>()));
    // Set by OnStart during Start(), with no frame in between.
    EXPECT_EQ(a.motion()->destination, Engine::Vector3(0, 0, 5));
    EXPECT_EQ(a.mainBehavior().CurrentAction(), walkA);
    EXPECT_EQ(b.mainBehavior().CurrentAction(), walkB);
    EXPECT_NE(walkA, walkB);
}

TEST_F(CreatureTemplateTest, AForcedReactionPreemptsTheRunningOneAndThenTheCreaturesOwnMainAction) {
    const Creature& a = creatures[0];
    const Creature& b = creatures[1];
    // The second creature's action starts first and keeps running through the whole test, to show
    // that reactions on the first creature do not reach it.
    auto walkB = Start(b, "Actions", std::make_shared<RecordingAction>("OtherWalk"));
    auto walk = Start(a, "Actions", std::make_shared<RecordingAction>("Walk"));
    // Force is not needed here: with no reaction running, a reaction interrupts the main action by
    // itself.
    auto flinch = Start(a, "Reactions", std::make_shared<RecordingAction>("Flinch"));
    // The main action is fully closed, interruption first and end second, before the reaction
    // starts.
    EXPECT_THAT(Take(), ElementsAre("OtherWalk.OnStart Running", "Walk.OnStart Running", "Walk.OnInterruption Failed",
                                    "Walk.OnEnd Failed", "Flinch.OnStart Running"));
    Frames(1);
    // Only the set of updates is checked, since the order in which the two creatures are updated
    // is not part of what is tested.
    EXPECT_THAT(Take(), UnorderedElementsAre("OtherWalk.OnUpdate Running", "Flinch.OnUpdate Running"));

    // A new main action meanwhile, then an unforced reaction: refused, and both go on.
    auto walkAgain = Start(a, "Actions", std::make_shared<RecordingAction>("Walk2"));
    // Flinch is still running and force is false, so the system turns the newcomer away. It was
    // injected but gets no OnStart, and Walk2 is not interrupted either.
    auto ignored = Start(a, "Reactions", std::make_shared<RecordingAction>("Ignored"));
    EXPECT_THAT(Take(), ElementsAre("Walk2.OnStart Running"));
    EXPECT_FALSE(ignored->Started());
    EXPECT_EQ(a.reactionSystem().CurrentAction(), flinch);

    // With force, the running reaction is closed first, then the main action, and only then does
    // the new reaction start.
    auto die = Start(a, "Reactions", std::make_shared<RecordingAction>("Die"), true);
    EXPECT_THAT(Take(), ElementsAre("Flinch.OnInterruption Failed", "Flinch.OnEnd Failed", "Walk2.OnInterruption Failed",
                                    "Walk2.OnEnd Failed", "Die.OnStart Running"));
    // The interrupted main action is dropped, not kept for later; something has to start a new
    // one.
    EXPECT_EQ(a.mainBehavior().CurrentAction(), nullptr);
    EXPECT_EQ(b.mainBehavior().CurrentAction(), walkB); // the other creature is not touched
    EXPECT_TRUE(walkB->IsRunning());
}

// Adds a half-second clip and two reaction assets to the spawned creatures: the first asset names
// the clip, the second has no clip settings and serves the failure case.
class GeneralReactionTest : public CreatureTemplateTest {
protected:
    void SetUp() override {
        CreatureTemplateTest::SetUp();
        clip = Engine::AnimationClip::Create("Flinch", 0.5f);
        // The asset text refers to the clip by this name, so it is registered before the text is
        // loaded.
        Verrin::Common::AssetRegistry::Register("Flinch", *clip);
        Verrin::Common::DataAssetLoader loader;
        loader.AddType<AgentGeneralReactionScriptableObject>(AgentGeneralReactionScriptableObject::AssetTypeName);
        loaded = loader.LoadText(R"([
            {"type": "AgentGeneralReactionScriptableObject", "name": "Flinch Reaction",
             "_animationClipSettings": {"AnimationClip": "Flinch", "FadeInDuration": 0.2, "FadeOutDuration": 0.1}},
            {"type": "AgentGeneralReactionScriptableObject", "name": "Empty Reaction"}])",
                                 "reactions.json");
        // An asset without a clip still loads; its lack shows only when the reaction starts.
        ASSERT_EQ(loaded.size(), 2u);
    }
    void TearDown() override {
        // The loaded assets belong to the test and are destroyed before the engine fixture is torn
        // down.
        for (Engine::Object* asset : loaded) Engine::Object::Destroy(asset);
        CreatureTemplateTest::TearDown();
    }
    // Settings and speed are set before Start(), because the reaction reads them as it starts. An
    // asset of another type would turn into null settings through the cast.
    std::shared_ptr<AgentGeneralReaction> React(const Creature& c, Engine::Object* settings, float speed = 1.0f) {
        auto reaction = std::make_shared<AgentGeneralReaction>();
        reaction->settings = dynamic_cast<AgentGeneralReactionScriptableObject*>(settings);
        reaction->AnimationSpeed = speed;
        return Start(c, "Reactions", reaction);
    }
    Engine::AnimationClip* clip = nullptr;
    std::vector<Engine::Object*> loaded;
};

TEST_F(GeneralReactionTest, TheClipFadesInPlaysToItsEndAndThePlayerFadesBackToItsController) {
    const Creature& a = creatures[0];
    Engine::AnimationPlayer* player = a.body->sceneObject().GetComponent<Engine::AnimationPlayer>();
    // At speed 2 the 0.5 s clip lasts 0.25 s of game time, while the fades keep their own lengths:
    // the weight below reaches a half after 0.1 s of a 0.2 s fade.
    auto reaction = React(a, loaded[0], 2.0f);
    std::shared_ptr<Engine::ClipState> state = player->GetState(clip);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->speed(), 2.0f);

    Frames(1, 0.1f);
    EXPECT_NEAR(state->weight(), 0.5f, 1e-4f); // from zero to full in 0.2 s
    Frames(1, 0.1f);
    // After 0.2 s the clip has full weight and the controller none.
    EXPECT_NEAR(player->controllerWeight(), 0.0f, 1e-4f);
    EXPECT_TRUE(reaction->IsRunning()); // 0.4 s of the clip's 0.5 s at double speed

    Frames(1, 0.1f); // the player reaches the clip's end after the frame's routines
    EXPECT_TRUE(reaction->IsRunning());
    Frames(1, 0.05f); // seen by the sequence, which starts fading back in 0.1 s
    // Success is set when the fade back begins, not when it ends: the controller has only regained
    // 0.05 / 0.1 = 0.5 of its weight at this point.
    EXPECT_EQ(reaction->CurrentStatus, ActionStatus::Success);
    EXPECT_NEAR(player->controllerWeight(), 0.5f, 1e-3f);
    Frames(1, 0.05f);
    EXPECT_NEAR(player->controllerWeight(), 1.0f, 1e-4f);
    EXPECT_FALSE(a.reactionSystem().IsInAnReaction());
}

TEST_F(GeneralReactionTest, AnInterruptedReactionStopsWaitingAndLeavesTheClipAndAMissingClipFailsAtOnce) {
    const Creature& a = creatures[0];
    Engine::AnimationPlayer* player = a.body->sceneObject().GetComponent<Engine::AnimationPlayer>();
    auto reaction = React(a, loaded[0]);
    // At normal speed this is 0.3 s into a 0.5 s clip, past the fade-in of 0.2 s but before the
    // end, so the stop lands while the reaction waits for the clip.
    Frames(3, 0.1f);
    a.reactionSystem().ForceStopCurrentAction();
    EXPECT_EQ(reaction->CurrentStatus, ActionStatus::Failed);
    // A further second goes well past the clip's end, so a sequence still alive would have set
    // Success and faded back by now.
    Frames(10, 0.1f);
    EXPECT_EQ(reaction->CurrentStatus, ActionStatus::Failed); // never finished by the stopped sequence
    EXPECT_LT(player->controllerWeight(), 1.0f);             // not faded out

    // The capture must exist before the reaction is started, since the error is logged within that
    // call.
    Engine::LogCapture log;
    auto empty = React(a, loaded[1]);
    EXPECT_EQ(empty->CurrentStatus, ActionStatus::Failed);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "without a clip"));
    // The status fails at once, but the reaction system is only asked after a frame has passed.
    Frames(1);
    EXPECT_FALSE(a.reactionSystem().IsInAnReaction());
}

TEST_F(CreatureTemplateTest, AnInstallerWithoutItsPartNamesItselfAndTheActionSettingsLoadFromData) {
    Engine::SceneObject* holder = Engine::SceneObject::Create("Lone");
    auto* installer = holder->AddComponent<Verrin::WildWeave::Agents::Installers::MotionInstaller>();
    try {
        // FAIL() leaves the test by returning and not by throwing, so the handler below sees only
        // the installer's own exception, whose text names the object it sits on.
        Engine::DI::DiContainer::Create()->Install(static_cast<Engine::DI::Installer&>(*installer));
        FAIL() << "installed without a part";
    } catch (const Engine::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "The motion installer on 'Lone' has no part to bind.");
    }
    installer->SetPart(creatures[0].motion());
    EXPECT_EQ(installer->Part(), static_cast<IMotion*>(creatures[0].motion()));
    // A component of the wrong kind does not clear the part set earlier.
    installer->SetPart(holder->AddComponent<TestPerception>()); // not a motion: left as it was
    EXPECT_EQ(installer->Part(), static_cast<IMotion*>(creatures[0].motion()));

    using namespace Verrin::AI::Actions;
    Verrin::Common::DataAssetLoader loader;
    // Each asset type is made known to the loader before the text that uses it is read.
    loader.AddType<IdleScriptableObject>(IdleScriptableObject::AssetTypeName);
    loader.AddType<MoveToTransformScriptableObject>(MoveToTransformScriptableObject::AssetTypeName);
    loader.AddType<FleeFromTransformScriptableObject>(FleeFromTransformScriptableObject::AssetTypeName);
    std::vector<Engine::Object*> assets = loader.LoadText(R"([
        {"type": "IdleScriptableObject", "name": "Idle Default"},
        {"type": "IdleScriptableObject", "name": "Idle Long", "_idleRange": {"min": 3, "max": 5}},
        {"type": "MoveToTransformScriptableObject", "name": "Approach", "_distanceOffsetFromTarget": 1.5, "_gazeAtTarget": true},
        {"type": "FleeFromTransformScriptableObject", "name": "Flee", "_angleRange": 120, "_angleIncrements": 15,
         "_forwardDistance": 4, "_fallbackTimer": 2, "_wallDistanceRequirement": 1,
         "_randomIntervalForGlance": {"min": 1, "max": 2}, "_randomGlanceDuration": {"min": 0.2, "max": 0.4}},
        {"type": "IdleScriptableObject", "name": "Idle Broken", "_idleRange": "long"}])",
                                                          "actions.json");
    // Five entries go in and the last has text where a range belongs. It is left out without a
    // gap, so the indices below follow the order of the text.
    ASSERT_EQ(assets.size(), 4u); // the broken one is dropped
    auto* idle = dynamic_cast<IdleScriptableObject*>(assets[0]);
    // This entry gives no range, so 1 to 2 are the defaults of the type; the next one overrides
    // them with 3 to 5.
    EXPECT_EQ(idle->IdleRange().min, 1.0f);
    EXPECT_EQ(idle->IdleRange().max, 2.0f);
    EXPECT_EQ(dynamic_cast<IdleScriptableObject*>(assets[1])->IdleRange().max, 5.0f);
    auto* approach = dynamic_cast<MoveToTransformScriptableObject*>(assets[2]);
    EXPECT_EQ(approach->DistanceOffsetFromTarget(), 1.5f);
    EXPECT_TRUE(approach->ShouldGazeAtTarget());
    auto* flee = dynamic_cast<FleeFromTransformScriptableObject*>(assets[3]);
    EXPECT_EQ(flee->AngleIncrement(), 15.0f);
    EXPECT_EQ(flee->RandomGlanceDuration().max, 0.4f);
    for (Engine::Object* asset : assets) Engine::Object::Destroy(asset);
}

} // namespace
