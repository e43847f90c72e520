// The target finder on entities built in code: the score's terms, the shortcuts of the reference words,
// plural and random commands, the memory between commands and concept words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/XRManager.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/base/Exceptions.h"
#include "game/concepts/components/IsBeingWornComponent.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/intents/NumberComponent.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"
#include "packages/voice/LabelsComponent.h"
#include "packages/voice/NearbyMatchingEntities.h"
#include "packages/voice/PrevTargetLabelComponent.h"

namespace VoiceTargetObjectFinderTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::WildWeave::Voice::TargetingType;
using Verrin::WildWeave::Voice::VoiceContextEntityComponent;
using Verrin::WildWeave::Voice::VoiceEventTargetQueryData;
using Finder = Verrin::WildWeave::Voice::VoiceTargetObjectFinder;
namespace Words = Verrin::WildWeave::Voice::Intents;
using Word = Verrin::Common::WeightedItem<std::string>;

// Puts the weighted labels and specifiers into one component. The specifiers may be left out, and
// the entity then matches by label alone.
Verrin::Voice::LabelsComponent Labels(std::vector<Word> labels, std::vector<Word> specifiers = {}) {
    return Verrin::Voice::LabelsComponent{std::move(labels), std::move(specifiers)};
}

// Drives the finder directly with intents and search states made in code, without a classifier or
// an invoker. Tests either run a whole command through Find or call one scoring step with a state
// from State.
class FinderTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        users = std::make_shared<Verrin::Entities::UserEntities>();
        users->User = Entity::CreateEmpty();
        // The hands are bare entities without a position, which is enough for the tests that
        // return a hand or let it hold something.
        users->LeftHand = Entity::CreateEmpty();
        users->RightHand = Entity::CreateEmpty();
        Engine::SceneObject* eye = Node("Eye", {0, 0, 0});
        eye->SetTag("MainCamera");
        eye->AddComponent<Engine::Camera>();
        Engine::SceneObject* road = Node("Finder", {0, 0, 0});
        finder = road->AddComponent<Finder>();
        // The first service describes the user's head and hands. With null there is no pointing
        // hand, so the commands here work by gaze; the test of the pointing hand puts a real one
        // in.
        finder->SetServices(nullptr, users);
        // The word lists hold singular forms, yet the tests also say "hands" and "things": the
        // finder relates a plural label to its singular before it looks it up.
        finder->_userLabels = {"me"};
        finder->_userHandLabels = {"hand"};
        finder->_otherSpecifiers = {"other"};
        finder->_bigScaleSpecifiers = {"bigger"};
        finder->_ignoredSpecifiers = {"one"};
        finder->_commonWords.NonSpecificTargets = {"thing"};
        finder->_commonWords.RandomLabels = {"anything"};
        // As the scenes author it: a search weighs every candidate.
        finder->_minScoreToAutoChoose = 100;
        Steps(1);
    }

    // A labelled entity whose centre of mass is at the point (the eye looks down +z from the origin).
    Entity Thing(Engine::Vector3 at, std::vector<Word> labels, std::vector<Word> specifiers = {}) {
        // The entity has no scene object and no collider. Its labels and its centre of mass are
        // all the finder knows of it, so a search in a sphere of colliders cannot find it.
        const Entity entity = Entity::CreateEmpty();
        entity.Set(Labels(std::move(labels), std::move(specifiers)));
        entity.Set(Verrin::Entities::Components::CenterOfMassComponent(at));
        return entity;
    }
    // Fills the shared query afresh, so a test has to read it before its next Find.
    Entity Find(Verrin::Intents::Intent& intent) { return finder->FindEntity(intent, query); }

    // A search state looking down +z from the origin, with an accurate ray unless told otherwise.
    static Finder::SearchState State(bool accurate = true) {
        Finder::SearchState state;
        state.gazeRay = state.pointingRay = Verrin::Common::RayData({}, {0, 0, 1});
        state.isPointerAccurate = accurate;
        // Up to this distance the distance term counts in full; from there it falls to nothing
        // over the next 10 m.
        state.targetDistance = 1;
        return state;
    }

    std::shared_ptr<Verrin::Entities::UserEntities> users;
    Finder* finder = nullptr;
    VoiceEventTargetQueryData query;
};

