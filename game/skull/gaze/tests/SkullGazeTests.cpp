// The skull's gaze on a bare skull object with a scripted player rig: the head or a hand chosen by
// interest (hands out while the skull is carried, the head for a draw beyond the total), glances taken
// within 120 degrees of the eyes and replaced at once by the next, the target kept out of the eyes'
// minimum distance, and the glances that grabs and listed events raise, one per cooldown.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "engine/di/DiContainer.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/skull/gaze/BonewickGazeBehavior.h"
#include "game/skull/gaze/GazeReactions.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/PointOfInterestComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/scene/user/UserInfo.h"

namespace SkullGazeTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using WildWeave::BonewickGazeBehavior;
using WildWeave::EntityStartedGazingEvent;
using WildWeave::GazeReactions;
using Part = BonewickGazeBehavior::UserPart;

// An event a listed entry watches.
struct RockHitEvent {};

// The value is the same across the whole range from 0 to 1, so the part choice no longer depends
// on chance: the draw becomes the total interest times this value.
Engine::AnimationCurve Constant(float value) { return Engine::AnimationCurve::Constant(0.0f, 1.0f, value); }

// The skull at the origin facing +z, its eye centre 0.1 m ahead; the player 2 m in front, facing it.
class SkullGazeTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // Builds the whole scene while the skull is inactive, so a test can still change authored
    // fields before Start() enables the components. The gaze behaviour and the reactions share one
    // skull entity: what the reactions raise there, the behaviour can act on and the recorder at
    // the end stores.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // A fixed seed makes the shared random draws repeat from run to run. The cooldowns of
        // GazeReactions are not affected, since they draw from a stream of their own.
        Engine::Random::InitState(5);
        // The type registry outlives a single test while SetUp runs before each one, so the event
        // type is registered only when it is not found yet.
        if (Engine::TypeRegistry::Find("SkullGazeTests.RockHitEvent") == nullptr)
            Engine::TypeBuilder<RockHitEvent>("SkullGazeTests.RockHitEvent", "Tests").Register();

        Engine::SceneObject* rig = Node("Rig");
        head = Node("Head", {0.0f, 0.0f, 2.0f}, rig);
        left = Node("Left Hand", {-0.3f, -0.4f, 1.8f}, rig);
        right = Node("Right Hand", {0.3f, -0.4f, 1.8f}, rig);
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        user->SetRootTransform(&rig->transform());
        using Hand = Verrin::Scene::User::UserInfo::UserHand;
        // Builds a user hand in which the object's single transform fills all four transform
        // slots, so every reference point of the hand coincides with the node's position.
        auto hand = [this](Verrin::Input::InputSource source, Engine::SceneObject* o) {
            Engine::Transform& t = o->transform();
            return std::make_unique<Hand>(*user, source, *o, t, t, t, t, Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler>());
        };
        user->SetReferences(std::make_unique<Verrin::Scene::User::UserInfo::UserHead>(*user, *head, nullptr),
                            hand(Verrin::Input::InputSource::LeftHand, left), hand(Verrin::Input::InputSource::RightHand, right));
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(std::shared_ptr<Verrin::Scene::User::IUserInfo>(user));

        skull = Node("Bonewick");
        // Must come before the components are added: enabling waits for Start(), when references,
        // curve and listed entries are all in place.
        skull->SetActive(false);
        skullEntity = EntityOf(skull);
        eye = Node("Center Eye", {0.0f, 0.0f, 0.1f}, skull);
        target = Node("Gaze Target", Vector3::zero(), skull);
        gaze = skull->AddComponent<BonewickGazeBehavior>();
        gaze->_REF_GazeTarget = Engine::Handle<Engine::Transform>(&target->transform());
        gaze->_centerEye = Engine::Handle<Engine::Transform>(&eye->transform());
        // Only the base factors count; the curve gives the fraction of the total directly.
        gaze->_userHeadGazeFactor.BaseFactor = 1.0f;
        gaze->_userHandGazeFactor.BaseFactor = 1.0f;
        // With three factors of 1 the draw is 3 * 0.5 = 1.5. With the hand factors at 0 it is 1 *
        // 0.5 = 0.5, which only the head's interval can hold.
        gaze->_biasTowardsMostInterestingUserGazeFactor = Constant(0.5f);
        container->Inject(*gaze);
        reactions = skull->AddComponent<GazeReactions>();
        auto entry = std::make_shared<WildWeave::GazeAtTarget>();
        entry->EntityEvent = Engine::TypeId::Of<RockHitEvent>();
        // Differs from the 1 s of a grab glance, so a recorded duration tells which of the two
        // paths raised it.
        entry->GazeDuration = 2.0f;
        reactions->_eventsToTriggerGazes.push_back(entry);

        // Stores a copy of every gaze event on the skull in order of arrival. Those sent by
        // Glance() land here too, so the tests that count entries raise their glances through the
        // reactions alone.
        Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<EntityStartedGazingEvent>(
            skullEntity, Engine::Delegate<void(EntityStartedGazingEvent&)>::FromLambda(
                             this, [this](EntityStartedGazingEvent& e) { glances.push_back(e); }));
    }
    // Activates the skull and runs one frame, so that the target has been placed before the first
    // expectation reads it.
    void Start() {
        skull->SetActive(true);
        Frame();
    }
    static void Frame() { Engine::FrameLoop::Step(0.02f); }
    // Runs whole frames of 0.02 s. The small margin absorbs rounding in the running sum: for 0.5
    // s, a sum just short of 0.5 after 25 frames would otherwise add a 26th.
    static void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) Frame();
    }
    // A thing at `degrees` off the eye's forward, about the y axis, 1 m from the eye.
    Entity ThingAt(float degrees) const {
        // Sine goes to x and cosine to z, so 0 degrees lies straight ahead and 90 degrees at the
        // eye's position plus (1, 0, 0). This matches the eye's forward only while the skull keeps
        // its unrotated pose.
        const float r = degrees * 3.14159265f / 180.0f;
        return EntityOf(Node("Thing", eye->transform().position() + Vector3(std::sin(r), 0.0f, std::cos(r))));
    }
    // Raises the event directly on the skull, past GazeReactions and its cooldown, so the gaze
    // behaviour can be tested with glances in quick succession.
    void Glance(Entity thing, float seconds) const { skullEntity.Event(EntityStartedGazingEvent(thing, seconds)).Invoke(); }
    Vector3 Target() const { return target->transform().position(); }
    // Expects an entity that has a live transform, as those made by ThingAt() do.
    static Vector3 Position(Entity e) {
        Engine::Transform* t = nullptr;
        Verrin::Entities::Components::TryGetTransform(e, t);
        return t->position();
    }

    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Engine::SceneObject* head = nullptr;
    Engine::SceneObject* left = nullptr;
    Engine::SceneObject* right = nullptr;
    Engine::SceneObject* skull = nullptr;
    Engine::SceneObject* eye = nullptr;
    Engine::SceneObject* target = nullptr;
    Entity skullEntity;
    BonewickGazeBehavior* gaze = nullptr;
    GazeReactions* reactions = nullptr;
    std::vector<EntityStartedGazingEvent> glances;
};

} // namespace

