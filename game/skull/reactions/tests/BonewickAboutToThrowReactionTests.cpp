// The about-to-throw reaction on a speaking skull, with the player's hand entities and a scripted gaze:
// a wind-up with the skull in hand needs no look, one with something else needs the player to look at
// the skull from close by with the skull facing them; one line per wind-up; a change of hand keeps the
// count, a change of what is thrown restarts it, and the count waits while the skull speaks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/skull/reactions/BonewickAboutToThrowReaction.h"
#include "game/skull/reactions/ReactionLine.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/input/gaze/testing/ScriptedGaze.h"
#include "packages/scene/user/UserInfo.h"

namespace BonewickAboutToThrowReactionTests {

namespace {

using ReactionTest::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using Verrin::Input::GazeRayTrackingLevel;
using WildWeave::AboutToThrowDetectedComponent;
using WildWeave::BonewickAboutToThrowReaction;

// Holds the skull, two hand entities and a rock in a scene where the player already looks at the
// skull, so that a test changes just the conditions it is about. The lines last 0.5 s, which keeps
// the waits for silence short.
class AboutToThrowTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        // The player stands at the origin, eyes at 1.6 m, looking along +z at the skull 2 m away,
        // which faces them.
        gaze = BindPlayer();
        gaze->level = GazeRayTrackingLevel::Full;
        Look(0.0f);

        hands = std::make_shared<Verrin::Entities::UserEntities>();
        hands->LeftHand = EntityOf(Node("Left Hand"));
        hands->RightHand = EntityOf(Node("Right Hand"));
        rock = EntityOf(Node("Rock"));
        container->Bind<Verrin::Entities::UserEntities>().FromInstance(hands);

        Place(2.0f, true);
        reaction = object->AddComponent<BonewickAboutToThrowReaction>();
        reaction->_aboutToThrowBonewickReaction = Line("dont throw me", 0.5f);
        reaction->_aboutToThrowAtBonewickReaction = Line("dont throw that", 0.5f);
        // Injected once the player and the hands are bound, and before activation, so the reaction
        // wakes with what it reads in place.
        container->Inject(*reaction);
        object->SetActive(true);
    }

    // The gaze turned `degrees` to the right of straight ahead.
    void Look(float degrees) const {
        // Degrees to radians, then a direction in the horizontal plane: 0 gives (0, 0, 1),
        // straight at the skull, and 90 gives about (1, 0, 0), fully to the side.
        const float r = degrees * 3.14159265f / 180.0f;
        gaze->ray = Verrin::Common::RayData(Verrin::Common::Position(0.0f, 1.6f, 0.0f),
                                            Verrin::Common::Direction(std::sin(r), 0.0f, std::cos(r)));
    }
    // The skull stays at eye height on the z axis, so the angle given to Look is the angle by
    // which the gaze misses it. A half turn about y points its forward axis back at the player;
    // the identity rotation faces it away.
    void Place(float distance, bool facingThePlayer) const {
        object->transform().SetPosition({0.0f, 1.6f, distance});
        object->transform().SetRotation(facingThePlayer ? Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f) : Engine::Quaternion::identity());
    }
    // The two components belong together: one names what the hand holds, the other marks the
    // throwing motion. Both are replaced if present, so calling this again on the same hand swaps
    // the held thing without a frame in which the hand is empty.
    void WindUp(Entity hand, Entity held) const {
        hand.AddOrReplace(IsGrabbingComponent(held));
        hand.AddOrReplace(AboutToThrowDetectedComponent{});
    }
    // The reaction notices this when a frame runs, so tests step a little afterwards when the
    // wind-up is meant to count as ended.
    void Release(Entity hand) const {
        hand.Remove<AboutToThrowDetectedComponent>();
        hand.Remove<IsGrabbingComponent>();
    }
    const std::vector<std::string>& Said() const { return ReactionTest::Spoken(); }

    std::shared_ptr<Verrin::Input::Tests::ScriptedGaze> gaze;
    std::shared_ptr<Verrin::Entities::UserEntities> hands;
    Entity rock;
    BonewickAboutToThrowReaction* reaction = nullptr;
};

TEST_F(AboutToThrowTest, WindingUpWithTheSkullSaysItsLineOnceEvenLookingAway) {
    // At right angles to the skull. With the rock such a gaze would keep the skull silent, so a
    // line here proves that no look is asked for.
    Look(90.0f);
    WindUp(hands->RightHand, skullEntity);
    Seconds(1.9f);
    EXPECT_TRUE(Said().empty());
    // 1.9 s and 0.12 s make 2.02 s, just past the 2 s needed; the checks on both sides pin the
    // moment to within about a tenth of a second.
    Seconds(0.12f);
    EXPECT_EQ(Said(), std::vector<std::string>{"dont throw me"});
    Seconds(5.0f);
    EXPECT_EQ(Said().size(), 1u) << "one line per wind-up";

    Release(hands->RightHand);
    // Two frames with empty hands let the reaction see the end of the wind-up and drop its
    // cooldown.
    Seconds(0.02f);
    EXPECT_FALSE(reaction->onCooldown());
    WindUp(hands->RightHand, skullEntity);
    Seconds(2.02f);
    EXPECT_EQ(Said().size(), 2u) << "a new wind-up answers again";
}

