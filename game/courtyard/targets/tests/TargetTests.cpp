// Spawnable targets: the spawner's count through hits, misses and endless runs, its paced timed run,
// starting and clearing by id, what counts as a hit on a target, and a target keeping the settings of
// its own spawner when another spawner spawns.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/armor-catcher/ArmorCatcherComponents.h"
#include "game/courtyard/darts/DartEvents.h"
#include "game/courtyard/targets/SpawnTarget.h"
#include "game/courtyard/targets/SpawnTargetComponent.h"
#include "game/courtyard/targets/Target.h"
#include "game/courtyard/targets/TargetEvents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::SpawnTarget;
using WildWeave::TargetHitEvent;

// Kept in a function static so that the free function OnReport can reach it. It outlives each
// test, which is why SetUp empties it.
std::vector<TargetHitEvent>& Reports() {
    static std::vector<TargetHitEvent> reports;
    return reports;
}
void OnReport(TargetHitEvent& report) { Reports().push_back(report); }
using ReportHandler = Engine::Delegate<void(TargetHitEvent&)>;

// Boots a scene with a loaded user, records every TargetHitEvent raised anywhere, and builds the
// target prefab. Tests make their spawners through MakeSpawner and drive them with Report, which
// raises the event directly, or with real time and physics.
class TargetTest : public InteractionTests::InteractionScene {
protected:
    void SetUp() override {
        InteractionScene::SetUp();
        Verrin::Scene::PoolManager::ClearCache();
        // The name has to be known before Boot asks for it.
        Engine::SceneManager::RegisterScene("Courtyard", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Verrin::Entities::Spawning::RegisterSpawningLoadTimeHooks();
        Engine::Application::Boot("Courtyard");
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        // With the user loaded before any spawner is enabled, runs start at once instead of
        // StartDelay seconds later.
        rig.Load(*user);
        Reports().clear();
        EntityEvents::SubscribeTo<TargetHitEvent>(ReportHandler::From(&OnReport));
        targetTemplate = Engine::ObjectTemplate::Create("Target");
        SceneObject& root = targetTemplate->root();
        root.AddComponent<Engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.1f});
        auto* body = root.AddComponent<Engine::RigidBody>();
        // Kinematic and without gravity, spawned targets stay where the spawner puts them for as
        // long as a test steps.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        root.AddComponent<Verrin::Entities::EntityBehavior>();
        root.AddComponent<WildWeave::Target>();
    }
    void TearDown() override {
        // The listener is a free function, so its subscription is not tied to the fixture's
        // lifetime and has to be ended by hand.
        EntityEvents::UnsubscribeFrom<TargetHitEvent>(ReportHandler::From(&OnReport));
        user.reset();
        InteractionScene::TearDown();
    }
    // The defaults describe an untimed run of three targets, one at a time, that starts by itself;
    // a test changes only what it is about.
    struct Settings {
        int32_t toSpawn = 3;
        int32_t atOnce = 1;
        bool endless = false;
        bool timed = false;
        bool byEvent = false;
        bool rotate = false;
        float despawn = 10.0f;
        float pause = 6.0f;
        int32_t id = -1;  // none: no SpawnTargetComponent
    };
    // A spawner at `at`, its targets on the ground (none here: at its own height), enabled.
    Engine::Handle<SpawnTarget> MakeSpawner(const Settings& s, Vector3 at = {0, 1, 5}) {
        // The object must stay inactive until every field is set: enabling the spawner starts its
        // run, which would otherwise use the default settings.
        SceneObject* o = Prepared("Spawner", at);
        o->AddComponent<Verrin::Entities::EntityBehavior>();
        // The location is null because these tests only need the id; targets are then placed
        // around the spawner itself.
        if (s.id >= 0) EntityOf(*o).Add(WildWeave::SpawnTargetComponent(nullptr, s.id));
        auto* spawner = o->AddComponent<SpawnTarget>();
        spawner->_targetPrefab = Verrin::Common::Prefab(targetTemplate);
        spawner->_targetsToSpawn = s.toSpawn;
        spawner->_amountAtOnce = s.atOnce;
        spawner->_endlessSpawn = s.endless;
        spawner->_isTimedEvent = s.timed;
        spawner->_activateByEvent = s.byEvent;
        spawner->_rotateTowardsPlayer = s.rotate;
        spawner->_despawnTime = s.despawn;
        // With both ends equal, the spawn curve has no influence and every pause is s.pause long.
        spawner->_minSpawnTime = spawner->_maxSpawnTime = s.pause;
        spawner->_timedEventLength = 10.0f;
        spawner->SetUserInfo(user);
        o->SetActive(true);
        // A handle rather than a pointer, since several tests check that the spawner has been
        // destroyed by seeing Get() turn null.
        return Engine::Handle<SpawnTarget>(spawner);
    }
    static Entity EntityOf(const SceneObject& object) {
        Entity entity;
        Verrin::Entities::TryGetEntity(object, entity);
        return entity;
    }
    // Gives Null unless exactly one target is held, so a test never picks an arbitrary one out of
    // the unordered map.
    static Entity OnlyTarget(const SpawnTarget& spawner) {
        return spawner.Targets().size() == 1 ? spawner.Targets().begin()->second : Entity::Null;
    }
    // Raises what a target itself would raise, which tests the spawner's counting without a
    // collision or a shrink.
    static void Report(Entity target, bool hit) { target.Event(TargetHitEvent(hit, target.GetHashCode())).Invoke(); }
    // Adding 0.5 rounds to the nearest step instead of cutting off. With a step of 0.02 s, 0.9 s
    // is 45 steps even if the float quotient comes out just below 45.
    static void Seconds(float s) { Steps(static_cast<int>(s / Engine::Time::fixedDeltaTime() + 0.5f)); }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    Engine::ObjectTemplate* targetTemplate = nullptr;
};

