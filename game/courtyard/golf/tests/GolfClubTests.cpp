// The club and the ball: the club's hit assist (what it launches, how hard and high, the pause in its
// collisions, mirroring for the other hand), its shaft shortening against the floor and its layers, and
// the ball's rolling sound and braking.
#include <gtest/gtest.h>


#include "game/courtyard/golf/AngleOnHit.h"
#include "game/courtyard/golf/GolfBall.h"
#include "game/courtyard/golf/ShrinkClub.h"
#include "game/courtyard/golf/tests/GolfFixture.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace GolfTests {
namespace {

using InteractionTests::TestGrabHandler;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using WildWeave::AngleOnHit;
using WildWeave::GolfLayers::Ball;
using WildWeave::GolfLayers::Cup;

// Grip at the root, the shaft (local z along it) and head 0.8 m below, the rays from the grip to just
// under the head.
constexpr float ShaftLength = 0.8f;
constexpr float HeadDrop = 0.82f;
constexpr float RayLength = 0.85f;

// Builds a whole club from plain objects for each test. The real AngleOnHit and ShrinkClub run on
// it, and the tests either swing it with a hand or set its pose directly.
class ClubTest : public GolfTest {
protected:
    // The club stays inactive while its parts and fields are put in place, so that the components
    // are first enabled with everything assigned. SetActive(true) therefore has to remain after
    // the last field.
    void MakeClub(Vector3 at) {
        club = SceneObject::Create("Club");
        club->SetActive(false);
        club->transform().SetPosition(at);
        club->SetLayer(Ball);
        body = club->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        body->SetMass(0.4f);
        grabbable = club->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        club->AddComponent<Verrin::Entities::EntityBehavior>();
        shaft = Child("Shaft", {0, 0, 0});
        // A quarter turn about x points the shaft's local z down the club, so that scaling z
        // changes its length and nothing else.
        shaft->transform().SetLocalRotation(Engine::Quaternion::Euler({90, 0, 0}));
        auto* shaftBox = shaft->AddComponent<Engine::BoxCollider>();
        // With the centre at half the length the box runs from z = 0 at the grip to z = 0.8.
        // Scaling z then pulls up the lower end while the grip end stays: at a scale of 0.9 the
        // shaft ends at 0.72.
        shaftBox->SetCenter({0, 0, ShaftLength * 0.5f});
        shaftBox->SetSize({0.02f, 0.02f, ShaftLength});
        head = Child("Head", {0, -HeadDrop, 0});
        head->AddComponent<Engine::BoxCollider>()->SetSize({0.1f, 0.04f, 0.06f});
        SceneObject* trigger = Child("Trigger", {0, -HeadDrop, 0});
        // Child() has just put it on Ball. Another layer lets a test see that taking and dropping
        // the club leaves this object alone.
        trigger->SetLayer(0);
        auto* sphere = trigger->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(0.05f);
        sphere->SetIsTrigger(true);
        hit = club->AddComponent<AngleOnHit>();
        hit->_maxForce = 4.0f;
        hit->_forceRangeCurve = Verrin::Common::CurvedRange(0.0f, 2.0f);
        hit->_angleRangeCurve = Verrin::Common::CurvedRange(0.0f, 0.4f);
        hit->_groundHitAudio = collection;
        shrink = club->AddComponent<WildWeave::ShrinkClub>();
        // One bit for each layer. The club's solid parts are on Ball when dropped and on Cup when
        // held; without both bits the ray, which starts at the grip and runs along the shaft,
        // could meet the club itself instead of the floor.
        shrink->_ignoreRaycastCollisionLayers = (1 << Ball) | (1 << Cup);
        shrink->_raycastBegin = &Child("Raycast Begin", {0, 0, 0})->transform();
        shrink->_raycastEnd = &Child("Raycast End", {0, -RayLength, 0})->transform();
        shrink->_shaftEnd = &Child("Shaft End", {0, -ShaftLength, 0})->transform();
        shrink->_shaft = shaft;
        shrink->_head = head;
        club->SetActive(true);
        entity = EntityOf(*club);
    }
    SceneObject* Child(const char* name, Vector3 local) {
        SceneObject* child = SceneObject::Create(name, &club->transform());
        child->transform().SetLocalPosition(local);
        child->SetLayer(Ball);
        return child;
    }
    TestGrabHandler* Hand(Vector3 at, bool mirrored = false) {
        SceneObject* object = SceneObject::Create(mirrored ? "Left Hand" : "Right Hand");
        object->transform().SetPosition(at);
        auto* hand = object->AddComponent<TestGrabHandler>();
        hand->mirrored = mirrored;
        return hand;
    }
    // Moves the hand by `step` each physics step for `steps` steps.
    static void Swing(TestGrabHandler* hand, Vector3 step, int steps) {
        // The hand's speed is `step` divided by the fixed time step. Stepping after each small
        // move lets the held club follow and touch things on the way, which a single jump could
        // skip.
        for (int i = 0; i < steps; ++i) {
            hand->transform().SetPosition(hand->transform().position() + step);
            Steps(1);
        }
    }
    // Counts by target, since a log entry for some other object must not pass for a hit on this
    // one.
    static int CountUsed(Entity target) {
        int count = 0;
        for (const Used& used : UsedLog()) count += used.target == target ? 1 : 0;
        return count;
    }