// The pointing term starts at 0.6 for a hand or 0.5 for the gaze and falls evenly to 0 at 80
// degrees. At 40 degrees the hand is left with half of it, 0.3.
TEST_F(FinderTest, PointingGazeAndDistanceTermsFollowTheirAngleAndDistance) {
    struct Case {
        const char* what;
        Engine::Vector3 at;
        bool pointing;
        bool accurate;
        Words::TargetSpecificity specificity;
        float expectedSpatial;
    };
    // Together with cos40 this is a point 10 m from the origin and exactly 40 degrees off the ray,
    // half way to the limit.
    const float sin40 = std::sin(40.0f * 3.14159265f / 180.0f) * 10.0f;
    const float cos40 = std::cos(40.0f * 3.14159265f / 180.0f) * 10.0f;
    // For the specific thing at 6 m the distance term is 0.4 x (1 - (6 - 1) / 10) = 0.2, which
    // with the 0.5 of the gaze gives 0.7. The point behind the eye is about 96 degrees off the ray
    // and gets nothing.
    const Case cases[] = {
        // All: no distance term, so the pointing term alone.
        {"on the ray, hand", {0, 0, 5}, true, true, Words::TargetSpecificity::All, 0.6f},
        {"on the ray, gaze", {0, 0, 5}, false, true, Words::TargetSpecificity::All, 0.5f},
        {"40 degrees off, hand", {sin40, 0, cos40}, true, true, Words::TargetSpecificity::All, 0.3f},
        {"beyond 80 degrees", {10, 0, -1}, true, true, Words::TargetSpecificity::All, 0.0f},
        // 1 m off the ray at 40 degrees, inaccurate: factor 1 - 1 * 0.5.
        {"inaccurate, 1 m off", {1, 0, 1.19175f}, false, false, Words::TargetSpecificity::All, 0.25f},
        // Specific adds the distance term: at targetDistance (1 m) the full 0.4; 6 m: 0.2; 11 m: 0.
        {"specific at 1 m", {0, 0, 1}, false, true, Words::TargetSpecificity::Specific, 0.9f},
        {"specific at 6 m", {0, 0, 6}, false, true, Words::TargetSpecificity::Specific, 0.7f},
        {"specific at 11 m", {0, 0, 11}, false, true, Words::TargetSpecificity::Specific, 0.5f},
        // Random: the full pointing term whenever it is above 0.01.
        {"random 40 degrees", {sin40, 0, cos40}, false, true, Words::TargetSpecificity::Random, 0.5f},
    };
    for (const Case& c : cases) {
        Finder::SearchState state = State(c.accurate);
        state.isPointing = c.pointing;
        state.targetSpecificity = c.specificity;
        // Head and hands all stand at the origin, so the distances in the table are simply the
        // lengths of the points.
        state.headPos = state.leftHandPos = state.rightHandPos = {};
        const Entity thing = Thing(c.at, {{"ball", 1}});
        float labelMatch = 0;
        float gaze = 0;
        std::optional<float> scale;
        // The third argument receives the spatial part of the score. The return value is not used
        // here, since it would mix in the label.
        finder->CalculateScore(thing, labelMatch, gaze, scale, false, state);
        EXPECT_NEAR(gaze, c.expectedSpatial, 0.01f) << c.what;
    }
}

// A full label match is worth 1.4. An abstract entity gets one and a half times that, 2.1, in a
// plain command.
TEST_F(FinderTest, LabelMatchWeighsOnPlainAbstractAndPointedEntities) {
    Finder::SearchState state = State();
    state.target = "ball";
    state.shouldTargetAll = true;  // no spatial term
    const Entity plain = Thing({0, 0, 5}, {{"Ball", 1}});
    const Entity abstract = Thing({0, 0, 5}, {{"ball", 1}});
    abstract.Add<Verrin::Entities::Components::IsAbstractComponent>();
    float labelMatch = 0;
    float gaze = 0;
    std::optional<float> scale;
    EXPECT_NEAR(finder->CalculateScore(plain, labelMatch, gaze, scale, false, state), 1.4f, 1e-4f);
    EXPECT_NEAR(finder->CalculateScore(abstract, labelMatch, gaze, scale, false, state), 2.1f, 1e-4f);

    // A this/that command pointed at fully: label term doubled, plus the pointing term 0.5.
    Finder::SearchState pointed = State();
    // The label term grows with how well the thing is pointed at: 1.4 x (1 + 1) = 2.8 for a thing
    // right on the ray. That is why a factor of 0 still leaves 1.4 and not 0.
    pointed.target = "ball";
    pointed.mustBeLookingPointingAtTarget = true;
    // All leaves the distance term out, so the expected sum has just two parts, the doubled label
    // and 0.5 for the gaze.
    pointed.targetSpecificity = Words::TargetSpecificity::All;
    EXPECT_NEAR(finder->CalculateScore(plain, labelMatch, gaze, scale, false, pointed), 2.8f + 0.5f, 1e-3f);
    // ... and 80 degrees or more off the ray, nothing at all.
    const Entity behind = Thing({0, 0, -5}, {{"ball", 1}});
    EXPECT_EQ(finder->CalculateScore(behind, labelMatch, gaze, scale, false, pointed), 0.0f);
    // The label match is written as 0 too. The variable still held a value from the calls above,
    // so a return that left it alone would be noticed.
    EXPECT_EQ(labelMatch, 0.0f);
    // Abstract in a this/that command: factor 0, still scored by its label.
    EXPECT_NEAR(finder->CalculateScore(abstract, labelMatch, gaze, scale, false, pointed), 1.4f, 1e-4f);
}