// Follows three targets, one at a time: after hit 1 there are 2 left and 2 spawned, after hit 2
// there is 1 left and 3 spawned, and hit 3 brings the count to 0 and clears the spawner.
TEST_F(TargetTest, AnUntimedRunReplacesHitTargetsAndClearsAfterTheLast) {
    const Engine::Handle<SpawnTarget> spawner = MakeSpawner({});
    ASSERT_EQ(spawner->Targets().size(), 1u) << "started at once: the user is loaded";
    // Taken while the object exists, because after the last hit the spawner can no longer be asked
    // for it.
    const Engine::Handle<SceneObject> spawnerObject(&spawner->sceneObject());
    for (int hit = 1; hit <= 2; ++hit) {
        const Entity target = OnlyTarget(*spawner);
        ASSERT_FALSE(target.IsNull());
        Report(target, true);
        EXPECT_EQ(spawner->TargetsLeft(), 3 - hit);
        EXPECT_EQ(spawner->SpawnedTargets(), 1 + hit);
        ASSERT_EQ(spawner->Targets().size(), 1u) << "replaced";
        EXPECT_NE(OnlyTarget(*spawner), target);
        // The count and the replacement are checked right after the report, but the object only
        // after a step, so a removal deferred to the end of a step passes too.
        Steps(1);
        EXPECT_EQ(Verrin::Entities::Components::GetGameObject(target), nullptr) << "the hit one is gone";
    }
    // A report about a target it does not hold changes nothing.
    Entity::CreateEmpty().Event(TargetHitEvent(true, 12345)).Invoke();
    EXPECT_EQ(spawner->TargetsLeft(), 1);
    const Entity last = OnlyTarget(*spawner);
    Report(last, true);
    Steps(1);
    EXPECT_EQ(spawnerObject.Get(), nullptr) << "the last hit cleared the spawner";
    EXPECT_EQ(Verrin::Entities::Components::GetGameObject(last), nullptr);
}

TEST_F(TargetTest, AMissCountsDownWithoutAReplacementAndAnEndlessRunNeverClears) {
    Settings two;
    two.toSpawn = 2;
    two.atOnce = 2;
    const Engine::Handle<SpawnTarget> missed = MakeSpawner(two);
    ASSERT_EQ(missed->Targets().size(), 2u) << "two at once";
    // Either of the two will do, so the map's order does not matter.
    Report(missed->Targets().begin()->second, false);
    EXPECT_EQ(missed->TargetsLeft(), 1);
    EXPECT_EQ(missed->Targets().size(), 1u) << "a miss is not replaced";

    Settings endless;
    // One target to spawn is the strictest case: the very first hit takes the count to 0, where a
    // run that is not endless would clear.
    endless.toSpawn = 1;
    endless.endless = true;
    // The first spawner is still alive with one target. It hears these reports as well, but
    // ignores them because it does not hold their ids.
    const Engine::Handle<SpawnTarget> spawner = MakeSpawner(endless, {3, 1, 5});
    for (int hit = 0; hit < 4; ++hit) {
        ASSERT_EQ(spawner->Targets().size(), 1u);
        Report(OnlyTarget(*spawner), true);
        Steps(1);
        ASSERT_NE(spawner.Get(), nullptr) << "never cleared by hits";
    }
    // One target at the start and one replacement for each of the four hits.
    EXPECT_EQ(spawner->SpawnedTargets(), 5);
}

