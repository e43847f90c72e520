// What the skull says as it turns up in the courtyard: the greeting by spawn kind and its silence after
// a teleport scene, the rocket returns that take precedence, the window fall's shout, landing lines and
// thud, the outcome of teleport scenes read once, and the detector of objects thrown out over a wall.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/save/StartupSaveData.h"
#include "game/skull/courtyard-reactions/AutoSetBonewickReturnSceneFlag.h"
#include "game/skull/courtyard-reactions/BonewickCourtyardSpawnReaction.h"
#include "game/skull/courtyard-reactions/BonewickReturnFromTeleportSceneReaction.h"
#include "game/skull/courtyard-reactions/BonewickRocketRespawnReaction.h"
#include "game/skull/courtyard-reactions/BonewickThrownOutCourtyardWindowReaction.h"
#include "game/skull/courtyard-reactions/CourtyardWallMarkers.h"
#include "game/skull/courtyard-reactions/ObjectThrownOverCourtyardWall.h"
#include "game/skull/courtyard-reactions/ReturnFromTeleportSceneSessionSaveData.h"
#include "game/skull/courtyard-reactions/RocketReturnComponents.h"
#include "game/skull/courtyard/BonewickCourtyardEvents.h"
#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace CourtyardArrivalReactionsTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::BonewickCourtyardSpawnEvent;
using WildWeave::CourtyardSpawns;
using WildWeave::ReturnFromTeleportSceneFlag;
using WildWeave::ReturnFromTeleportSceneSessionSaveData;
using Said = std::vector<std::string>;

// Adds the saved state to the skull fixture. The session and startup data are bound as instances
// the test also holds, so it can set what a component will read and see what it wrote. The skull
// stays inactive until a test has added and filled its components.
class ArrivalTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        // The rocket marks are put on the scene entity, so it is set up before a test adds or
        // looks for them.
        Entity::InitializeSceneEntity();
        container->Bind<ReturnFromTeleportSceneSessionSaveData>().FromInstance(session);
        container->Bind<Verrin::WildWeave::Save::StartupSaveData>().FromInstance(startup);
    }
    // Adds a component to the skull and injects it at once, so its saved data is there before the
    // skull is activated.
    template <class T>
    T* Add() {
        T* component = object->AddComponent<T>();
        container->Inject(*component);
        return component;
    }
    // Injects a greeting with a line for every case.
    WildWeave::BonewickCourtyardSpawnReaction* Greeting() {
        // Each line has its own text, so a wrong choice shows up by name. There is no field for a
        // first spawn at the trainstop, and that case stays silent.
        auto* greeting = Add<WildWeave::BonewickCourtyardSpawnReaction>();
        greeting->_trainstopRespawn = Line("trainstop again", 0.5f);
        greeting->_initialCourtyardSpawn = Line("courtyard hello", 0.5f);
        greeting->_courtyardRespawn = Line("courtyard again", 0.5f);
        greeting->_initialPortalCircleSpawn = Line("portal hello", 0.5f);
        greeting->_portalCircleRespawn = Line("portal again", 0.5f);
        return greeting;
    }
    // Raises the spawn event on the skull as its spawner would and returns whether a listener
    // consumed it.
    bool Spawn(bool initial, CourtyardSpawns kind) const {
        BonewickCourtyardSpawnEvent spawned{initial, kind};
        return EntityEvents::Invoke(spawned, skullEntity, Entity::Null);
    }

    std::shared_ptr<ReturnFromTeleportSceneSessionSaveData> session = std::make_shared<ReturnFromTeleportSceneSessionSaveData>();
    std::shared_ptr<Verrin::WildWeave::Save::StartupSaveData> startup = std::make_shared<Verrin::WildWeave::Save::StartupSaveData>();
};