// Checks the static scoring helpers without a search state. A label match ignores case, whereas
// the similarity of two entities compares their labels exactly.
TEST_F(FinderTest, LabelMatchAndSimilarityTable) {
    // The four weights differ, so the sums below show which words were counted.
    const Entity a = Thing({}, {{"ball", 1}, {"toy", 0.5f}}, {{"red", 0.6f}, {"small", 0.3f}});
    const Entity b = Thing({}, {{"ball", 1}});
    const Entity c = Thing({}, {{"Ball", 1}});
    using V = std::vector<std::string>;
    EXPECT_FLOAT_EQ(Finder::GetLabelMatchScore(a, std::string("BALL"), V{}), 1.0f);
    // Label and specifiers add up: 1 + 0.6 + 0.3 = 1.9.
    EXPECT_FLOAT_EQ(Finder::GetLabelMatchScore(a, std::string("ball"), V{"red", "small"}), 1.9f);
    // The label does not match: the specifiers still count.
    EXPECT_FLOAT_EQ(Finder::GetLabelMatchScore(a, std::string("frog"), V{"red"}), 0.6f);
    // No label: 1 plus matching specifiers, 0 when specifiers were spoken and none matches.
    EXPECT_FLOAT_EQ(Finder::GetLabelMatchScore(a, std::nullopt, V{}), 1.0f);
    // Without a spoken label the base is 1, and "red" adds its 0.6. One specifier that fits
    // nothing, as "blue" below, takes away the base as well.
    EXPECT_FLOAT_EQ(Finder::GetLabelMatchScore(a, std::nullopt, V{"red"}), 1.6f);
    EXPECT_FLOAT_EQ(Finder::GetLabelMatchScore(a, std::nullopt, V{"blue"}), 0.0f);
    // No label was asked for, but an entity without labels still scores 0, so unlabelled entities
    // do not slip in through the base of 1.
    EXPECT_FLOAT_EQ(Finder::GetLabelMatchScore(Entity::CreateEmpty(), std::nullopt, V{}), 0.0f);
    EXPECT_FLOAT_EQ(Finder::GetLabelsSimilarityScore(a, b), 1.0f);
    // "ball" and "Ball" count as different labels here, although a spoken "BALL" matched "ball"
    // above.
    EXPECT_FLOAT_EQ(Finder::GetLabelsSimilarityScore(b, c), 0.0f);
    // For a point behind the ray the distance to the ray's origin counts, 3. The infinite line
    // would pass right through the point and give 0.
    EXPECT_FLOAT_EQ(Finder::GetPointingDistance({}, {0, 0, 1}, {0, 0, -3}), 3.0f);
    // For a point ahead it is the sideways distance, 2, however far along the ray the point lies.
    EXPECT_FLOAT_EQ(Finder::GetPointingDistance({}, {0, 0, 1}, {2, 0, 5}), 2.0f);
}

// Both functions must leave a word alone that already has the wanted form: "balls" does not become
// "ballses", and "glass" does not lose its last s.
TEST_F(FinderTest, InflectionOfLabels) {
    EXPECT_EQ(Finder::Pluralize("ball"), "balls");
    EXPECT_EQ(Finder::Pluralize("balls"), "balls");
    EXPECT_EQ(Finder::Pluralize("box"), "boxes");
    EXPECT_EQ(Finder::Pluralize("sheep"), "sheep");
    EXPECT_EQ(Finder::Singularize("boxes"), "box");
    EXPECT_EQ(Finder::Singularize("berries"), "berry");
    EXPECT_EQ(Finder::Singularize("glass"), "glass");
}

TEST_F(FinderTest, ANamedLabelFindsTheNearestMatchAndTheTieKeepsTheFirst) {
    // Same place and same label as the blue one below, so the specifier alone can separate them.
    const Entity red = Thing({0, 0, 2}, {{"ball", 1}}, {{"red", 1}});
    const Entity blue = Thing({0, 0, 2}, {{"ball", 1}}, {{"blue", 1}});
    Verrin::Intents::Intent intent;
    intent.Set(Words::TargetLabelComponent{"ball"});
    intent.AddToList(Words::TargetSpecifierComponent{"blue"});
    EXPECT_EQ(Find(intent), blue);
    EXPECT_EQ(query.TargetingType, TargetingType::Gaze);
    Verrin::Voice::PrevTargetLabelComponent previous;
    // The finder writes the spoken label and specifiers onto the entity it returns; later commands
    // without a label draw on this record.
    ASSERT_TRUE(blue.TryGet(previous));
    EXPECT_EQ(previous.Label, "ball");
    EXPECT_EQ(*previous.Specifiers, std::vector<std::string>{"blue"});
    // The mark by which a following "it" or "them" finds its way back to this entity.
    EXPECT_TRUE(blue.Has<VoiceContextEntityComponent>());

    // A second, plain intent: without the specifier both balls score the same. A later candidate
    // has to be strictly better to replace the best, so creation order decides here, and the blue
    // ball returned last gets no advantage.
    Verrin::Intents::Intent plain;
    plain.Set(Words::TargetLabelComponent{"ball"});
    EXPECT_EQ(Find(plain), red);  // equal scores: the first evaluated stays best
}

TEST_F(FinderTest, ItMeansTheContextEntityUntilAHandPointsAndNothingWithoutADemonstrative) {
    const Entity ball = Thing({0, 0, 3}, {{"ball", 1}});
    // Stands nearer on the same line of sight and would win by gaze, so "it" can reach the ball
    // just through the memory of the last command.
    Thing({0, 0, 1}, {{"box", 1}});
    Verrin::Intents::Intent named;
    named.Set(Words::TargetLabelComponent{"ball"});
    ASSERT_EQ(Find(named), ball);

    Verrin::Intents::Intent it;
    it.Set(Words::DemonstrativeComponent{Words::Demonstrative::It});
    EXPECT_EQ(Find(it), ball);

    // With neither a label nor a demonstrative the finder gives no target, even though a context
    // entity exists and something is in view.
    Verrin::Intents::Intent bare;
    EXPECT_EQ(Find(bare), Entity::Null);
}

