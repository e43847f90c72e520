// The skull's lines in location volumes: which volume it is in (held or free, the first of overlapping
// ones, enabled ones only), how long its stay counts (orientation, stillness, its own talking), the
// effects on entering and staying, the cooldown and the once-only record, and the mural's line by level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/save/LocationReactionSaveData.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/location-reactions/FortressMuralLocationReaction.h"
#include "game/skull/location-reactions/SkullLocationBasedReactions.h"
#include "game/skull/location-reactions/SkullLocationReaction.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using Verrin::WildWeave::Save::LocationReactionSaveData;
using WildWeave::SkullLocationBasedReactions;
using WildWeave::SkullLocationReaction;
using Orientation = SkullLocationReaction::BonewickOrientation;

// Puts the tested component on the fixture's skull, with a real save record and a list of the mood
// effects pushed to the skull. Tests place the skull, let time run with Seconds and look at the
// lines spoken.
class SkullLocationTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        container->Bind<LocationReactionSaveData>().FromInstance(record);
        body = object->AddComponent<Engine::RigidBody>();
        // Kinematic, so that gravity and contacts do not move the skull away from where Place puts
        // it.
        body->SetIsKinematic(true);
        reactions = object->AddComponent<SkullLocationBasedReactions>();
        // Injected before the object is activated, so the record is bound by the first Update.
        container->Inject(*reactions);
        object->SetActive(true);
        // Enter and stay effects arrive through the same event, so the list holds both in the
        // order they were pushed.
        Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::EntityEmotionalEvent>(
            skullEntity, Engine::Delegate<void(WildWeave::EntityEmotionalEvent&)>::FromLambda(
                             this, [this](WildWeave::EntityEmotionalEvent& e) { effects.push_back(e.EmotionalEffect); }));
    }
    // A 1 m box at `at` with its line; free, held or still as the case asks.
    SkullLocationReaction* Location(const std::string& line, Vector3 at, bool mustBeGrabbed = false) {
        SceneObject* volume = Node(line + " Volume", at);
        // Inactive while it is built, so OnEnable adds the location after its collider, entity,
        // line and record are in place. The order of calls to this helper is therefore the search
        // order.
        volume->SetActive(false);
        volume->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        EntityOf(volume);
        auto* location = volume->AddComponent<SkullLocationReaction>();
        location->_audioAsset = Line(line, 0.5f);
        location->_mustBeGrabbed = mustBeGrabbed;
        container->Inject(*location);
        volume->SetActive(true);
        return location;
    }
    // Sets both because the component reads both: the body gives the test point, the transform
    // gives the orientation.
    void Place(Vector3 at, Engine::Quaternion rotation = Engine::Quaternion::identity()) {
        object->transform().SetPositionAndRotation(at, rotation);
        body->SetPosition(at);
        body->SetRotation(rotation);
    }
    int Said(const std::string& line) const { return static_cast<int>(std::count(ReactionTest::Spoken().begin(), ReactionTest::Spoken().end(), line)); }

    // The container hands out this same instance, so a test can fill it beforehand and read what a
    // use stored.
    std::shared_ptr<LocationReactionSaveData> record = std::make_shared<LocationReactionSaveData>();
    Engine::RigidBody* body = nullptr;
    SkullLocationBasedReactions* reactions = nullptr;
    std::vector<WildWeave::EmotionalEffect> effects;
};

TEST_F(SkullLocationTest, AStayOfTheLocationsDurationPlaysItsLineOnceUntilItsCooldownEnds) {
    SkullLocationReaction* shelf = Location("Shelf", {0, 0, 0});
    shelf->_minDuration = 0.5f;
    shelf->_cooldown = 3.0f;
    std::vector<Entity> triggered;
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::SkullLocationReactionTriggeredEvent>(
        shelf->Entity(), Engine::Delegate<void()>::FromLambda(this, [&] { triggered.push_back(shelf->Entity()); }));
    // The box reaches 0.5 m from its centre, so this point lies well inside.
    Place({0.1f, 0.1f, 0});
    // Just short of the 0.5 s stay; the next 0.1 s brings it to about 0.55 and over the limit.
    Seconds(0.45f);
    EXPECT_EQ(Said("Shelf"), 0);
    EXPECT_EQ(reactions->CurrentLocation(), shelf);
    Seconds(0.1f);
    EXPECT_EQ(Said("Shelf"), 1);
    EXPECT_EQ(triggered.size(), 1u);
    EXPECT_FALSE(shelf->CanBeUsed());
    // Ends the line so that the skull's talking cannot hold the second stay at 0.
    Silence();
    Seconds(1.0f);
    EXPECT_EQ(reactions->CurrentLocation(), nullptr) << "on cooldown it is no longer found";
    // About 4 s have now passed since the use: the cooldown takes 3, the second stay 0.5, and what
    // remains is too short for a third line.
    Seconds(3.0f);
    EXPECT_EQ(Said("Shelf"), 2) << "entered afresh once the cooldown ended";
}