// Runs every pairing of first or later spawn with the three places on one skull. The event counts
// as consumed even where no line exists, as for a first spawn at the trainstop.
TEST_F(ArrivalTest, TheGreetingFollowsTheSpawnKindAndWaitsThreeSecondsOnlyForAFirstSpawn) {
    Greeting();
    object->SetActive(true);
    struct Case {
        bool initial;
        CourtyardSpawns kind;
        const char* line; // nullptr: none
        float after;
    };
    const std::vector<Case> cases = {
        {true, CourtyardSpawns::CourtyardCenter, "courtyard hello", 3.0f},
        {true, CourtyardSpawns::PortalCircle, "portal hello", 3.0f},
        {true, CourtyardSpawns::Trainstop, nullptr, 0.0f},
        {false, CourtyardSpawns::CourtyardCenter, "courtyard again", 0.0f},
        {false, CourtyardSpawns::PortalCircle, "portal again", 0.0f},
        {false, CourtyardSpawns::Trainstop, "trainstop again", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.initial ? "first " : "later ") + std::to_string(static_cast<int>(c.kind)));
        ReactionTest::Spoken().clear();
        EXPECT_TRUE(Spawn(c.initial, c.kind)) << "consumed";
        if (c.after > 0.0f) {
            // The wait is bracketed: nothing may be heard at 2.95 s, and the line must be there at
            // 3.05 s. Later spawns skip this block and must speak without a single step of time.
            Seconds(c.after - 0.05f);
            EXPECT_TRUE(ReactionTest::Spoken().empty());
            Seconds(0.1f);
        }
        EXPECT_EQ(ReactionTest::Spoken(), c.line != nullptr ? Said{c.line} : Said{});
        // The pause and the silence keep a line of this case from running into the next one.
        Seconds(4.0f);
        Silence();
    }
}

// Two components of the same skull need the same flag. The return reaction clears it in the
// session as the skull wakes, so the greeting has to hold its own copy, or by the time of the
// spawn event it would read None and speak as well.
TEST_F(ArrivalTest, ASkullMadeJustAfterATeleportSceneLeavesTheGreetingToTheReturnLine) {
    session->Flag = ReturnFromTeleportSceneFlag::CellFoundRing;
    auto* greeting = Greeting();
    auto* back = Add<WildWeave::BonewickReturnFromTeleportSceneReaction>();
    back->_teleportSceneReactions = {{ReturnFromTeleportSceneFlag::CellDidntFindRing, Line("no ring", 0.5f)},
                                     {ReturnFromTeleportSceneFlag::CellFoundRing, Line("found the ring", 0.5f)}};
    object->SetActive(true);
    EXPECT_EQ(greeting->flag(), ReturnFromTeleportSceneFlag::CellFoundRing);
    EXPECT_EQ(session->Flag, ReturnFromTeleportSceneFlag::None) << "taken as the skull woke";
    // The greeting must not take the event it does not answer, so other listeners can still have
    // it.
    EXPECT_FALSE(Spawn(true, CourtyardSpawns::CourtyardCenter)) << "left unconsumed";
    // The return line comes 1.5 s after the skull wakes: silence at 1.45 s, speech at 1.55 s.
    Seconds(1.45f);
    EXPECT_TRUE(ReactionTest::Spoken().empty());
    Seconds(0.1f);
    EXPECT_EQ(ReactionTest::Spoken(), Said{"found the ring"});
    // By now more than the greeting's 3 s have passed, so a greeting that was merely late would be
    // heard here.
    Seconds(4.0f);
    EXPECT_EQ(ReactionTest::Spoken(), Said{"found the ring"}) << "no greeting";
}