TEST_F(FinderTest, ItWithANumberDrawsFromTheContextGroupAndZeroGivesNothing) {
    const Entity a = Thing({0, 0, 2}, {{"ball", 1}});
    const Entity b = Thing({0, 0, 2}, {{"ball", 1}});
    const Entity c = Thing({0, 0, 2}, {{"ball", 1}});
    Verrin::Intents::Intent balls;
    // The plural alone turns the command into one for all matches. One ball becomes the target and
    // carries the other two, and the group is remembered as the context.
    balls.Set(Words::TargetLabelComponent{"balls"});
    const Entity first = Find(balls);
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(query.TargetSpecificity, Words::TargetSpecificity::All);
    EXPECT_TRUE(query.Plural);
    ASSERT_EQ(first.Get<Verrin::Voice::NearbyMatchingEntities>().Entities.size(), 2u);

    // "them" with the number 2 draws from the remembered group of three: one as the target, one
    // more on its list.
    Verrin::Intents::Intent two;
    two.Set(Words::DemonstrativeComponent{Words::Demonstrative::Them});
    two.Set(Verrin::Intents::NumberComponent{2, {}});
    const Entity target = Find(two);
    ASSERT_FALSE(target.IsNull());
    const auto& further = target.Get<Verrin::Voice::NearbyMatchingEntities>().Entities;
    ASSERT_EQ(further.size(), 1u);
    for (const Entity e : {target, further[0]}) EXPECT_TRUE(e == a || e == b || e == c);
    // The draw must not pick the same ball twice.
    EXPECT_NE(target, further[0]);

    // A number of zero wins over the context: the finder returns Entity::Null and does not fall
    // back to the whole group.
    Verrin::Intents::Intent zero;
    zero.Set(Words::DemonstrativeComponent{Words::Demonstrative::It});
    zero.Set(Verrin::Intents::NumberComponent{0, {}});
    EXPECT_EQ(Find(zero), Entity::Null);
}

// "things" describes no particular entity, so the world entity is returned as the target and the
// matching entities are listed on it.
TEST_F(FinderTest, APluralGenericWordAddressesTheWorldWithEveryLabelledThingWithin15Metres) {
    const Entity near = Thing({0, 0, 3}, {{"ball", 1}});
    Thing({0, 0, 20}, {{"box", 1}});
    // With no centre of mass there is no distance to measure, so the limit that leaves out the box
    // at 20 m does not apply to the song.
    const Entity bodiless = Entity::CreateEmpty();
    bodiless.Set(Labels({{"song", 1}}));
    Verrin::Intents::Intent things;
    things.Set(Words::TargetLabelComponent{"things"});
    things.Set(Words::TargetSpecificityComponent::All);
    EXPECT_EQ(Find(things), Entity::World);
    const auto& further = Entity::World.Get<Verrin::Voice::NearbyMatchingEntities>().Entities;
    // Compares the order too: the entities are listed in the order they were made.
    EXPECT_EQ(further, (std::vector<Entity>{near, bodiless}));
}

// Asking for more than there is must not fail. With one ball and a wanted count of three, that
// ball comes back without a list of further entities.
TEST_F(FinderTest, ARandomPluralWithNothingToDrawReturnsTheDrawnTargetAlone) {
    const Entity only = Thing({0, 0, 3}, {{"ball", 1}});
    Verrin::Intents::Intent three;
    three.Set(Words::TargetLabelComponent{"balls"});
    three.Set(Verrin::Intents::NumberComponent{3, {}});
    EXPECT_EQ(Find(three), only);
    EXPECT_EQ(query.TargetSpecificity, Words::TargetSpecificity::Random);
    // The component is absent, not empty, so a reader has to use a checked access before going
    // through the further entities.
    EXPECT_FALSE(only.Has<Verrin::Voice::NearbyMatchingEntities>());

    Verrin::Intents::Intent none;
    none.Set(Words::TargetLabelComponent{"balls"});
    none.Set(Verrin::Intents::NumberComponent{0, {}});
    // Zero balls still returns the one drawn. This differs from "it" with zero, which gives
    // Entity::Null.
    EXPECT_EQ(Find(none), only);
}

TEST_F(FinderTest, TheUserAndHandLabelsNeedNoSearch) {
    Verrin::Intents::Intent me;
    me.Set(Words::TargetLabelComponent{"me"});
    EXPECT_EQ(Find(me), users->User);
    // The label "me" is answered before the search, so the query data carry no target label.
    EXPECT_FALSE(query.Target.has_value());

    Verrin::Intents::Intent hands;
    hands.Set(Words::TargetLabelComponent{"hands"});
    // "my" makes clear whose hands are meant. The plural then returns one hand as the target with
    // the other on its list.
    hands.Set(Words::PossessiveComponent{Words::Possessive::My});
    const Entity hand = Find(hands);
    EXPECT_EQ(hand, users->RightHand);  // both at the head: the left is not strictly nearer
    EXPECT_EQ(hand.Get<Verrin::Voice::NearbyMatchingEntities>().Entities, std::vector<Entity>{users->LeftHand});
}

