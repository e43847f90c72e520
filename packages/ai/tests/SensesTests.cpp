// Vision, hearing and the sound propagation to listeners, on entity objects in a physics scene.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NativeContainer.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Time.h"
#include "packages/ai/senses/EntityHeardSoundEvent.h"
#include "packages/ai/senses/EntitySoundListenerComponent.h"
#include "packages/ai/senses/EntitySoundListening.h"
#include "packages/ai/senses/Hearing.h"
#include "packages/ai/senses/Vision.h"
#include "packages/ai/senses/VisionExtensions.h"
#include "packages/entities/Entities.h"
#include "packages/entities/components/PointOfInterestComponent.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace SensesTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::AI::EntityEmittedSoundEvent;
using Verrin::AI::EntityHeardSoundEvent;
using Verrin::AI::SensorySystem::Hearing::Hearing;
using Verrin::AI::SensorySystem::Vision::Vision;
using Verrin::AI::SensorySystem::Vision::VisionExtensions;
using Verrin::Entities::Entity;
using Verrin::Entities::PointOfInterestComponent;

namespace {

// One delivery of a heard sound. The event is held by value because the handler only gets a
// reference to it.
struct HeardRecord {
    EntityHeardSoundEvent Event;
    Entity Target;
    Entity Source;
};

// Common stage for the sense tests: the agent stands at the origin with its eye 1.5 above it, and
// the user stands 5 ahead on the z axis. The user has no collider and no parts until a test adds
// them with Part, and the senses learn who the user is through the shared users object.
class SensesTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::AI::EntitySoundListening::OnInitialize();
        user = Body("User", {0, 0, 5});
        user.Add(Verrin::Entities::Components::UserComponent{});
        users = std::make_shared<Verrin::Entities::UserEntities>();
        users->User = user;
        agent = Node("Agent", Vector3::zero());
        eye = Node("Eye", {0, 1.5f, 0}, agent);
    }

    // An entity object at `position`; `parent` makes it a child entity.
    static Entity Body(const std::string& name, Vector3 position, float radius = 0.0f, Entity parent = Entity::Null) {
        SceneObject* o = Node(name, position);
        // A radius of 0 adds no collider, so such a body has a position but offers a sight ray
        // nothing to hit.
        if (radius > 0.0f) o->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
        const Entity entity = EntityOf(o);
        if (!parent.IsNull()) entity.MakeChildOf(parent);
        // Moves the new position into the physics scene at once, so a query made before the next
        // physics step already finds the body there.
        Engine::Physics::SyncTransforms();
        return entity;
    }
    // Parts are children of the user with a small collider of their own, so sight can hit one part
    // while another is hidden.
    Entity Part(const std::string& name, Vector3 position, float interest) {
        const Entity part = Body(name, position, 0.1f, user);
        part.Add(PointOfInterestComponent{interest});
        return part;
    }
    // Each call adds another Vision to the agent, so a test that loops must destroy the old one
    // first.
    Vision* MakeVision() {
        auto* vision = agent->AddComponent<Vision>();
        vision->_centerEyeTransform = Engine::Handle<Engine::Transform>(&eye->transform());
        // All bits set: every layer takes part in the sight ray until a test narrows the mask.
        vision->_sightLayer = ~0;
        vision->_userEntity = users;
        return vision;
    }
    static SceneObject* Wall(Vector3 position) {
        SceneObject* wall = Box("Wall", position, {2, 2, 0.1f});
        Engine::Physics::SyncTransforms();
        return wall;
    }
    // A point at `degrees` to the right of the eye's forward axis, `distance` away, `height` above it.
    Vector3 Around(float degrees, float distance, float height = 0.0f) const {
        // Sine goes to x and cosine to z because 0 degrees is straight ahead on z and 90 degrees
        // is to the right on x. The distance is horizontal only: with distance 3 and height 5 the
        // point is really about 5.83 away.
        const float r = degrees * Engine::Mathf::Deg2Rad;
        return eye->transform().position() + Vector3(std::sin(r) * distance, height, std::cos(r) * distance);
    }

    Entity user;
    std::shared_ptr<Verrin::Entities::UserEntities> users;
    SceneObject* agent = nullptr;
    SceneObject* eye = nullptr;
};