// Each case plays a teleport scene that writes its outcome and then loads the skull twice. The
// first load takes the flag whether or not it has a line for it; the second must find None and add
// nothing.
TEST_F(ArrivalTest, AnOutcomeIsSaidOnceClearedWithoutAMatchAndOverwrittenByAScene) {
    struct Case {
        const char* name;
        ReturnFromTeleportSceneFlag written;
        Said said;
    };
    const std::vector<Case> cases = {
        {"a listed outcome", ReturnFromTeleportSceneFlag::Fortress, {"fortress"}},
        {"an outcome without an entry", ReturnFromTeleportSceneFlag::Hallway, {}},
        {"a scene that writes None", ReturnFromTeleportSceneFlag::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReactionTest::Spoken().clear();
        // The flag starts with a real outcome, so the case that writes None has to overwrite it.
        // If the writer skipped None, the skull would say "fortress" about an older scene.
        session->Flag = ReturnFromTeleportSceneFlag::Fortress;
        Engine::SceneObject* scene = Node("Teleport Scene");
        auto* writer = scene->AddComponent<WildWeave::AutoSetBonewickReturnSceneFlag>();
        writer->_flagToSet = c.written;
        container->Inject(*writer);
        // The writer gets a moment to run before its flag is checked, and the scene object is
        // destroyed afterwards, as the flag has to outlive it.
        Seconds(0.05f);
        EXPECT_EQ(session->Flag, c.written);
        Engine::SceneObject::Destroy(scene);

        for (int load = 0; load < 2; ++load) {
            Engine::SceneObject* skullObject = Node("Returned Skull");
            // The object is inactive while its reaction is added, filled and injected. Otherwise
            // the reaction could wake before it knows its entries or the session.
            skullObject->SetActive(false);
            EntityOf(skullObject);
            auto* back = skullObject->AddComponent<WildWeave::BonewickReturnFromTeleportSceneReaction>();
            back->_teleportSceneReactions = {{ReturnFromTeleportSceneFlag::Fortress, Line("fortress", 0.5f)}};
            container->Inject(*back);
            skullObject->SetActive(true);
            EXPECT_EQ(session->Flag, ReturnFromTeleportSceneFlag::None);
            // This is just over the 1.5 s that the return line waits, so a line that is due has
            // been spoken before the skull is destroyed.
            Seconds(1.6f);
            Engine::SceneObject::Destroy(skullObject);
            Seconds(0.05f);
        }
        // Lines are said by their own skull entities; the first load alone has one.
        EXPECT_EQ(ReactionTest::Spoken(), c.said);
    }
    session->ResetSessionData();
    EXPECT_EQ(session->Flag, ReturnFromTeleportSceneFlag::None);
}

// Takes one skull through four spawns: a first spawn with a launch mark, a later one that uses up
// the mark, one with the explosion mark and one with none. The marks decide who speaks, and each
// is good for one return.
TEST_F(ArrivalTest, ARocketReturnSpeaksInsteadOfTheGreetingAndAnExplosionScorchesNothingWithoutDecals) {
    Greeting();
    auto* rocket = Add<WildWeave::BonewickRocketRespawnReaction>();
    rocket->_respawnAfterExplosionAudio = Line("blown up", 0.5f);
    // Entries are matched by their own number and not by their place in the list: the mark with
    // index 2 below selects the second entry, "rocket two".
    rocket->_successReturnAudios = {{Line("rocket one", 0.5f), 1}, {Line("rocket two", 0.5f), 2}};
    // With no burn decals to choose from, the return after an explosion must still speak its line.
    rocket->_burnDecals = {};
    object->SetActive(true);

    // The mark is there, but the spawn is the first after a scene load, so the greeting answers
    // after its 3 s and the mark stays for a later spawn.
    Entity::Scene().Add(WildWeave::BonewickHadSuccessfulRocketLaunchComponent{2});
    EXPECT_TRUE(Spawn(true, CourtyardSpawns::CourtyardCenter)) << "the greeting takes it";
    Seconds(4.0f);
    EXPECT_EQ(ReactionTest::Spoken(), Said{"courtyard hello"});
    Silence();
    ReactionTest::Spoken().clear();
    EXPECT_TRUE(Entity::Scene().Has<WildWeave::BonewickHadSuccessfulRocketLaunchComponent>())
        << "a first spawn after a scene load is not a return";

    // The same mark now meets a later spawn. It is removed at once, before the line is heard, so
    // another spawn during the wait cannot answer it again. The line itself comes between 0.7 and
    // 0.8 s later.
    EXPECT_TRUE(Spawn(false, CourtyardSpawns::CourtyardCenter));
    EXPECT_FALSE(Entity::Scene().Has<WildWeave::BonewickHadSuccessfulRocketLaunchComponent>());
    Seconds(0.7f);
    EXPECT_TRUE(ReactionTest::Spoken().empty());
    Seconds(0.1f);
    EXPECT_EQ(ReactionTest::Spoken(), Said{"rocket two"}) << "and no courtyard greeting";
    Silence();

    ReactionTest::Spoken().clear();
    // The spawn is at the portal circle, which has a greeting of its own; hearing only "blown up"
    // shows that the explosion goes first there too.
    Entity::Scene().Add(WildWeave::BonewickExplodedInRocketComponent{});
    EXPECT_TRUE(Spawn(false, CourtyardSpawns::PortalCircle));
    EXPECT_FALSE(Entity::Scene().Has<WildWeave::BonewickExplodedInRocketComponent>());
    Seconds(0.8f);
    EXPECT_EQ(ReactionTest::Spoken(), Said{"blown up"});
    Silence();

    ReactionTest::Spoken().clear();
    // Both marks are used up, so the ordinary greeting is back and speaks without a wait.
    EXPECT_TRUE(Spawn(false, CourtyardSpawns::PortalCircle));
    EXPECT_EQ(ReactionTest::Spoken(), Said{"portal again"}) << "no mark: the greeting";
}

// The window fall on a floor of layer 13 (Ground) or of another layer.
class WindowFallTest : public ArrivalTest {
protected:
    // The floor's top lies at y = 0, as the box is 1 m high and centred at -0.5. Its layer is left
    // to the tests, because the layer decides whether an impact is heard.
    void SetUp() override {
        ArrivalTest::SetUp();
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.12f);
        body = object->AddComponent<Engine::RigidBody>();
        fall = Add<WildWeave::BonewickThrownOutCourtyardWindowReaction>();
        fall->_fallingFromWindowReaction = Line("wheee", 0.5f);
        fall->_landedReactionFirstTime = Line("first visit", 0.5f);
        fall->_landedReaction = Line("landed", 0.5f);
        fall->_landedReactionRespawn = Line("landed again", 0.5f);
        fall->_impactAudio = Line("thud", 0.2f);
        floor = Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f));
        // The thud is not among the spoken lines, so the fixture listens for spawned entities to
        // catch its clip.
        Verrin::Entities::Events::EntityEvents::SubscribeToBefore<Verrin::Entities::Spawning::EntitySpawnedEvent>(
            ReactionTest::SpawnedHandler::From(&OnEmitted));
        Emitted().clear();
    }
    // The handler is a static function and would go on collecting in later tests if it were not
    // removed here.
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::UnsubscribeFromBefore<Verrin::Entities::Spawning::EntitySpawnedEvent>(
            ReactionTest::SpawnedHandler::From(&OnEmitted));
        ArrivalTest::TearDown();
    }
    // The list is static because the static handler has no fixture to write to, so SetUp empties
    // it for each test.
    static std::vector<std::string>& Emitted() {
        static std::vector<std::string> emitted;
        return emitted;
    }
    // Keeps the name of each spawned clip that no one speaks. Entities with a SpokenByComponent
    // are left out, as those lines are compared through Spoken.
    static void OnEmitted(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity target, Entity) {
        WildWeave::AudioClipComponent clip;
        if (!target.Has<WildWeave::SpokenByComponent>() && target.TryGet(clip) && clip.AudioClip.Get() != nullptr)
            Emitted().push_back(clip.AudioClip.Get()->name());
    }
    // The velocity is set after the object is activated, so the body already takes part in the
    // physics when it receives its speed. The event comes last and finds the skull in flight.
    void Throw(bool initial, Vector3 from, Vector3 velocity) {
        body->SetPosition(from);
        object->SetActive(true);
        body->SetVelocity(velocity);
        WildWeave::SkullFallingCourtyardWindowEvent falling{initial};
        EntityEvents::Invoke(falling, skullEntity, Entity::Null);
    }

    Engine::RigidBody* body = nullptr;
    WildWeave::BonewickThrownOutCourtyardWindowReaction* fall = nullptr;
    Engine::SceneObject* floor = nullptr;
};