// The draw walks through intervals as wide as each factor: left hand 0 to 1, right hand 1 to 2,
// then the head. A curve of 0.1 gives 3 * 0.1 = 0.3, and one of 2 gives 6, past the total of 3.
// While carried the hands' intervals have no width, so both 0.5 and 0.01 fall to the head.
TEST_F(SkullGazeTest, TheUserPartIsChosenByInterestWithTheHandsOutWhileTheSkullIsCarried) {
    struct Case {
        const char* name;
        float curve;
        bool carried;
        Part expected;
    };
    // Factors 1, 1, 1 (0, 0, 1 while carried): the draw is the total times the curve.
    const Case cases[] = {
        {"a draw of 1.5 lies in the right hand's interval", 0.5f, false, Part::RightHand},
        {"a draw of 0.3 lies in the left hand's", 0.1f, false, Part::LeftHand},
        {"carried, the hands have no interest", 0.5f, true, Part::Head},
        {"carried, a small draw still finds the head", 0.01f, true, Part::Head},
        {"a draw beyond the total is the head", 2.0f, false, Part::Head},
    };
    Start();
    // All cases run on one skull, so each sets both the curve and the carried state instead of
    // relying on what the case before left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gaze->_biasTowardsMostInterestingUserGazeFactor = Constant(c.curve);
        // The grabber is a null entity: the presence of the component is enough to count as
        // carried. Two carried cases follow each other, hence the replace, and the first case
        // removes a component that was never added.
        if (c.carried) skullEntity.AddOrReplace(IsGrabbedComponent(Entity()));
        else skullEntity.Remove<IsGrabbedComponent>();
        EXPECT_FLOAT_EQ(gaze->InterestOf(Part::LeftHand), c.carried ? 0.0f : 1.0f);
        EXPECT_EQ(gaze->GetGazeAtUserPoint(), c.expected);
    }
}