    // Set by MakeClub and overwritten by its next call, so a test that needs a second club
    // destroys the first one beforehand.
    SceneObject* club = nullptr;
    SceneObject* shaft = nullptr;
    SceneObject* head = nullptr;
    Engine::RigidBody* body = nullptr;
    Verrin::Interaction::Interactables::Grabbable* grabbable = nullptr;
    AngleOnHit* hit = nullptr;
    WildWeave::ShrinkClub* shrink = nullptr;
    Entity entity;
};

// Calls Launch directly, so neither a swing nor a contact takes part and the expected vectors can
// be worked out by hand.
TEST_F(ClubTest, TheLaunchReadsTheCurvesAtTheClubsShareOfFullStrength) {
    MakeClub({0, 1, 0});
    // Replaces MakeClub's 4 so that the speeds below give simple shares: 25 / 50 = 0.5, while 60 /
    // 50 = 1.2 has to be cut to 1.
    hit->_maxForce = 50.0f;
    const Vector3 normal(0, 0, -1);
    // 25 m/s of 50 reads both curves at 0.5: strength 1, lift 0.2.
    EXPECT_EQ(hit->Launch(25.0f, normal, false), Vector3(0, 25 * 0.2f, 25));
    // 60 m/s reads them at 1 (strength 2, lift 0.4), not beyond.
    EXPECT_EQ(hit->Launch(60.0f, normal, false), Vector3(0, 60 * 0.4f * 2, 120));
    // The launch follows the contact's horizontal direction; its own height never counts.
    const Vector3 sloped = hit->Launch(25.0f, Vector3(-0.6f, 0.5f, -0.8f).normalized(), false);
    EXPECT_GT(sloped.x, 0.0f);
    // The same 5 as for the level contact, 25 * 0.2 * strength 1, although this normal has a
    // height of its own.
    EXPECT_NEAR(sloped.y, 5.0f, 1e-4f);
}

// With the grip at 0.845 the head's box covers heights 0.005 to 0.045, and the ball's middle is at
// 0.021. The ray reaches 5 mm into the floor, so shortening lifts the head by about 0.005 / 0.85 *
// 0.8 = 0.0047 m, which still leaves the face across the ball's middle.
TEST_F(ClubTest, AHeldClubSwungIntoABallLaunchesItAndPassesThroughEverythingForHalfASecond) {
    // The head's face spans the ball's middle.
    MakeClub({0, 0.845f, -0.3f});
    Engine::RigidBody* ball = MakeBall({0, BallRadius, 0});
    const Entity ballEntity = EntityOf(ball->sceneObject());
    TestGrabHandler* hand = Hand({0, 0.845f, -0.3f});
    ASSERT_TRUE(hand->Grab(*grabbable));
    // Gives the grab a few steps to settle before the hand starts moving.
    Steps(5);
    // Along +z at 2 m/s until the head meets the ball.
    for (int i = 0; i < 20 && CountUsed(ballEntity) == 0; ++i) Swing(hand, {0, 0, 0.04f}, 1);
    // The head's front face starts at z = -0.27 and the ball's near side is at -0.021, a gap of a
    // little over six moves of 0.04 m. The limit of 20 moves leaves room for lag and turns a miss
    // into a failed assertion instead of an endless loop.
    ASSERT_EQ(CountUsed(ballEntity), 1) << "the hit raised ObjectUsedEvent on the ball";
    EXPECT_EQ(UsedLog().back().source, entity);
    EXPECT_FALSE(body->detectCollisions());
    EXPECT_TRUE(hit->HitBall());
    // The launch lands with the next step.
    hand->transform().SetPosition(hand->transform().position() - Vector3(0, 0, 0.3f));
    Steps(1);
    EXPECT_GT(ball->velocity().z, 0.5f) << "sent on along the swing";
    EXPECT_GT(ball->velocity().y, 0.0f) << "with some lift";
    // The contact need not be exactly head-on, so some sideways drift is accepted, up to a fifth
    // of the forward speed.
    EXPECT_LT(std::abs(ball->velocity().x), 0.2f * ball->velocity().z);
    // The two waits lie on either side of the 0.5 s pause: one step and 0.4 s after the hit it
    // still lasts, and 0.15 s later more than 0.55 s have gone by.
    For(0.4f);
    EXPECT_FALSE(body->detectCollisions());
    For(0.15f);
    EXPECT_TRUE(body->detectCollisions()) << "back after 0.5 s";
}

TEST_F(ClubTest, AClubLyingStillOrComingDownFromAboveLaunchesNothing) {
    // Not held: a ball rolled into its head just bounces.
    MakeClub({0, 0.86f, -0.3f});
    // Kinematic, the club keeps its place when the ball runs into it, so the head truly lies
    // still.
    body->SetIsKinematic(true);
    Engine::RigidBody* ball = MakeBall({0, BallRadius, 0});
    ball->SetVelocity({0, 0, -2});
    // The ball has 0.249 m to go at 2 m/s, about 0.13 s, so the contact falls well inside this
    // wait.
    For(0.5f);
    EXPECT_TRUE(UsedLog().empty());
    EXPECT_TRUE(body->detectCollisions());
    // The second half builds its club and ball around the same spot, where the old ones would get
    // in the way. The log is not cleared, so the last check on it covers both halves.
    Engine::Object::DestroyImmediate(club);
    Engine::Object::DestroyImmediate(&ball->sceneObject());

    // Held and brought down onto the ball: the contact comes from above.
    MakeClub({0, 0.95f, 0});
    ball = MakeBall({0, BallRadius, 0});
    // A kinematic ball cannot be squeezed out sideways, which would turn the contact from above
    // into one from the side.
    ball->SetIsKinematic(true);
    TestGrabHandler* hand = Hand({0, 0.95f, 0});
    ASSERT_TRUE(hand->Grab(*grabbable));
    Steps(3);
    // The head's underside starts at 0.95 - 0.84 = 0.11 and the ball's top is at 0.042. Moves of
    // 0.03 m close that gap in the third of the five.
    Swing(hand, {0, -0.03f, 0}, 5);
    EXPECT_TRUE(UsedLog().empty());
    EXPECT_TRUE(body->detectCollisions());
}

// The side of the last grab has to be remembered from one grab to the next, because the club flips
// only when the new hand's side differs from it. Both hands stand at the grip, so their side is
// all that tells them apart.
TEST_F(ClubTest, TheOtherHandMirrorsTheClubOnceAndTheFirstHandMirrorsItBack) {
    MakeClub({0, 1, 0});
    TestGrabHandler* right = Hand({0, 1, 0});
    TestGrabHandler* left = Hand({0, 1, 0}, true);
    ASSERT_TRUE(right->Grab(*grabbable));
    EXPECT_FALSE(hit->IsMirrored());
    EXPECT_FLOAT_EQ(club->transform().localScale().x, 1.0f);
    right->Release();
    ASSERT_TRUE(left->Grab(*grabbable));
    EXPECT_TRUE(hit->IsMirrored());
    EXPECT_FLOAT_EQ(club->transform().localScale().x, -1.0f);
    left->Release();
    // A club that flipped at every grab by a mirrored hand would be back at +1 after this one.
    ASSERT_TRUE(left->Grab(*grabbable));
    EXPECT_FLOAT_EQ(club->transform().localScale().x, -1.0f) << "the same hand again flips nothing";
    left->Release();
    ASSERT_TRUE(right->Grab(*grabbable));
    EXPECT_FALSE(hit->IsMirrored());
    EXPECT_FLOAT_EQ(club->transform().localScale().x, 1.0f);
}

// No hand is used: adding and removing IsGrabbedComponent on the entity raises the events
// ShrinkClub listens to, and the test sets the height itself. The kinematic body keeps the club
// where it is put.
TEST_F(ClubTest, AHeldClubShortensAgainstTheFloorAndIsWholeAgainOnceLifted) {
    MakeClub({0, 2, 0});
    body->SetIsKinematic(true);
    entity.Add(IsGrabbedComponent{});
    // No step has run since the component was added, so the layers must change in the event
    // handler and not in FixedUpdate.
    EXPECT_EQ(club->layer(), Cup);
    EXPECT_EQ(head->layer(), Cup);
    EXPECT_EQ(SceneObject::Find("Trigger")->layer(), 0) << "the trigger keeps its layer";
    // Sets the body and the transform alike, so that the physics pose and the ray's end points,
    // which are children of the club, agree in the step that follows.
    auto holdAt = [this](float height) {
        body->SetPosition({0, height, 0});
        club->transform().SetPosition({0, height, 0});
        Steps(1);
    };
    float lastScale = 1.0f;
    // The heights go down, so each shaft must come out shorter than the last. At 0.75 the share is
    // 0.1 / 0.85 = 0.118, giving a z scale of 0.882 and a head at -0.726; at 0.55 it is 0.353,
    // giving 0.647 and -0.538.
    for (const float height : {0.75f, 0.65f, 0.55f}) {
        SCOPED_TRACE(height);
        holdAt(height);
        // The ray runs from the grip down to height - 0.85 and the floor's top is at 0, so the
        // part below the floor is 0.85 - height.
        const float share = (RayLength - height) / RayLength;
        EXPECT_NEAR(shaft->transform().localScale().z, 1.0f - share, 1e-4f);
        EXPECT_FLOAT_EQ(shaft->transform().localScale().x, 1.0f);
        EXPECT_NEAR(head->transform().localPosition().y, -HeadDrop + share * ShaftLength, 1e-4f);
        EXPECT_LT(shaft->transform().localScale().z, lastScale) << "deeper, shorter";
        lastScale = shaft->transform().localScale().z;
    }
    // The ray now ends at 0.65, clear of the floor, which is the case that puts scale and head
    // back.
    holdAt(1.5f);
    EXPECT_FLOAT_EQ(shaft->transform().localScale().z, 1.0f);
    EXPECT_FLOAT_EQ(head->transform().localPosition().y, -HeadDrop);

    // Dropped short, it stays short and goes back on the balls' layer.
    holdAt(0.6f);
    // Released at 0.6, with the z scale at about 0.71. The step at 1.5 would restore a held club,
    // so a scale still below 1 shows that measuring stopped with the release.
    entity.Remove<IsGrabbedComponent>();
    holdAt(1.5f);
    EXPECT_LT(shaft->transform().localScale().z, 1.0f);
    EXPECT_EQ(club->layer(), Ball);
    EXPECT_EQ(head->layer(), Ball);
    EXPECT_EQ(SceneObject::Find("Trigger")->layer(), 0);
}

// Puts a real GolfBall on the fixture's plain ball and lets it come to rest on the floor, so that
// each test starts from ground contact.
class BallTest : public GolfTest {
protected:
    void SetUp() override {
        GolfTest::SetUp();
        ball = MakeBall({0, BallRadius, 0});
        // MakeBall returns the ball active. It is switched off again so that GolfBall is not
        // enabled before its sound and slowdown are set.
        ball->sceneObject().SetActive(false);
        grabbable = ball->sceneObject().AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        golf = ball->sceneObject().AddComponent<WildWeave::GolfBall>();
        golf->_rollingAudio = asset;
        golf->_slowdownForce = 0.5f;
        ball->sceneObject().SetActive(true);
        Steps(3);
    }
    void Roll(float speed) {
        ball->SetVelocity({speed, 0, 0});
        // The spin of rolling without slipping: the ball's lowest point then stands still and
        // friction has no reason to change the speed. At 9.5 m/s that is 9.5 / 0.021, about 452
        // rad/s, under the limit MakeBall sets.
        ball->SetAngularVelocity({0, 0, -speed / BallRadius});
        Steps(1);
    }