// The drop from 8 m at 6 m/s lasts about 0.8 s and ends at nearly 14 m/s, so one second is enough
// for the impact. The courtyard is unvisited at the start, which selects the line for a first
// visit.
TEST_F(WindowFallTest, ItShoutsThudsOnAHardFirstImpactOnTheGroundAndCommentsOnceStill) {
    floor->SetLayer(WildWeave::BonewickThrownOutCourtyardWindowReaction::ImpactLayer);
    Throw(true, Vector3(0.0f, 8.0f, 0.0f), Vector3(0.0f, -6.0f, 0.0f));
    EXPECT_EQ(ReactionTest::Spoken(), Said{"wheee"});
    EXPECT_TRUE(fall->isFalling());
    Seconds(1.0f);
    EXPECT_EQ(Emitted(), std::vector<std::string>{"thud"}) << "about 14 m/s onto the ground";
    EXPECT_TRUE(fall->hasPotentiallyLanded());
    // The skull is now 3.2 s into the fall and may have touched the ground many times, but the
    // first impact has used up the thud.
    Seconds(2.2f);
    EXPECT_EQ(Emitted(), std::vector<std::string>{"thud"}) << "later contacts of the fall are silent";
    Seconds(1.5f);
    EXPECT_EQ(ReactionTest::Spoken(), (Said{"wheee", "first visit"}));
    EXPECT_TRUE(startup->HasVisitedCourtyard);
    EXPECT_FALSE(fall->isFalling());
}