TEST_F(SkullGazeTest, TheTargetFollowsTheChosenPartWithRandomGlancesAroundIt) {
    // Set before Start() because the part is already chosen once the first frame has run. Without
    // interest in the hands, the head stays the choice however often it is made anew.
    gaze->_userHandGazeFactor.BaseFactor = 0.0f;
    Start();
    EXPECT_EQ(gaze->userGazeTarget(), Part::Head);
    bool offset = false;
    // 400 frames of 0.02 s make 8 s. The position is checked in every frame, while a single
    // nonzero offset among them is enough for the random glances.
    for (int i = 0; i < 400; ++i) {
        Frame();
        const Vector3 expected = head->transform().position() + gaze->userGazeRandomOffset();
        // A fatal assertion ends the test at the first bad frame instead of repeating the same
        // failure for the rest of the loop.
        ASSERT_LT(Vector3::Distance(Target(), expected), 1e-4f);
        ASSERT_LE(gaze->userGazeRandomOffset().magnitude(), gaze->randomGazeRadius + 1e-5f);
        offset = offset || gaze->userGazeRandomOffset().magnitude() > 0.0f;
    }
    EXPECT_TRUE(offset) << "eight seconds hold at least one random glance";
    // The skull entity's component must report the same point as the scene transform, since other
    // code can read the gaze from either.
    EXPECT_EQ(skullEntity.Get<WildWeave::GazeTargetComponent>().Point.x, Target().x);
}

TEST_F(SkullGazeTest, AHeadInsideTheMinimumDistanceKeepsTheTargetOutAlongTheSameDirection) {
    gaze->_userHandGazeFactor.BaseFactor = 0.0f;
    // Without random offsets the expected point is exact.
    gaze->randomGazeRadius = 0.0f;
    // The eye is at (0, 0, 0.1), so the head is offset by (0, 0.05, 0.1), about 0.112 m away. That
    // is below the 0.2 m minimum, so the target moves out along the same line to about (0, 0.089,
    // 0.279).
    head->transform().SetPosition({0.0f, 0.05f, 0.2f});
    Start();
    const Vector3 direction = (head->transform().position() - eye->transform().position()).normalized();
    EXPECT_LT(Vector3::Distance(Target(), eye->transform().position() + direction * 0.2f), 1e-4f);
    // The point at the eye itself has no direction: the target stays at the eye.
    head->transform().SetPosition(eye->transform().position());
    Frame();
    EXPECT_LT(Vector3::Distance(Target(), eye->transform().position()), 1e-4f);
}