TEST_F(TargetTest, OnlyItsOwnIdStartsOrClearsASpawner) {
    Settings s;
    s.byEvent = true;
    s.id = 7;
    const Engine::Handle<SpawnTarget> spawner = MakeSpawner(s);
    EXPECT_EQ(spawner->SpawnerId(), 7);
    // Longer than the StartDelay of 5 s, so this rules out a delayed start as well as an immediate
    // one.
    Seconds(6.0f);
    EXPECT_TRUE(spawner->Targets().empty()) << "waits for its event";
    // A neighbouring id must do nothing. No step lies between the events and the checks, so
    // activation has to place its target within the call itself.
    EntityEvents::Invoke(WildWeave::ActivateSpawnerEvent(8));
    EXPECT_TRUE(spawner->Targets().empty());
    EntityEvents::Invoke(WildWeave::ActivateSpawnerEvent(7));
    ASSERT_EQ(spawner->Targets().size(), 1u);
    const Entity target = OnlyTarget(*spawner);
    // After a clear for another id, the spawner and its target must both survive a step, long
    // enough for a deferred removal to show.
    EntityEvents::Invoke(WildWeave::ClearSpawnedTargetEvent(8));
    Steps(1);
    ASSERT_NE(spawner.Get(), nullptr);
    EXPECT_EQ(spawner->Targets().size(), 1u);
    EntityEvents::Invoke(WildWeave::ClearSpawnedTargetEvent(7));
    Steps(1);
    EXPECT_EQ(spawner.Get(), nullptr);
    // Clearing takes the unhit target along with the spawner.
    EXPECT_EQ(Verrin::Entities::Components::GetGameObject(target), nullptr);
}

TEST_F(TargetTest, ATimedRunPacesItsTargetsAndCountsMisses) {
    Settings s;
    s.toSpawn = 2;
    s.timed = true;
    s.pause = 1.0f;
    const Engine::Handle<SpawnTarget> spawner = MakeSpawner(s);
    ASSERT_EQ(spawner->SpawnedTargets(), 1);
    const Entity first = OnlyTarget(*spawner);
    Seconds(0.9f);
    EXPECT_EQ(spawner->SpawnedTargets(), 1) << "waits its pause";
    // Reported during the pause, to show that a miss counts down without bringing the next target
    // forward.
    Report(first, false);
    EXPECT_EQ(spawner->TargetsLeft(), 1);
    EXPECT_TRUE(spawner->Targets().empty()) << "a miss is not replaced";
    Seconds(0.2f);
    ASSERT_EQ(spawner->SpawnedTargets(), 2) << "the second one after the pause";
    Seconds(2.0f);
    EXPECT_EQ(spawner->SpawnedTargets(), 2) << "no more than the run's";
    // The second miss takes the count from 1 to 0, so a run can end without a single hit.
    Report(OnlyTarget(*spawner), false);
    Steps(1);
    EXPECT_EQ(spawner.Get(), nullptr) << "both missed: the run is over";
}

TEST_F(TargetTest, ATimedTargetShrinksAwayAsAMissAndTakesOnlyItsOwnSpawnersFirstSettings) {
    // Bare entities are enough as spawners here, since a target looks only at which entity raised
    // the event.
    const Entity own = Entity::CreateEmpty();
    const Entity other = Entity::CreateEmpty();
    SceneObject* object = Prepared("Target", {0, 1, 3});
    object->AddComponent<Engine::BoxCollider>();
    object->AddComponent<Verrin::Entities::EntityBehavior>();
    auto* target = object->AddComponent<WildWeave::Target>();
    object->SetActive(true);
    const Entity self = EntityOf(*object);
    // Must come before the first event: a target without a recorded spawner would accept the
    // settings of the other one.
    self.AddOrReplace(Verrin::Entities::Components::SpawnedByComponent(own));

    // Another spawner's run: timed and facing the player. Not this target's.
    other.Event(WildWeave::InitializeTargetEvent(true, true, 1, 0.1f)).Invoke();
    EXPECT_FALSE(target->RotatesWithPlayer());
    // Its own spawner's, untimed; a second one from it later changes nothing either.
    own.Event(WildWeave::InitializeTargetEvent(false, false, 1, 10.0f)).Invoke();
    own.Event(WildWeave::InitializeTargetEvent(true, true, 2, 0.1f)).Invoke();
    EXPECT_FALSE(target->RotatesWithPlayer());
    // Had either timed event been accepted, its 0.1 s delay and 0.4 s shrink would be over by 0.5
    // s, so a full second would show both the scale and the report.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f) << "no shrink began";
    EXPECT_TRUE(Reports().empty());

    // A fresh spawn of a timed one: it shrinks after its time, then reports the miss.
    target->OnSpawned(false);
    own.Event(WildWeave::InitializeTargetEvent(true, true, 3, 0.5f)).Invoke();
    EXPECT_TRUE(target->RotatesWithPlayer());
    // The shrink starts at 0.5 s, so this is 0.35 s into its 0.4 s. InBack does most of its change
    // late, which is why the check comes near the end; the scale should be around 0.5 by then.
    Seconds(0.85f);
    EXPECT_LT(object->transform().localScale().x, 0.8f) << "shrinking after its time";
    EXPECT_TRUE(Reports().empty());
    // Now 0.95 s in all, past the end at 0.9 s, so exactly one miss must have been reported.
    Seconds(0.1f);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_FALSE(Reports()[0].GotHit);
    EXPECT_EQ(Reports()[0].Id, self.GetHashCode());
    EXPECT_NEAR(object->transform().localScale().x, WildWeave::Target::ShrunkScale, 1e-3f);
}