// The command has no label of its own. It takes "ball" from the record of the last target and
// treats "other" as a request to skip what was already addressed.
TEST_F(FinderTest, AnOtherOneReusesTheLastLabelAndPassesOverWhatWasAddressed) {
    const Entity first = Thing({0, 0, 1}, {{"ball", 1}});
    const Entity second = Thing({0, 0, 4}, {{"ball", 1}});
    Verrin::Intents::Intent ball;
    ball.Set(Words::TargetLabelComponent{"ball"});
    // Has to succeed first: it leaves behind both the label to reuse and the entity to pass over.
    // The ball at 1 m wins over the one at 4 m by its distance term.
    ASSERT_EQ(Find(ball), first);
    Verrin::Intents::Intent other;
    other.Set(Words::DemonstrativeComponent{Words::Demonstrative::The});
    other.AddToList(Words::TargetSpecifierComponent{"other"});
    EXPECT_EQ(Find(other), second);
    // The new record holds this command's own specifiers, not those of the ball before.
    EXPECT_EQ(*second.Get<Verrin::Voice::PrevTargetLabelComponent>().Specifiers, std::vector<std::string>{"other"});
    // The mark stays on the first ball, which is how the finder knows to pass it over even though
    // it would score higher.
    EXPECT_TRUE(first.Has<Finder::WasLastTarget>());
}

// Both balls are at the same spot with the same label, so their ordinary scores are equal and the
// scale decides.
TEST_F(FinderTest, ASizeWordPrefersTheBiggerUnlessOutscoredBy1Point5AndIsDroppedFromMatching) {
    const Entity small = Thing({0, 0, 1}, {{"ball", 1}});
    small.Set(Verrin::Entities::Components::ScaleComponent{1});
    const Entity big = Thing({0, 0, 1}, {{"ball", 1}});
    big.Set(Verrin::Entities::Components::ScaleComponent{2});
    Verrin::Intents::Intent bigger;
    bigger.Set(Words::TargetLabelComponent{"ball"});
    bigger.AddToList(Words::TargetSpecifierComponent{"bigger"});
    // "one" is on the ignored list, and "bigger" on the list of size words. The size word is taken
    // out of the specifiers and turned into the desired size.
    bigger.AddToList(Words::TargetSpecifierComponent{"one"});
    EXPECT_EQ(Find(bigger), big);
    EXPECT_EQ(query.DesiredSize, Verrin::WildWeave::Voice::DesiredSize::Bigger);
    // The ignored word after a size word stays a specifier.
    EXPECT_EQ(*query.TargetSpecifiers, std::vector<std::string>{"one"});
}

// Tests the step that decides whether a further entity joins the matches, with a state filled in
// by hand as if a best entity had already been found.
TEST_F(FinderTest, APluralWithASizeWordAndNoKnownScaleSkipsTheSizeTest) {
    Finder::SearchState state = State();
    state.lookingForBigger = true;
    state.specifiedTarget = true;
    state.target = "ball";
    // The state keeps a pointer to the list, so the list must outlive it; a temporary would leave
    // the pointer dangling.
    static const std::vector<std::string> none;
    state.targetSpecifiers = &none;
    // Neither this entity nor the other has a ScaleComponent, so there are no sizes to compare.
    // The label match then decides, and the candidate is added.
    state.bestEntity = Thing({}, {{"ball", 1}});
    state.bestEntityLabelMatch = 1;
    const Entity other = Thing({}, {{"ball", 1}});
    EXPECT_TRUE(finder->CheckNearbyEntity(other, false, state));
    EXPECT_EQ(state.nearbyMatchingEntities, std::vector<Entity>{other});
}

TEST_F(FinderTest, AHeldObjectScoresTwoAndAHalfTimes) {
    const Entity held = Thing({0, 0, 1}, {{"ball", 1}});
    // Holding is recorded on both sides, on the hand that grabs and on the thing grabbed. The test
    // sets the pair, as one side alone would describe an impossible state.
    users->LeftHand.Set(Verrin::Entities::Components::Interaction::IsGrabbingComponent{held});
    held.Set(Verrin::Entities::Components::Interaction::IsGrabbedComponent{users->LeftHand});
    Finder::SearchState state = State();
    state.target = "ball";
    // The factor is part of the search state and not a constant in the scoring, so a state made by
    // hand has to set it.
    state.grabbedMultiplier = 2.5f;
    state.headPos = state.leftHandPos = state.rightHandPos = {};
    // Raises the score that would end the search early above anything reachable here, even with
    // the factor of 2.5.
    finder->_minScoreToAutoChoose = 1000;  // evaluate everything
    finder->FindBestEntity(state);
    float labelMatch = 0;
    float gaze = 0;
    std::optional<float> scale;
    const float plain = finder->CalculateScore(held, labelMatch, gaze, scale, true, state);
    EXPECT_EQ(state.bestEntity, held);
    // CalculateScore returns the score without the factor, which FindBestEntity applies on top.
    // Code that compares the two must not multiply twice.
    EXPECT_NEAR(state.bestScore, plain * 2.5f, 1e-4f);
}