    Engine::RigidBody* ball = nullptr;
    Verrin::Interaction::Interactables::Grabbable* grabbable = nullptr;
    WildWeave::GolfBall* golf = nullptr;
};

TEST_F(BallTest, TheRollingSoundFollowsTheSpeedAndIsSilencedAndReusedWhenPickedUp) {
    Roll(3.0f);
    EXPECT_FALSE(golf->RollingSound().IsValid()) << "at 3 m/s or less, no sound";
    Roll(9.5f);
    ASSERT_TRUE(golf->RollingSound().IsValid());
    EXPECT_TRUE(golf->RollingSound().IsLooping());
    // Roll runs a step before the sound is read, so the tolerance leaves room for a slight loss of
    // speed.
    EXPECT_NEAR(golf->RollingSound().Volume(), 0.5f, 0.02f);
    EXPECT_NEAR(golf->RollingSound().Pitch(), 1.3f, 0.01f);
    // Kept to show below that picking the ball up only mutes this sound, and that the next roll
    // turns it up again instead of spawning another.
    const Entity sound = golf->RollingSound().Entity;

    TestGrabHandler* hand = SceneObject::Create("Hand")->AddComponent<TestGrabHandler>();
    hand->transform().SetPosition(ball->position());
    ASSERT_TRUE(hand->Grab(*grabbable));
    Steps(1);
    EXPECT_FLOAT_EQ(golf->RollingSound().Volume(), 0.0f) << "silent at once";
    EXPECT_FALSE(golf->IsOnGround());
    hand->Release();
    // Back on the floor with a few steps to regain contact, since the ball stopped counting as on
    // the ground while it was held.
    ball->SetPosition({0, BallRadius, 0});
    Steps(5);
    Roll(9.5f);
    EXPECT_EQ(golf->RollingSound().Entity, sound) << "the same sound";
    EXPECT_GT(golf->RollingSound().Volume(), 0.4f);
}

TEST_F(BallTest, ABallCrawlingOnTheGroundIsBrakedEveryStep) {
    Roll(0.3f);
    Steps(2);
    // One braking by the factor of 0.5 would already leave 0.15, so a speed above 0.25 means that
    // none took place.
    EXPECT_GT(ball->velocity().magnitude(), 0.25f) << "above 0.28 m/s it rolls on";
    Roll(0.2f);
    Steps(2);
    // Roll runs one step and two more follow. The bound is 0.2 halved twice plus 0.01, that is
    // 0.06; a ball braked only once would still have 0.1 and fail.
    EXPECT_LT(ball->velocity().magnitude(), 0.2f * 0.5f * 0.5f + 0.01f);
}

} // namespace
} // namespace GolfTests