TEST_F(SensesTest, VisionPrefersTheMostInterestingVisiblePart) {
    const struct {
        const char* name;
        float headInterest, handInterest;
        bool wallBeforeHead;
        const char* seen; // nullptr: nothing
    } cases[] = {
        {"both visible: the head", 2, 1, false, "Head"},
        {"head behind a wall: the hand", 2, 1, true, "Hand"},
        {"no interest: nothing, though visible", 0, 0, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity head = Part("Head", {0, 1.6f, 5}, c.headInterest);
        const Entity hand = Part("Hand", {0.8f, 1.2f, 5}, c.handInterest);
        // The small wall hides only the head. At z = 3 the ray from the eye to the head passes x =
        // 0, y = 1.56 and meets the wall, while the ray to the hand passes x = 0.48, y = 1.32,
        // beside and below it.
        SceneObject* wall = c.wallBeforeHead ? Box("Wall", {0, 1.6f, 3}, {0.4f, 0.4f, 0.1f}) : nullptr;
        Engine::Physics::SyncTransforms();
        Vision* vision = MakeVision();
        vision->UpdateSense();
        const Entity expected = c.seen == nullptr ? Entity::Null : (std::string(c.seen) == "Head" ? head : hand);
        EXPECT_EQ(vision->GetFirstObjectSeen(), expected);
        EXPECT_NE(vision->GetFirstObjectSeen(), user) << "the body itself is never seen";
        head.Destroy();
        hand.Destroy();
        // The Vision goes with its case, so nothing it saw can carry over and the next MakeVision
        // does not leave two on the agent.
        Engine::Object::DestroyImmediate(vision);
        if (wall != nullptr) Engine::Object::DestroyImmediate(wall);
        Engine::Physics::SyncTransforms();
    }
}

// The default field is 200° wide: half-angle 100°.
TEST_F(SensesTest, TheFieldOfViewIsHorizontalForSightAndFullForPoints) {
    // Sight compares the angle on the ground plane, points the full angle in space. For 101
    // degrees, distance 3 and height 5, the cosine is -0.191 * 3 / 5.83 = -0.098, or 95.6 degrees:
    // inside the half-angle of 100 for a point, yet still 101 and unseen for sight. The last row
    // shows that the point check ignores distance.
    const struct {
        float degrees, height, distance;
        bool seen, pointWithin;
    } cases[] = {
        {99, 0, 3, true, true},
        {101, 0, 3, false, false},
        {99, 5, 3, true, true},
        {101, 5, 3, false, true}, // raised, the full angle closes to 95.6°
        {30, 0, 31, false, true},  // beyond MaxDistance
    };
    Vision* vision = MakeVision();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + "° up " + std::to_string(c.height));
        // The table lists height before distance, but Around takes distance before height, so the
        // arguments are swapped here on purpose.
        const Entity target = Body("Target", Around(c.degrees, c.distance, c.height), 0.1f);
        EXPECT_EQ(VisionExtensions::CanSeeEntity(*vision, target), c.seen ? target : Entity::Null);
        EXPECT_EQ(VisionExtensions::IsPointIWithinFOV(*vision, target.GetCenterOfMass()), c.pointWithin);
        target.Destroy();
        // Takes the destroyed target's collider out of the physics scene before the next case
        // casts its ray.
        Engine::Physics::SyncTransforms();
    }
}

TEST_F(SensesTest, TheSightRayGoesOnlyThroughTheSightLayer) {
    const Entity head = Part("Head", {0, 1.6f, 5}, 2);
    SceneObject* wall = Box("Wall", {0, 1.6f, 3}, {2, 2, 0.1f});
    // MakeVision sets every layer bit, so the wall on layer 4 blocks the first check. Clearing bit
    // 4 lets the same ray pass through to the head.
    wall->SetLayer(4);
    Engine::Physics::SyncTransforms();
    Vision* vision = MakeVision();
    EXPECT_FALSE(VisionExtensions::HasDirectLineOfSightOf(*vision, head));
    vision->_sightLayer = ~(1 << 4);
    EXPECT_TRUE(VisionExtensions::HasDirectLineOfSightOf(*vision, head));
    vision->UpdateSense();
    EXPECT_EQ(vision->GetFirstObjectSeen(), head);

    // The mask given here decides, not the sight layer of the vision, which now leaves out layer
    // 4. The ray straight ahead at height 1.5 therefore reports the wall alone.
    std::vector<Engine::Collider*> buffer(8);
    EXPECT_EQ(VisionExtensions::PopulateObjectSeenBuffer(*vision, eye->transform().position(), Vector3::forward(), buffer,
                                                         1 << 4),
              1);
}