// Real contacts, one case at a time, around the default _triggerVelocity of 2: a ball at 1 is too
// slow and one at 4 counts, while a dart and a bolt count at 0.5, a speed at which a ball would
// not.
TEST_F(TargetTest, SomethingFastOrABoltOrADartAtAnySpeedHitsATarget) {
    enum class Kind { Ball, Dart, Bolt };
    struct Case {
        const char* what;
        Kind kind;
        float speed;
        bool hits;
    };
    const std::vector<Case> cases = {
        {"a ball at 1 m/s", Kind::Ball, 1.0f, false},
        {"a ball at 4 m/s", Kind::Ball, 4.0f, true},
        {"a dart at 0.5 m/s", Kind::Dart, 0.5f, true},
        {"a bolt at 0.5 m/s", Kind::Bolt, 0.5f, true},
    };
    for (const Case& c : cases) {
        // Each case counts its own reports from zero.
        Reports().clear();
        SceneObject* targetObject = Prepared("Target", {0, 1, 1});
        targetObject->AddComponent<Engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.1f});
        auto* targetBody = targetObject->AddComponent<Engine::RigidBody>();
        // A target that cannot be pushed stays at rest, so the relative speed at the contact is
        // the thrown body's own.
        targetBody->SetIsKinematic(true);
        targetObject->AddComponent<Verrin::Entities::EntityBehavior>();
        targetObject->AddComponent<WildWeave::Target>();
        targetObject->SetActive(true);
        Engine::RigidBody* ball = Ball("Thrown", {0, 1, 0.7f}, 0.05f, 0.2f);
        // Without gravity the ball keeps its height and its speed on the way, and the case's speed
        // is the speed of impact.
        ball->SetUseGravity(false);
        ball->sceneObject().AddComponent<Verrin::Entities::EntityBehavior>();
        const Engine::Handle<SceneObject> thrown(&ball->sceneObject());
        const Entity thrownEntity = EntityOf(ball->sceneObject());
        // The marker component is all that sets these cases apart; body, size and path are the
        // same as the ball's.
        if (c.kind == Kind::Dart) thrownEntity.Add(WildWeave::DartEntityComponent{});
        if (c.kind == Kind::Bolt) thrownEntity.Add(WildWeave::CrossbowBoltComponent{});
        ball->SetVelocity({0, 0, c.speed});
        // The target's front is at z 0.95, which is 0.25 from the ball's centre. The slowest body
        // covers 0.5 times 0.6, or 0.3, so each one has time to touch.
        Seconds(0.6f);
        // Exactly one report per hit, so a contact that reported twice would fail as well.
        ASSERT_EQ(Reports().size(), c.hits ? 1u : 0u) << c.what;
        if (c.hits) {
            EXPECT_TRUE(Reports()[0].GotHit) << c.what;
            EXPECT_EQ(Reports()[0].Id, EntityOf(*targetObject).GetHashCode()) << c.what;
        }
        // Compares two truths: the thrown object is gone exactly when it was a bolt or dart that
        // hit. A ball must survive even its successful hit.
        EXPECT_EQ(thrown.Get() == nullptr, c.kind != Kind::Ball && c.hits) << c.what << ": only a bolt or dart is spent";
        // Removed at once, because the next case puts its objects at the same places. The handle
        // is null for a spent bolt or dart, so only a survivor is destroyed here.
        Engine::Object::DestroyImmediate(targetObject);
        if (SceneObject* left = thrown.Get()) Engine::Object::DestroyImmediate(left);
    }
}

} // namespace