// The floor keeps layer 0, so the same hard impact makes no sound. The courtyard was visited
// before and the throw is not the first after a load, which together select "landed again".
TEST_F(WindowFallTest, AFirstHardImpactOnAnotherLayerIsSilentAndAVisitedCourtyardGetsTheLineOfItsThrow) {
    startup->HasVisitedCourtyard = true;
    Throw(false, Vector3(0.0f, 8.0f, 0.0f), Vector3(0.0f, -6.0f, 0.0f));
    Seconds(6.0f);
    EXPECT_TRUE(Emitted().empty()) << "layer 0";
    EXPECT_EQ(ReactionTest::Spoken(), (Said{"wheee", "landed again"}));
}

// Without gravity the skull would keep its 3 m/s, so the grab after 1 s is what makes it count as
// still. At 3.1 s, just past the 3 s wait, the line is there; visited and a first throw select
// "landed".
TEST_F(WindowFallTest, CaughtWhileFastItCommentsAtOnceAfterTheWaitAndRollingOnItStaysSilent) {
    startup->HasVisitedCourtyard = true;
    Engine::Physics::SetGravity(Vector3::zero());
    Throw(true, Vector3(0.0f, 5.0f, 0.0f), Vector3(3.0f, 0.0f, 0.0f));
    Seconds(1.0f);
    skullEntity.Add(Verrin::Entities::Components::Interaction::IsGrabbedComponent{});
    Seconds(2.1f);
    EXPECT_EQ(ReactionTest::Spoken(), (Said{"wheee", "landed"})) << "held counts as still";
    skullEntity.Remove<Verrin::Entities::Components::Interaction::IsGrabbedComponent>();
}

// The skull glides at 3 m/s, 5 m above the floor, and never comes to rest. The 8.2 s cover the 3 s
// wait and a little over 5 s more, after which the fall ends without a line but the visit is still
// recorded.
TEST_F(WindowFallTest, ASkullThatKeepsMovingGetsNoLandingLineYetTheCourtyardCountsAsVisited) {
    Engine::Physics::SetGravity(Vector3::zero());
    Throw(true, Vector3(0.0f, 5.0f, 0.0f), Vector3(3.0f, 0.0f, 0.0f));
    Seconds(3.0f + 5.2f);
    EXPECT_EQ(ReactionTest::Spoken(), Said{"wheee"});
    EXPECT_TRUE(startup->HasVisitedCourtyard);
    EXPECT_FALSE(fall->isFalling());
}