// Each command overwrites the record on its result. A stale label would otherwise be taken up by a
// later command that reuses the last one.
TEST_F(FinderTest, EveryResultKeepsTheRecordOfTheCommandThatReturnedItEvenAnEmptyOne) {
    const Entity ball = Thing({0, 0, 2}, {{"ball", 1}}, {{"red", 1}});
    Verrin::Intents::Intent named;
    named.Set(Words::TargetLabelComponent{"ball"});
    named.AddToList(Words::TargetSpecifierComponent{"red"});
    ASSERT_EQ(Find(named), ball);
    const auto& first = ball.Get<Verrin::Voice::PrevTargetLabelComponent>();
    EXPECT_EQ(first.Label, std::optional<std::string>("ball"));
    ASSERT_NE(first.Specifiers, nullptr);
    EXPECT_EQ(*first.Specifiers, std::vector<std::string>{"red"});
    // The query data and the record refer to the command's one list.
    EXPECT_EQ(query.TargetSpecifiers, first.Specifiers);

    // "it" settles before the record is made; "this" and "me" reach it, "me" with its label.
    struct Case {
        const char* what;
        Verrin::Intents::Intent intent;
        Entity expected;
        std::optional<std::string> label;
    };
    // The first two cases return the ball that still carries "ball" and "red" from the command
    // above, so they show that a command without words clears both.
    Case cases[] = {{"it", {}, ball, std::nullopt}, {"this, no label", {}, ball, std::nullopt}, {"me", {}, users->User, "me"}};
    cases[0].intent.Set(Words::DemonstrativeComponent{Words::Demonstrative::It});
    cases[1].intent.Set(Words::DemonstrativeComponent{Words::Demonstrative::This});
    cases[2].intent.Set(Words::TargetLabelComponent{"me"});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Find(c.intent), c.expected);
        Verrin::Voice::PrevTargetLabelComponent record;
        ASSERT_TRUE(c.expected.TryGet(record));
        EXPECT_EQ(record.Label, c.label);
        // An empty record still has a list, so readers may dereference Specifiers once they have
        // found the component.
        ASSERT_NE(record.Specifiers, nullptr);
        EXPECT_TRUE(record.Specifiers->empty());
    }
}

// A search of the sphere that used a small fixed buffer for its hits would return fewer than the
// 75 balls placed here.
TEST_F(FinderTest, TheseWithALabelAddEveryMatchInTheSphereHoweverManyColliders) {
    // 75 small labelled spheres packed around (0, 0, 3): the sphere searched there has a radius of 0.81 m.
    std::vector<Entity> balls;
    // 5 x 5 x 3 positions. The farthest corner lies about 0.45 m from the middle, well inside the
    // 0.81 m, and the spheres of 0.1 m diameter do not touch at a spacing of 0.15 m.
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y)
            for (int z = -1; z <= 1; ++z) {
                const Engine::Vector3 at{x * 0.15f, y * 0.15f, 3.0f + z * 0.15f};
                Engine::SceneObject* o = Node("Ball", at);
                o->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
                const Entity entity = EntityOf(o);
                entity.Set(Labels({{"ball", 1}}));
                // Set to the position of the scene object, so the search by score and the search
                // by collider see the ball at the same place.
                entity.Set(Verrin::Entities::Components::CenterOfMassComponent(at));
                balls.push_back(entity);
            }
    // Gives the new colliders a frame before the sphere is searched.
    Steps(1);
    Verrin::Intents::Intent these;
    these.Set(Words::DemonstrativeComponent{Words::Demonstrative::These});
    these.Set(Words::TargetLabelComponent{"balls"});
    const Entity target = Find(these);
    ASSERT_FALSE(target.IsNull());
    // "these" keeps the command specific in spite of the plural: it means the group around one
    // thing pointed at, not every match in the scene.
    EXPECT_EQ(query.TargetSpecificity, Words::TargetSpecificity::Specific);
    // The target is not on its own list, so 75 balls leave 74.
    EXPECT_EQ(target.Get<Verrin::Voice::NearbyMatchingEntities>().Entities.size(), balls.size() - 1);
}

// The angle of a hand decides whether it points, and it is measured from the middle of the head.
// Measured from the eyes, this hand would not count and the command would fall back to the gaze.
TEST_F(FinderTest, AHandPointsByItsAngleFromTheHeadCentreBehindTheEyes) {
    // The XR manager is static. It is reset before and after, so that neither an earlier test's
    // loader nor this one's reaches another test.
    Engine::XRManager::Reset();
    Engine::XRManager::AddLoader("Oculus Loader");
    ASSERT_TRUE(Engine::XRManager::InitializeLoader());
    auto user = std::make_shared<Verrin::Scene::User::UserInfo>();
    const auto rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
    rig.Load(*user);
    // Replaces the null user info from SetUp; without it no hand could point.
    finder->SetServices(user, users);
    // The head at 1.6 m looks down +z; the left pointer along the gaze, 0.3 m aside and 0.2 m ahead of the
    // eyes: 56 degrees from the eyes (past the 55 of a pointing hand), 42 from the head centre 0.132 m
    // behind them. The right hand hangs low.
    rig.left->transform().SetLocalPosition({-0.3f, 1.6f, 0.2f});
    // About 1.4 m below the head and hardly in front of it, so its angle is far above 55 degrees
    // and it cannot be the hand that made the test pass.
    rig.right->transform().SetLocalPosition({0.3f, 0.2f, 0.0f});
    Thing({0, 1.6f, 3}, {{"ball", 1}});
    Verrin::Intents::Intent ball;
    ball.Set(Words::TargetLabelComponent{"ball"});
    EXPECT_FALSE(Find(ball).IsNull());
    EXPECT_EQ(query.TargetingType, TargetingType::PointingAt);
    // Undone before the local user info and rig go away, so the finder no longer refers to them
    // during teardown.
    finder->SetServices(nullptr, users);
    Engine::XRManager::Reset();
}