TEST_F(SensesTest, AVisionWithoutEyesFailsAtItsFirstUpdate) {
    auto* vision = agent->AddComponent<Vision>();
    // The user and a visible part are supplied, so the eye transform is the one thing left unset
    // and the exception can be put down to it.
    vision->_userEntity = users;
    Part("Head", {0, 1.6f, 5}, 2);
    EXPECT_THROW(vision->UpdateSense(), Engine::NullReferenceException);
}

// Sends heard-sound events straight to the agent's entity, without the propagation step. The
// distance in the event is thus a free number and need not match where the source stands.
class HearingTest : public SensesTest {
protected:
    void SetUp() override {
        SensesTest::SetUp();
        agentEntity = EntityOf(agent);
        hearing = agent->AddComponent<Hearing>();
        hearing->_userEntity = users;
    }
    void Hear(Entity source, float distance, float range = 10.0f, float loudness = 1.0f) {
        // Hear takes range before loudness while the event takes loudness before range. Both are
        // floats, so a mix-up would compile without complaint.
        agentEntity.Event(EntityHeardSoundEvent(distance, loudness, range, Vector3::forward(), Vector3::zero(), 0.0f))
            .From(source)
            .Invoke();
    }
    // Clears the memory by replacing the component. The hearing pointer then names a new object
    // with default settings, so a multiplier or enabled flag set earlier has to be set again
    // afterwards.
    void Forget() {
        Engine::Object::DestroyImmediate(hearing);
        hearing = agent->AddComponent<Hearing>();
        hearing->_userEntity = users;
    }
    Entity agentEntity;
    Hearing* hearing = nullptr;
};