TEST_F(SkullLocationTest, TheSearchSkipsHeldOnlyLocationsForAFreeSkullAndTakesTheFirstOfOverlappingOnes) {
    // Enabled before the others, so it comes first in the search as soon as the skull is held.
    SkullLocationReaction* held = Location("Held", {0, 0, 0}, true);
    SkullLocationReaction* first = Location("First", {0, 0, 0});
    // Covers x from -0.3 to 0.7, so the skull at 0.1 is inside this box as well as the first two.
    Location("Second", {0.2f, 0, 0});
    Place({0.1f, 0, 0});
    Seconds(0.1f);
    EXPECT_EQ(reactions->CurrentLocation(), first) << "a held-only location is ignored while the skull lies free";
    skullEntity.Add(IsGrabbedComponent{});
    Seconds(0.1f);
    EXPECT_EQ(reactions->CurrentLocation(), held) << "held, the first enabled location wins";
    // Disabling takes it out of the shared list, so the search moves on to the next match although
    // the skull is still held.
    held->SetEnabled(false);
    Seconds(0.1f);
    EXPECT_EQ(reactions->CurrentLocation(), first) << "a disabled location takes no part";
    // Long enough for First to reach its default 0.5 s. Second becomes current after that, but its
    // stay is held at 0 while First's line plays, so it does not get to speak.
    Seconds(1.0f);
    EXPECT_EQ(Said("First"), 1);
    EXPECT_EQ(Said("Second"), 0);
    EXPECT_EQ(Said("Held"), 0);
}

TEST_F(SkullLocationTest, TheStayCountsOnlyInAllowedOrientationsWhileSilentAndStill) {
    SkullLocationReaction* upright = Location("Upright", {0, 0, 0});
    upright->_allowedOrientations = Orientation::Upright;
    upright->_mustBeStill = true;
    upright->_minDuration = 0.5f;
    // Half a turn about x points the up axis straight down, a dot product of 1 against the 0.8
    // limit. The skull is in the location, yet its stay is reset in each frame.
    Place({0, 0, 0}, Engine::Quaternion::Euler({180, 0, 0}));
    Seconds(1.0f);
    EXPECT_EQ(reactions->TimeSpentInLocation(), 0.0f) << "upside down";
    Place({0, 0, 0});
    Seconds(0.2f);
    EXPECT_NEAR(reactions->TimeSpentInLocation(), 0.2f, 0.02f) << "upright again, counted from 0";

    // A body has to be dynamic to carry a velocity. Gravity is off so that the speed stays at the
    // value set below.
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    // Above the default limit of 0.3. In 0.05 s the skull drifts 0.025 m and remains in the box,
    // so the reset comes from speed and not from leaving.
    body->SetVelocity({0.5f, 0, 0});
    Seconds(0.05f);
    EXPECT_EQ(reactions->TimeSpentInLocation(), 0.0f) << "moving faster than still";
    body->SetVelocity(Vector3::zero());
    body->SetIsKinematic(true);
    // Undoes the drift, so the next phase starts again from the centre.
    Place({0, 0, 0});

    // This line is said directly, not by the location, which shows that any speech by the skull
    // holds the stay back.
    WildWeave::ReactionLine::Say(skullEntity, Line("Chatter", 1.0f).Get());
    Seconds(0.8f);
    EXPECT_EQ(reactions->TimeSpentInLocation(), 0.0f) << "held at 0 while the skull talks";
    Silence();
    // Enough for the full 0.5 s stay, counted from 0 once the skull is silent.
    Seconds(0.6f);
    EXPECT_EQ(Said("Upright"), 1);
}

TEST_F(SkullLocationTest, EnteringAppliesTheEnterEffectAndStayingItsRatePerSecond) {
    SkullLocationReaction* pond = Location("Pond", {0, 0, 0});
    // Far longer than the test runs, so no line or cooldown interferes with the effects.
    pond->_minDuration = 100.0f;
    // The second value switches the override on; without it the effect would not be pushed.
    pond->_emotionalEffectOnEnter = {WildWeave::EmotionalEffect{0.2f, 0.5f, 0.1f, 0.4f}, true};
    pond->_emotionalEffectOnStay = {WildWeave::EmotionalEffect{0.5f, 0.8f, 1.0f, 0.9f}, true};
    Place({0, 0, 0});
    // One short frame is enough for both effects: entering pushes the first, and the same Update
    // goes on to push the stay's share.
    Seconds(0.01f);
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[0].Valence, 0.2f) << "on entering";
    EXPECT_NEAR(effects[1].Valence, 0.5f * 0.01f, 1e-5f) << "a rate per second";
    EXPECT_NEAR(effects[1].Arousal, 1.0f * 0.01f, 1e-5f);
    // The limit is passed on whole, while Valence and Arousal are scaled by the frame time.
    EXPECT_EQ(effects[1].MaxValence, 0.8f);

    // Out before its duration and back: the stay restarts and the enter effect comes again.
    Place({5, 0, 0});
    Seconds(0.1f);
    EXPECT_EQ(reactions->CurrentLocation(), nullptr);
    // Drops the effects of the first visit, so index 0 is the enter effect of the second.
    effects.clear();
    Place({0, 0, 0});
    Seconds(0.01f);
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects[0].Valence, 0.2f);
    // Close to a single frame's time, which shows that nothing was kept from the first visit.
    EXPECT_NEAR(reactions->TimeSpentInLocation(), 0.01f, 1e-4f);
}