// A number with a plural label turns the command into a random draw: one ball is returned and the
// others drawn ride on it.
TEST_F(FinderTest, APluralLabelWithANumberDrawsThatManyDistinctCandidates) {
    std::vector<Entity> balls;
    for (int i = 0; i < 5; ++i) balls.push_back(Thing({static_cast<float>(i) * 0.2f, 0, 3}, {{"ball", 1}}));
    Thing({0, 0, 3}, {{"box", 1}});
    // Position alone earns at most 0.9 by gaze, 0.5 plus 0.4, so the box stays below 1.01 while a
    // ball has 1.4 from its label.
    finder->_minValidScore = 1.01f;  // as the scene sets it: a label or specifier must match
    Verrin::Intents::Intent three;
    three.Set(Words::TargetLabelComponent{"balls"});
    // 2.5 becomes 3, the same rounding up that the appear event uses for its count.
    three.Set(Verrin::Intents::NumberComponent{2.5, {}});  // rounded up
    const Entity target = Find(three);
    EXPECT_EQ(query.TargetSpecificity, Words::TargetSpecificity::Random);
    EXPECT_EQ(query.TargetingType, TargetingType::None);
    // A copy, because the target is added to it and the component on the entity must stay as it
    // is.
    std::vector<Entity> chosen = target.Get<Verrin::Voice::NearbyMatchingEntities>().Entities;
    chosen.push_back(target);
    ASSERT_EQ(chosen.size(), 3u);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        // The first count shows that the entity is one of the balls and not the box, the second
        // that it was not drawn twice.
        EXPECT_EQ(std::ranges::count(balls, chosen[i]), 1) << chosen[i].ToString();
        EXPECT_EQ(std::ranges::count(chosen, chosen[i]), 1) << chosen[i].ToString();
    }
}