TEST_F(AboutToThrowTest, AHandThatHoldsNothingDoesNotWindUp) {
    // Only the motion is marked, with no IsGrabbingComponent; the 3 s that follow are longer than
    // the 2 s after which a real wind-up gets its answer.
    hands->LeftHand.Add(AboutToThrowDetectedComponent{});
    Seconds(3.0f);
    EXPECT_FALSE(reaction->isAboutToThrow());
    EXPECT_TRUE(Said().empty());
}

// Each case: how the player looks at the skull while winding up with a rock, and whether the skull
// says its line after 2 s.
TEST_F(AboutToThrowTest, WindingUpWithSomethingElseNeedsALookFromCloseByAtTheSkullFacingThePlayer) {
    struct Case {
        const char* name;
        float gazeDegrees;
        GazeRayTrackingLevel level;
        bool hasRay;
        float distance;
        bool facing;
        bool says;
    };
    // The rows sit on both sides of each limit and not on it: the allowed angle ends between 12
    // and 20 degrees when the eyes are tracked and between 20 and 35 when the gaze is estimated,
    // and the reach ends between 3.9 m and 5 m.
    const std::vector<Case> cases = {
        {"straight at it", 0.0f, GazeRayTrackingLevel::Full, true, 2.0f, true, true},
        {"12 degrees off, eye tracked", 12.0f, GazeRayTrackingLevel::Full, true, 2.0f, true, true},
        {"20 degrees off, eye tracked", 20.0f, GazeRayTrackingLevel::Full, true, 2.0f, true, false},
        {"20 degrees off, estimated", 20.0f, GazeRayTrackingLevel::Estimated, true, 2.0f, true, true},
        {"35 degrees off, estimated", 35.0f, GazeRayTrackingLevel::Estimated, true, 2.0f, true, false},
        {"3.9 m away", 0.0f, GazeRayTrackingLevel::Full, true, 3.9f, true, true},
        {"5 m away", 0.0f, GazeRayTrackingLevel::Full, true, 5.0f, true, false},
        {"the skull looks away", 0.0f, GazeRayTrackingLevel::Full, true, 2.0f, false, false},
        {"no gaze ray", 0.0f, GazeRayTrackingLevel::None, false, 2.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so what an earlier row said must be dropped before this one
        // is judged.
        ReactionTest::Spoken().clear();
        Look(c.gazeDegrees);
        gaze->level = c.level;
        gaze->available = c.hasRay;
        Place(c.distance, c.facing);
        WindUp(hands->LeftHand, rock);
        Seconds(2.1f);
        EXPECT_EQ(Said(), c.says ? std::vector<std::string>{"dont throw that"} : std::vector<std::string>{});
        // The same rock in the next row would carry on a wind-up that may already have had its
        // answer. So the hand is emptied, the line is allowed to end, and two frames are run for
        // the reaction to reset.
        Release(hands->LeftHand);
        Silence();
        Seconds(0.02f);
    }
}

TEST_F(AboutToThrowTest, ChangingHandsKeepsCountingAndChangingWhatIsThrownStartsAgain) {
    WindUp(hands->LeftHand, rock);
    Seconds(1.2f);
    // No frame runs between the release and the new wind-up, so the reaction sees the rock move
    // from one hand to the other and not a moment with both hands empty.
    Release(hands->LeftHand);
    WindUp(hands->RightHand, rock);
    // Neither hand reaches 2 s alone; 1.2 s plus 0.9 s gives 2.1 s.
    Seconds(0.9f);
    EXPECT_EQ(Said(), std::vector<std::string>{"dont throw that"}) << "1.2 s and 0.9 s of one wind-up";
    Release(hands->RightHand);
    Silence();
    Seconds(0.02f);

    ReactionTest::Spoken().clear();
    WindUp(hands->LeftHand, skullEntity);
    Seconds(1.5f);
    // The same hand now holds the rock after 1.5 s with the skull. A count that carried on would
    // pass 2 s after another 0.5 s; the fresh one stands at 1.5 s at the next check and reaches
    // 2.1 s with the last 0.6 s.
    WindUp(hands->LeftHand, rock);
    Seconds(1.5f);
    EXPECT_TRUE(Said().empty()) << "the rock's count started afresh";
    Seconds(0.6f);
    EXPECT_EQ(Said(), std::vector<std::string>{"dont throw that"});
}

TEST_F(AboutToThrowTest, TheCountWaitsWhileTheSkullSpeaks) {
    WindUp(hands->RightHand, skullEntity);
    Seconds(1.0f);
    WildWeave::ReactionLine::Say(skullEntity, Line("a long story", 3.0f).Get());
    ASSERT_TRUE(Speaking());
    // Read once the story has begun, with about 1 s counted; the 2.5 s that follow lie inside the
    // 3 s line.
    const float before = reaction->timeDetected();
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(reaction->timeDetected(), before);
    Silence();
    // About 1 s from before the story and 0.9 s now make 1.9 s, short of 2 s, so the story is
    // still the last line; the next 0.2 s bring the count to 2.1 s.
    Seconds(0.9f);
    EXPECT_EQ(Said().back(), "a long story");
    Seconds(0.2f);
    EXPECT_EQ(Said().back(), "dont throw me");
}

} // namespace

} // namespace BonewickAboutToThrowReactionTests