TEST_F(HearingTest, ASoundIsHeardAboveAQuarterOfItsLoudness) {
    // Loudness falls off linearly over the range: at 7.4 of 10, 1 - 0.74 = 0.26 is above the
    // threshold of 0.25, and at 7.6 the remaining 0.24 is not. A multiplier of 2 lifts 0.24 to
    // 0.48, but it does not help at 15 of 10, beyond the range.
    const struct {
        const char* name;
        float distanceShare, range, multiplier;
        bool heard;
    } cases[] = {
        {"0.74 of the range: 0.26", 0.74f, 10, 1, true},
        {"0.76 of the range: 0.24", 0.76f, 10, 1, false},
        {"0.76 with a keen ear", 0.76f, 10, 2, true},
        {"beyond the range", 1.5f, 10, 2, false},
        {"a range of 0 does not attenuate", 3.0f, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A sound remembered from the previous case would block this one, and the multiplier must
        // be set after the replacement to reach the new component.
        Forget();
        hearing->_hearingMultiplier = c.multiplier;
        // With a range of 0 the share is used as the distance itself, since multiplying by 0 would
        // put the sound at the ear and prove nothing.
        Hear(user, c.distanceShare * (c.range == 0 ? 1.0f : c.range), c.range);
        EXPECT_EQ(hearing->GetFirstObjectHeard(), c.heard ? user : Entity::Null);
    }
}

TEST_F(HearingTest, OnlyPlayerCausedSoundsCountAndPointToTheBodysMostInterestingPart) {
    const Entity stranger = Body("Rock", {1, 0, 1});
    // Distance 0 gives full loudness, so only the missing link to a player can be the reason for
    // the refusal.
    Hear(stranger, 0);
    EXPECT_TRUE(hearing->GetFirstObjectHeard().IsNull()) << "nobody's sound";

    const Entity coop = Body("Ghost", {2, 0, 2});
    coop.Add(Verrin::Entities::Components::IsCoopUserComponent{});
    Hear(coop, 0);
    // The co-op user has no parts of interest, so the entity itself is the answer.
    EXPECT_EQ(hearing->GetFirstObjectHeard(), coop);

    // Without this the co-op user would still be remembered from the last sound, and the next
    // check would pass whatever the ball did.
    Forget();
    const Entity ghostsBall = Body("GhostsBall", {1, 0, 2});
    ghostsBall.Add(Verrin::Entities::Components::SpawnedByComponent{coop});
    Hear(ghostsBall, 0);
    EXPECT_EQ(hearing->GetFirstObjectHeard(), coop) << "a co-op player's throw is the co-op player's";

    Forget();
    // The parts are added only now, so the answer for the user changes from the body to its head,
    // whose interest of 2 beats the hand's 1.
    const Entity head = Part("Head", {0, 1.6f, 5}, 2);
    Part("Hand", {0.5f, 1.2f, 5}, 1);
    const Entity ball = Body("Ball", {0, 0, 3});
    ball.Add(Verrin::Entities::Components::SpawnedByComponent{user});
    Hear(ball, 2);
    EXPECT_EQ(hearing->GetFirstObjectHeard(), head) << "a thrown ball is the thrower's";
}

TEST_F(HearingTest, ARememberedSoundBlocksOthersUntilItIsForgotten) {
    const Entity coop = Body("Ghost", {2, 0, 2});
    coop.Add(Verrin::Entities::Components::IsCoopUserComponent{});
    Hear(user, 0);
    ASSERT_EQ(hearing->GetFirstObjectHeard(), user);
    Hear(coop, 0);
    EXPECT_EQ(hearing->GetFirstObjectHeard(), user) << "ignored while remembering";

    // Physics steps of 0.02 s; the memory lasts 5 s.
    Steps(240);
    // 240 steps of 0.02 s make 4.8 s, just short of the 5 s of memory. The 20 steps that follow
    // bring it to 5.2 s, just past it.
    hearing->UpdateSense();
    EXPECT_EQ(hearing->GetFirstObjectHeard(), user) << "4.8 s";
    Steps(20);
    hearing->UpdateSense();
    EXPECT_TRUE(hearing->GetFirstObjectHeard().IsNull()) << "5.2 s";
    // The same sound that was ignored above is accepted now, so it was the memory that blocked it
    // and not its source.
    Hear(coop, 0);
    EXPECT_EQ(hearing->GetFirstObjectHeard(), coop);

    hearing->SetEnabled(false);
    Forget();
    // Forget has put in a fresh, enabled component, so it must be switched off itself. Its memory
    // is empty, which rules out blocking as the cause of the silence.
    hearing->SetEnabled(false);
    Hear(user, 0);
    EXPECT_TRUE(hearing->GetFirstObjectHeard().IsNull()) << "a disabled hearing hears nothing";
}

// Records every heard-sound event, whichever entity it is sent to, so a test can emit a sound and
// then look up who received it and with what values.
class PropagationTest : public SensesTest {
protected:
    void SetUp() override {
        SensesTest::SetUp();
        // The delegate is kept in a member because TearDown needs the same one again to
        // unsubscribe.
        recorder = EntityHeardHandler::FromLambda(this, [this](EntityHeardSoundEvent& e, Entity target, Entity source) {
            heard.push_back({e, target, source});
        });
        Verrin::Entities::Events::EntityEvents::SubscribeTo<EntityHeardSoundEvent>(recorder, 0);
    }
    void TearDown() override {
        // Must come before the fixture goes away: the lambda holds this, and a later event would
        // write into a destroyed list.
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<EntityHeardSoundEvent>(recorder);
        SensesTest::TearDown();
    }
    static Entity Listener(const std::string& name, Vector3 position) {
        const Entity listener = Body(name, position, 0.3f);
        listener.Add(Verrin::AI::EntitySoundListenerComponent{});
        return listener;
    }
    // Gives the first record for the listener, or null if it heard nothing. The pointer leads into
    // the vector, so it is good only until another sound is recorded.
    const HeardRecord* HeardBy(Entity listener) const {
        for (const HeardRecord& record : heard)
            if (record.Target == listener) return &record;
        return nullptr;
    }

    using EntityHeardHandler = Engine::Delegate<void(EntityHeardSoundEvent&, Entity, Entity)>;
    EntityHeardHandler recorder;
    std::vector<HeardRecord> heard;
};

TEST_F(PropagationTest, ASoundReachesTheListenersInItsRangeByDistance) {
    const Entity sound = Body("Bang", {0, 0, 0});
    const Entity nearBehindWall = Listener("Near", {0, 0, 2});
    Wall({0, 0, 1});
    const Entity far = Listener("Far", {-5, 0, 0});
    const Entity atTheRim = Listener("Rim", {0, 10, 0});
    // Even the near side of its 0.3 collider lies at 10.2, outside the range of 10, while Rim at
    // exactly 10 is included.
    const Entity beyond = Listener("Beyond", {10.5f, 0, 0});
    const Entity muted = Listener("Muted", {1, 0, 0});
    // Muted is the closest listener of all, so distance cannot explain its silence.
    muted.SetEnabled<Verrin::AI::EntitySoundListenerComponent>(false);
    // The count is taken just before the sound and compared afterwards, so lists that were already
    // alive do not disturb the check.
    const int64_t liveLists = Engine::NativeContainers::LiveCount(Engine::Allocator::TempJob);

    sound.Event(EntityEmittedSoundEvent(0.8f, 10.0f, 0.5f, Vector3::up())).From(sound).Invoke();

    EXPECT_EQ(heard.size(), 3u);
    const struct {
        const char* name;
        Entity listener;
        float distance;
        Vector3 direction;
    } cases[] = {
        {"behind a wall", nearBehindWall, 2, Vector3::forward()},
        {"far", far, 5, Vector3::left()},
        {"exactly at the range", atTheRim, 10, Vector3::up()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HeardRecord* record = HeardBy(c.listener);
        ASSERT_NE(record, nullptr);
        // Distance and direction are worked out from positions and get a tolerance. Loudness,
        // range, sound direction and directionality are handed through unchanged and must match
        // exactly.
        EXPECT_NEAR(record->Event.Distance, c.distance, 1e-4f);
        EXPECT_NEAR((record->Event.SoundToListenerDirection - c.direction).magnitude(), 0.0f, 1e-4f);
        EXPECT_EQ(record->Event.Loudness, 0.8f);
        EXPECT_EQ(record->Event.Range, 10.0f);
        EXPECT_EQ(record->Event.SoundDirection, Vector3::up());
        EXPECT_EQ(record->Event.Directionality, 0.5f);
        EXPECT_EQ(record->Source, sound);
    }
    EXPECT_EQ(HeardBy(beyond), nullptr);
    EXPECT_EQ(HeardBy(muted), nullptr) << "its listener mark is off";
    EXPECT_EQ(Engine::NativeContainers::LiveCount(Engine::Allocator::TempJob), liveLists) << "both lists freed";
}

TEST_F(PropagationTest, NoCentreOfMassOrNoListenerMeansNoHeardSound) {
    // An empty entity has no centre of mass, so its sound has no place to spread from. The second
    // sound has a place, but no listener exists yet.
    const Entity silent = Entity::CreateEmpty();
    silent.Event(EntityEmittedSoundEvent(1, 10)).From(silent).Invoke();
    const Entity sound = Body("Bang", {0, 0, 0});
    sound.Event(EntityEmittedSoundEvent(1, 10)).From(sound).Invoke();
    EXPECT_TRUE(heard.empty());

    const Entity onTheSpot = Listener("OnTheSpot", {0, 0, 0});
    // At 0.5 with a collider of 0.3 it comes no closer than 0.2 to the sound, so a range of 0 does
    // not reach it.
    Listener("Aside", {0.5f, 0, 0});
    sound.Event(EntityEmittedSoundEvent(1, 0)).From(sound).Invoke();
    ASSERT_EQ(heard.size(), 1u) << "a range of 0 reaches only the spot itself";
    EXPECT_EQ(heard[0].Target, onTheSpot);
    // Sound and listener share one point, so there is no direction to normalize and the zero
    // vector is reported.
    EXPECT_EQ(heard[0].Event.SoundToListenerDirection, Vector3::zero());
}

// The heard sound reaches a hearing on the listener: a player's step is remembered by the agent.
TEST_F(PropagationTest, AHearingOnAListenerRemembersThePlayer) {
    const Entity agentEntity = EntityOf(agent);
    agentEntity.Add(Verrin::AI::EntitySoundListenerComponent{});
    auto* hearing = agent->AddComponent<Hearing>();
    hearing->_userEntity = users;
    // The user is 5 from the agent with a range of 10, which leaves half the loudness, well above
    // the quarter needed to be heard.
    user.Event(EntityEmittedSoundEvent(1, 10)).From(user).Invoke();
    EXPECT_EQ(hearing->GetFirstObjectHeard(), user);
}

} // namespace
} // namespace SensesTests