TEST_F(SkullGazeTest, GlancesWithin120DegreesOfTheEyesAreTakenAndANewOneReplacesTheOldAtOnce) {
    Start();
    // The two things lie one degree either side of the 120 degree limit, so the test pins the
    // limit itself.
    const Entity behind = ThingAt(121.0f);
    Glance(behind, 1.0f);
    Frame();
    EXPECT_FALSE(gaze->isInGlanceLoop()) << "121 degrees is behind the skull";
    const Entity aside = ThingAt(119.0f);
    Glance(aside, 1.0f);
    Frame();
    EXPECT_TRUE(gaze->isInGlanceLoop());
    EXPECT_LT(Vector3::Distance(Target(), Position(aside)), 1e-4f);
    // The glance at the thing aside is still running here, and the ignored event must neither end
    // it nor move the target.
    Glance(Entity(), 1.0f);
    Frame();
    EXPECT_LT(Vector3::Distance(Target(), Position(aside)), 1e-4f) << "a null target is ignored";

    const Entity ahead = ThingAt(10.0f);
    // Half of the first glance passes before the second begins, so their times overlap.
    Seconds(0.5f);
    Glance(ahead, 1.0f);
    Frame();
    EXPECT_LT(Vector3::Distance(Target(), Position(ahead)), 1e-4f);
    // About 1.26 s have now passed since the first glance and 0.72 s since the second: the first
    // one's end lies behind, the second one's still ahead.
    Seconds(0.7f);
    EXPECT_TRUE(gaze->isInGlanceLoop()) << "the first glance's end does not clear the second";
    EXPECT_LT(Vector3::Distance(Target(), Position(ahead)), 1e-4f);
    // Brings the second glance to about 1.12 s, past its duration of 1 s.
    Seconds(0.4f);
    EXPECT_FALSE(gaze->isInGlanceLoop());
    // The margin leaves room for the random offset: even the nearest part of the player, the right
    // hand, is about 0.83 m from this thing.
    EXPECT_GT(Vector3::Distance(Target(), Position(ahead)), 0.5f) << "back to the player";
}

TEST_F(SkullGazeTest, AGlancedThingThatIsDestroyedEndsTheGlanceAndDisablingDropsTheOverride) {
    Start();
    Engine::SceneObject* thing = Node("Vanishing", eye->transform().position() + Vector3(0.0f, 0.0f, 1.0f));
    // Five seconds is far longer than the frames that follow, so the glance can only end because
    // its thing is gone.
    Glance(EntityOf(thing), 5.0f);
    Frame();
    ASSERT_TRUE(gaze->isInGlanceLoop());
    Engine::Object::Destroy(thing);
    // Two frames leave room for the destruction to take effect and for the glance to notice it.
    Frame();
    Frame();
    EXPECT_FALSE(gaze->isInGlanceLoop());

    // Reads the component afresh at each call, because what answers the read changes as the
    // behaviour is switched off and on.
    auto point = [this] { return skullEntity.Get<WildWeave::GazeTargetComponent>().Point; };
    EXPECT_LT(Vector3::Distance(point(), gaze->GazePoint()), 1e-5f) << "the override answers while enabled";
    // The player is about 2 m away, so a point this far out cannot be the stored zero that shows
    // through once the behaviour is disabled.
    EXPECT_GT(point().magnitude(), 1.0f);
    gaze->SetEnabled(false);
    EXPECT_EQ(point(), Vector3::zero()) << "the component it made holds a zero point";
    gaze->SetEnabled(true);
    EXPECT_LT(Vector3::Distance(point(), gaze->GazePoint()), 1e-5f);
}