// Objects crossing the top of a wall.
class ThrownOverWallTest : public ReactionTest::SkullFixture {
protected:
    // Gravity is off so that the ball crosses at a steady 3 m, the middle of the trigger. The box
    // is turned by half, which makes -z the way out.
    void SetUp() override {
        SkullFixture::SetUp();
        Engine::Physics::SetGravity(Vector3::zero());
        over = Box("Over Wall", Vector3(0.0f, 3.0f, -12.0f), Vector3(40.0f, 2.0f, 0.6f));
        over->transform().SetRotation(Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        over->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        EntityOf(over).Add(WildWeave::OverCourtyardWallTriggerComponent{});
        ball = Ball("Ball", Vector3(0.0f, 3.0f, -5.0f));
        ballEntity = EntityOf(&ball->sceneObject());
        ball->sceneObject().AddComponent<WildWeave::ObjectThrownOverCourtyardWall>();
        Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::EntityThrownOverCourtyardWallEvent>(
            ballEntity, Handler::From(&OnThrown));
        // The counter is static and outlives a test, so it starts again from zero here.
        Count() = 0;
    }
    using Handler = Engine::Delegate<void(WildWeave::EntityThrownOverCourtyardWallEvent&, Entity, Entity)>;
    static int& Count() {
        static int count = 0;
        return count;
    }
    static void OnThrown(WildWeave::EntityThrownOverCourtyardWallEvent&, Entity, Entity) { ++Count(); }
    // Parks the ball away from the trigger first, so that every crossing is a new entry. At 8 m/s
    // for 0.4 s it then covers 3.2 m: outward from z = -10 to -13.2, inward from -14 to -10.8,
    // each time through the whole trigger.
    void Cross(Vector3 from, Vector3 velocity) {
        ball->SetPosition(Vector3(0.0f, 3.0f, -5.0f));
        Seconds(0.05f);
        ball->SetPosition(from);
        ball->SetVelocity(velocity);
        Seconds(0.4f);
    }
    // A grab of 0.05 s is enough: what counts for the detector is how long ago the object was let
    // go.
    void HoldAndLetGo() {
        ballEntity.Add(Verrin::Entities::Components::Interaction::IsGrabbedComponent{});
        Seconds(0.05f);
        ballEntity.Remove<Verrin::Entities::Components::Interaction::IsGrabbedComponent>();
    }

    Engine::SceneObject* over = nullptr;
    Engine::RigidBody* ball = nullptr;
    Entity ballEntity;
};

// Changes one condition at a time: never held, let go too long ago, and flying the wrong way each
// leave the count at 0, and the flight that meets them all raises it to 1.
TEST_F(ThrownOverWallTest, OnlyAnObjectLetGoWithinFiveSecondsAndFlyingOutwardRaisesTheEvent) {
    Cross(Vector3(0.0f, 3.0f, -10.0f), Vector3(0.0f, 0.0f, -8.0f));
    EXPECT_EQ(Count(), 0) << "never held (pushed out by magic)";
    HoldAndLetGo();
    // Six seconds is past the limit of five, so the outward flight that follows no longer counts
    // as thrown.
    Seconds(6.0f);
    Cross(Vector3(0.0f, 3.0f, -10.0f), Vector3(0.0f, 0.0f, -8.0f));
    EXPECT_EQ(Count(), 0) << "let go 6 s ago";
    HoldAndLetGo();
    Cross(Vector3(0.0f, 3.0f, -14.0f), Vector3(0.0f, 0.0f, 8.0f));
    EXPECT_EQ(Count(), 0) << "thrown back in";
    HoldAndLetGo();
    Cross(Vector3(0.0f, 3.0f, -10.0f), Vector3(0.0f, 0.0f, -8.0f));
    EXPECT_EQ(Count(), 1) << "thrown out";
    // The release is recent, but the ball is grabbed again before it crosses. The count must stay
    // at 1, since a held object is carried over the wall and not thrown.
    HoldAndLetGo();
    ballEntity.Add(Verrin::Entities::Components::Interaction::IsGrabbedComponent{});
    Cross(Vector3(0.0f, 3.0f, -10.0f), Vector3(0.0f, 0.0f, -8.0f));
    EXPECT_EQ(Count(), 1) << "still held";
}

} // namespace

} // namespace CourtyardArrivalReactionsTests