// Without a spoken label the looked-at thing supplies the labels to compare. If no neighbour
// shares one, the whole neighbourhood is taken instead of nothing.
TEST_F(FinderTest, TheseWithoutALabelAddNeighboursThatShareALabelElseEveryNeighbour) {
    // The looked-at thing at (0, 0, 3) and two neighbours in the sphere around it.
    std::vector<Engine::SceneObject*> placed;
    // Unlike Thing, this makes a scene object with a collider, which the search around the
    // looked-at thing needs in order to find the neighbours.
    const auto Placed = [&](const char* name, Engine::Vector3 at, std::vector<Word> labels) {
        Engine::SceneObject* o = Node(name, at);
        placed.push_back(o);
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
        const Entity entity = EntityOf(o);
        entity.Set(Labels(std::move(labels)));
        entity.Set(Verrin::Entities::Components::CenterOfMassComponent(at));
        return entity;
    };
    struct Case {
        const char* what;
        std::vector<Word> neighbourA, neighbourB;
        std::size_t expectedFurther;
    };
    // In the first row A has "ball" in common with the looked-at thing, so the box is left out. In
    // the second neither does, and both come along.
    const Case cases[] = {
        {"one shares the label", {{"ball", 1}}, {{"box", 1}}, 1},
        {"none shares a label", {{"frog", 1}}, {{"box", 1}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the objects of the previous case at once. Left in place, the old balls would
        // stand at the same points and add to the number of neighbours.
        for (Engine::SceneObject* o : placed) Engine::Object::DestroyImmediate(o);
        placed.clear();
        const Entity looked = Placed("Looked", {0, 0, 3}, {{"ball", 1}});
        const Entity a = Placed("A", {0.3f, 0, 3}, c.neighbourA);
        Placed("B", {-0.3f, 0, 3}, c.neighbourB);
        Steps(1);
        Verrin::Intents::Intent these;
        these.Set(Words::DemonstrativeComponent{Words::Demonstrative::These});
        ASSERT_EQ(Find(these), looked);
        const auto& further = looked.Get<Verrin::Voice::NearbyMatchingEntities>().Entities;
        EXPECT_EQ(further.size(), c.expectedFurther);
        // The size alone could also be met by the box; this makes sure the one neighbour is A,
        // which shares the label.
        if (c.expectedFurther == 1 && !further.empty()) EXPECT_EQ(further[0], a);
    }
}

// The label "hand" normally means the user's own hand without a search. "that" points at something
// in the scene, so the shortcut is skipped until "my" brings it back.
TEST_F(FinderTest, AHandLabelWithThatOrThoseSearchesTheSceneUnlessMySaysWhose) {
    const Entity statue = Thing({0, 0, 6}, {{"hand", 1}});
    Verrin::Intents::Intent that;
    that.Set(Words::DemonstrativeComponent{Words::Demonstrative::That});
    that.Set(Words::TargetLabelComponent{"hand"});
    EXPECT_EQ(Find(that), statue);
    // Added to the same intent, which still says "that": the possessive outweighs the
    // demonstrative.
    that.Set(Words::PossessiveComponent{Words::Possessive::My});
    EXPECT_EQ(Find(that), users->RightHand);
}

// The form of "sheep" does not tell one from many, so the words around it decide. "this" asks for
// a single one; "the" and no demonstrative leave it plural.
TEST_F(FinderTest, ALabelThatIsItsOwnPluralCountsAsPluralWithoutADemonstrativeOrWithThe) {
    Thing({0, 0, 2}, {{"sheep", 1}});
    Thing({0, 0, 3}, {{"sheep", 1}});
    struct Case {
        const char* label;
        std::optional<Words::Demonstrative> demonstrative;
        bool plural;
    };
    // The capital in the second row checks that recognising such a word does not depend on case.
    const Case cases[] = {
        {"sheep", std::nullopt, true},
        {"Sheep", std::nullopt, true},
        {"sheep", Words::Demonstrative::The, true},
        {"sheep", Words::Demonstrative::This, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Verrin::Intents::Intent sheep;
        sheep.Set(Words::TargetLabelComponent{c.label});
        if (c.demonstrative) sheep.Set(Words::DemonstrativeComponent{*c.demonstrative});
        EXPECT_FALSE(Find(sheep).IsNull());
        EXPECT_EQ(query.Plural, c.plural);
        // The specificity follows from the plural: All for many, Specific for one.
        EXPECT_EQ(query.TargetSpecificity, c.plural ? Words::TargetSpecificity::All : Words::TargetSpecificity::Specific);
    }
}

// Something on the player's own body would be hard to point at, so its position does not count and
// the label has to carry it. Commands about "him" or "her" consider beings alone.
TEST_F(FinderTest, AWornThingIsNamedNotPointedAtAndAboutSomeoneOnlyBeingsCount) {
    // Marks the wearer as the player, so the hat counts as worn by the user and not by some other
    // entity.
    users->User.Add<Verrin::Entities::Components::UserComponent>();
    const Entity hat = Thing({0, 0, 2}, {{"hat", 1}});
    hat.Set(WildWeave::IsBeingWornComponent{users->User});
    const Entity golem = Thing({0, 0, 2}, {{"golem", 1}});
    golem.Add<Verrin::Entities::Components::BeingComponent>();
    struct Case {
        const char* what;
        Entity entity;
        std::optional<std::string> target;
        bool mustBeLooking;
        bool aboutBeing;
        float expected;
    };
    // A worn thing with no spoken label has nothing left to score by in a this/that command and
    // gets 0, while naming it gives the usual 1.4.
    const Case cases[] = {
        // Worn by the player: no spatial term; in a this/that command scored by its label alone (factor 0).
        {"this hat, worn", hat, "hat", true, false, 1.4f},
        {"this, worn, no label", hat, std::nullopt, true, false, 0.0f},
        {"the hat, worn", hat, "hat", false, false, 1.4f},
        // Looked at straight from 2 m: gaze 0.5 and a distance term of 0.4 x (1 - 1/10).
        {"the golem", golem, "golem", false, false, 1.4f + 0.5f + 0.36f},
        {"him, the hat", hat, "hat", false, true, 0.0f},
        {"him, the golem", golem, "golem", false, true, 1.4f + 0.5f + 0.36f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Finder::SearchState state = State();
        state.target = c.target;
        state.mustBeLookingPointingAtTarget = c.mustBeLooking;
        state.isAboutBeing = c.aboutBeing;
        state.headPos = state.leftHandPos = state.rightHandPos = {};
        // Keeps the search from stopping at the first good score, so both hat and golem are
        // weighed in each case.
        finder->_minScoreToAutoChoose = 1000;
        finder->FindBestEntity(state);
        float gaze = 0;
        float labelMatch = 0;
        std::optional<float> scale;
        // Leaving out what is not a being is the work of FindBestEntity, not of CalculateScore.
        // For the hat in a command about a being the score is therefore set to 0 here, and the
        // search result below does the real checking.
        const float score = c.aboutBeing && !c.entity.Has<Verrin::Entities::Components::BeingComponent>()
                                ? 0.0f
                                : finder->CalculateScore(c.entity, labelMatch, gaze, scale, false, state);
        EXPECT_NEAR(score, c.expected, 1e-3f);
        // The case "this, worn, no label" enters neither branch: its score of 0 is checked above,
        // and which entity the search preferred is left open.
        if (c.expected > 0) {
            EXPECT_EQ(state.bestEntity, c.entity);
        } else if (c.aboutBeing) {
            EXPECT_NE(state.bestEntity, c.entity);
        }
    }
}

// A value outside the enumeration is reported by an exception and not treated as if no
// demonstrative had been spoken. A new enumerator therefore needs its own handling in the finder.
TEST_F(FinderTest, AnOutOfRangeDemonstrativeThrows) {
    Verrin::Intents::Intent bad;
    bad.Set(Words::DemonstrativeComponent{static_cast<Words::Demonstrative>(42)});
    EXPECT_THROW(Find(bad), Engine::ArgumentOutOfRangeException);
}

} // namespace

} // namespace VoiceTargetObjectFinderTests