TEST_F(SkullGazeTest, GrabsAndReleasesOfOtherThingsMakeOneSecondGlancesOncePerCooldown) {
    Start();
    const Entity hand = EntityOf(left);
    const Entity rock = ThingAt(0.0f);
    const Entity stick = ThingAt(20.0f);

    // No time passes between these refused glances and the grab of the rock below, so the rock's
    // glance also shows that a refusal leaves the cooldown unstarted.
    hand.Add(IsGrabbingComponent(skullEntity));
    EXPECT_TRUE(glances.empty()) << "grabbing the skull itself is no glance";
    hand.Remove<IsGrabbingComponent>();
    EXPECT_TRUE(glances.empty());

    hand.Add(IsGrabbingComponent(rock));
    ASSERT_EQ(glances.size(), 1u);
    EXPECT_EQ(glances[0].GazeTarget, rock);
    EXPECT_FLOAT_EQ(glances[0].GazeDuration, 1.0f);
    Frame();
    // Covers the whole path: the grab raises the event, and one frame later the gaze behaviour has
    // moved the target to the rock.
    EXPECT_LT(Vector3::Distance(Target(), Position(rock)), 1e-4f);

    // Only 0.02 s after the glance, less than the shortest cooldown of 0.2 s.
    hand.Remove<IsGrabbingComponent>();
    EXPECT_EQ(glances.size(), 1u) << "within the cooldown";
    const float next = reactions->timeOfNextAllowedGaze();
    // With the frame above this makes 0.52 s, past the longest cooldown of 0.5 s whatever was
    // drawn.
    Seconds(0.5f);
    hand.Add(IsGrabbingComponent(stick));
    ASSERT_EQ(glances.size(), 2u) << "next allowed after " << next;
    Seconds(0.5f);
    hand.Remove<IsGrabbingComponent>();
    ASSERT_EQ(glances.size(), 3u) << "a release glances at what was let go";
    EXPECT_EQ(glances[2].GazeTarget, stick);
}

TEST_F(SkullGazeTest, AListedEventGlancesAtItsTargetsMostInterestingPartButNotAtTheSkull) {
    Start();
    Engine::SceneObject* rockObject = Node("Rock", eye->transform().position() + Vector3(0.0f, 0.0f, 1.0f));
    const Entity rock = EntityOf(rockObject);
    const Entity dull = EntityOf(Node("Dull", Vector3::zero(), rockObject));
    // The link between the entities is made explicitly, besides the scene parenting, because the
    // search for an interesting part goes over the entity's children.
    dull.MakeChildOf(rock);
    dull.Add(Verrin::Entities::PointOfInterestComponent{0.0f});

    rock.Event(RockHitEvent{}).Invoke();
    ASSERT_EQ(glances.size(), 1u);
    EXPECT_EQ(glances[0].GazeTarget, rock) << "a child of interest 0 does not stand for it";
    EXPECT_FLOAT_EQ(glances[0].GazeDuration, 2.0f);

    // Outlasts the longest cooldown, so the next expectations depend on the target alone.
    Seconds(0.6f);
    const Entity face = EntityOf(Node("Face", Vector3::zero(), rockObject));
    face.MakeChildOf(rock);
    face.Add(Verrin::Entities::PointOfInterestComponent{0.5f});
    // Refused because of its target, this event starts no cooldown, and the rock's event right
    // after it still gets its glance.
    skullEntity.Event(RockHitEvent{}).Invoke();
    EXPECT_EQ(glances.size(), 1u) << "events on the skull itself are not glanced at";
    rock.Event(RockHitEvent{}).Invoke();
    ASSERT_EQ(glances.size(), 2u);
    EXPECT_EQ(glances[1].GazeTarget, face);

    reactions->SetEnabled(false);
    // Lets the cooldown run out, so the silence that follows comes from being disabled and not
    // from the wait.
    Seconds(0.6f);
    rock.Event(RockHitEvent{}).Invoke();
    EXPECT_EQ(glances.size(), 2u) << "disabled, it listens to nothing";
    reactions->SetEnabled(true);
    reactions->SetEnabled(false);
    reactions->SetEnabled(true);
    rock.Event(RockHitEvent{}).Invoke();
    EXPECT_EQ(glances.size(), 3u) << "one listener after switching it off and on";
}

} // namespace SkullGazeTests