TEST_F(SkullLocationTest, AOnceOnlyLocationIsStoredWhenUsedAndNeverEnteredWhenTheRecordHoldsIt) {
    SkullLocationReaction* cellar = Location("Cellar", {0, 0, 0});
    cellar->_locationSaveDataID = {"cellar", true};
    // With no cooldown, the stored id is the one thing left that can stop a second use.
    cellar->_cooldown = 0.0f;
    SkullLocationReaction* attic = Location("Attic", {5, 0, 0});
    attic->_locationSaveDataID = {"attic", true};
    attic->_emotionalEffectOnEnter = {WildWeave::EmotionalEffect{0.2f, 0.5f, 0, 0}, true};
    // Stored after the location was enabled, which works because CanBeUsed asks the record at each
    // search.
    record->AddLocationID("attic");

    Place({0, 0, 0});
    Seconds(1.0f);
    EXPECT_EQ(Said("Cellar"), 1);
    // The test's own entry comes first; the cellar's id was added by its use, and just once.
    EXPECT_EQ(record->LocationIDs(), (std::vector<std::string>{"attic", "cellar"}));
    Silence();
    Seconds(2.0f);
    EXPECT_EQ(Said("Cellar"), 1) << "once only, whatever the cooldown";

    effects.clear();
    Place({5, 0, 0});
    Seconds(2.0f);
    // A used once-only location is skipped by the search itself, so it never becomes current and
    // its enter effect is not pushed either.
    EXPECT_EQ(reactions->CurrentLocation(), nullptr);
    EXPECT_EQ(Said("Attic"), 0);
    EXPECT_TRUE(effects.empty()) << "neither effect of a used once-only location";
}

// Needs no scene, since OrientationOf depends on the two axes alone. Turning about y leaves up
// unchanged, hence Upright at 70 degrees. At a pitch of -90 the forward axis points up and the up
// axis lies level, so no earlier test matches and the result is Sideways.
TEST(SkullLocationOrientation, TheSkullsAxesGiveItsOrientation) {
    struct Case {
        Vector3 euler;
        Orientation expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, Orientation::Upright},    {{0, 70, 0}, Orientation::Upright},   {{180, 0, 0}, Orientation::UpsideDown},
        {{90, 0, 0}, Orientation::FaceDown},  {{0, 0, 90}, Orientation::Sideways}, {{-90, 0, 0}, Orientation::Sideways},
        {{40, 0, 0}, Orientation::Upright},
    };
    for (const Case& c : cases) {
        const Engine::Quaternion q = Engine::Quaternion::Euler(c.euler);
        EXPECT_EQ(SkullLocationBasedReactions::OrientationOf(q * Vector3::up(), q * Vector3::forward()), c.expected)
            << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
    }
}

// Calls LineFor directly, so neither a location on the object nor a level record is needed.
TEST_F(SkullLocationTest, TheMuralsLineIsTheLastEntryAtOrBelowThePlayersLevel) {
    SceneObject* muralObject = Node("Mural Location");
    auto* mural = muralObject->AddComponent<WildWeave::FortressMuralLocationReaction>();
    const auto one = Line("Level One"), three = Line("Level Three"), six = Line("Level Six");
    mural->_muralReactions = {{1, one}, {3, three}, {6, six}};
    struct Case {
        int level;
        Verrin::Audio::AudioAsset* expected;
    };
    // Level 4 falls between entries 3 and 6 and takes 3; level 9 is past the end and keeps the
    // last; 1 and 6 show that an equal level counts.
    for (const Case& c : std::vector<Case>{{4, three.Get()}, {1, one.Get()}, {6, six.Get()}, {9, six.Get()}})
        EXPECT_EQ(mural->LineFor(c.level), c.expected) << c.level;
    // Level 1 is below the first entry's 2, so the loop breaks at once and the result stays null.
    mural->_muralReactions = {{2, one}, {5, three}};
    EXPECT_EQ(mural->LineFor(1), nullptr) << "the editor's line stays";
}

} // namespace
