// The hide and seek on a speaking skull with a scripted gaze, scripted eyes and two hiding places: the
// spoken request hides it asleep at a place after the announcement; a close look with a clear line, or
// taking it away, finds it (not while it speaks, not through a wall); found, it goes back only in the
// scenes of its mask. With eye tracking, shut eyes start the game and a peek calls it off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/flow/events/SceneComponent.h"
#include "game/skull/hide-and-seek/BonewickHideAndSeek.h"
#include "game/skull/hide-and-seek/FieldTables.h"
#include "game/skull/hide-and-seek/HideAndSeekComponents.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/intents/character/CharacterIntents.h"
#include "packages/common/transforms/RayData.h"
#include "packages/input/eye-tracking/IEyeTrackingInput.h"
#include "packages/input/gaze/testing/ScriptedGaze.h"
#include "packages/scene/user/UserInfo.h"

namespace BonewickHideAndSeekTests {

namespace {

using Engine::Vector3;
using ReactionTest::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::ThraneScene;
using Verrin::WildWeave::ThraneSceneMask;
using WildWeave::BonewickHideAndSeek;
namespace CharacterIntents = Verrin::WildWeave::Voice::Intents::Character;

// Both eyes of a scripted eye tracker, shut or open.
class ScriptedEyes final : public Verrin::Input::IEyeTrackingInput {
public:
    // Both subscriptions drop their handler, so a change to the scripted eyes reaches the game
    // only when it reads them.
    void SubscribeTrackingLevelChangedEvent(const Verrin::Input::GazeTrackingLevelChangedHandler&) override {}
    void UnsubscribeTrackingLevelChangedEvent(const Verrin::Input::GazeTrackingLevelChangedHandler&) override {}
    bool IsSupported() const override { return true; }
    bool SupportsConvergence() const override { return false; }
    bool IsActive() const override { return active; }
    bool StartEyeTracking() override { return true; }
    bool StopEyeTracking() override { return true; }
    // Returns a reference to the member itself, so a caller that keeps it sees later calls of
    // Shut. A value other than Left yields the right eye.
    const Verrin::Input::EyeTrackingDataReadOnly& GetData(Verrin::Input::Eye eye) const override {
        return eye == Verrin::Input::Eye::Left ? left : right;
    }
    // Stays at Tracking even when the tracker is inactive; a test switches eye tracking off
    // through IsActive alone.
    Verrin::Input::GazeTrackingLevel GetGazeTrackingLevel(Verrin::Input::Eye) const override {
        return Verrin::Input::GazeTrackingLevel::Tracking;
    }
    // Sets the validity flags along with the lids, so the closed state counts as a real reading.
    // The two eyes are separate arguments because a peek needs just one of them open.
    void Shut(bool leftShut, bool rightShut) {
        left.SetClosed(leftShut);
        right.SetClosed(rightShut);
        left.SetClosedValid(true);
        right.SetClosedValid(true);
    }

    bool active = true;
    Verrin::Input::EyeTrackingData left;
    Verrin::Input::EyeTrackingData right;
};

// Sets up a skull, a player gaze, an eye tracker and two hiding places with short timings. A test
// may still change settings or eyes after SetUp; Begin then activates the skull's object and the
// game runs.
class HideAndSeekTest : public ReactionTest::SkullFixture {
protected:
    // The order matters: the field tables precede the component they describe, the scene entity
    // exists before InScene writes to it, and the gaze and eyes are bound before Inject hands them
    // to the game.
    void SetUp() override {
        SkullFixture::SetUp();
        WildWeave::RegisterSkullHideAndSeekFieldTables();
        Entity::InitializeSceneEntity();
        InScene(ThraneScene::Tower);

        gaze = BindPlayer();
        LookAt({0.0f, 1.6f, 1.0f});
        eyes = std::make_shared<ScriptedEyes>();
        // Off by default, so tests play without eye tracking unless they turn it on before Begin.
        eyes->active = false;
        container->Bind<Verrin::Input::IEyeTrackingInput>().FromInstance(std::shared_ptr<Verrin::Input::IEyeTrackingInput>(eyes));

        // The skull stands 1 m ahead; the hiding places lie 3 m to the left and to the right.
        object->transform().SetPosition(Start);
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.12f);
        // Both places are at eye height and 45 degrees to either side of the line to the skull's
        // start, so a look at the start does not rest on a place.
        for (const Vector3 at : {Vector3(-3.0f, 1.6f, 3.0f), Vector3(3.0f, 1.6f, 3.0f)}) {
            Engine::SceneObject* place = Node("Hiding Place", at);
            EntityOf(place).Add(WildWeave::BonewickHidingPlaceComponent{});
        }

        game = object->AddComponent<BonewickHideAndSeek>();
        // Small round durations let a test stop just short of a limit and then step just past it,
        // as with 0.9 s and then 0.2 s around the 1 s stare.
        game->_durationToTriggerHideAndSeek = 2.0f;
        game->_staringDurationToFindBonewick = 1.0f;
        game->_durationForHideAndSeekHint = 10.0f;
        game->_durationToCancelHideAndSeek = 2.0f;
        game->_durationUntilTeleportingBackIfFound = 3.0f;
        // Tower alone is in the mask, so a skull found in Courtyard stays where it was found.
        game->_teleportBackSceneMask = ThraneSceneMask::Tower;
        // The announcement's 1 s is part of the time before hiding; a test that changes it must
        // change its waits too.
        game->_hideAndSeekTriggeredAudio = Line("announce", 1.0f);
        game->_foundBonewickReactionAudio = Line("found", 0.5f);
        game->_userPeekingInHideAndSeekAudio = Line("peeked", 0.5f);
        game->_userCancelledHideAndSeekAudio = Line("called off", 0.5f);
        game->_hideAndSeekHintAudio = Line("hint", 0.5f);
        game->_hideAndSeekStartedAudio = Line("started", 0.5f);
        container->Inject(*game);
    }
    // The short step after activation lets the component start up before the test acts on it.
    void Begin() {
        object->SetActive(true);
        Seconds(0.05f);
    }

    // Replaces the scene already set, so a test can change scenes midway.
    static void InScene(ThraneScene scene) { Entity::Scene().AddOrReplace(Verrin::WildWeave::SceneComponent{scene}); }
    // The eye stays at (0, 1.6, 0) and only the direction changes. For example, the point (0, 1.6,
    // -5) gives the direction (0, 0, -1), straight away from the skull's start.
    void LookAt(Vector3 point) const {
        const Vector3 origin(0.0f, 1.6f, 0.0f);
        gaze->ray = Verrin::Common::RayData(Verrin::Common::Position(origin), Verrin::Common::Direction((point - origin).normalized()));
    }
    // The spoken request, raised as the sentence-to-intent step does; whether a listener took it.
    static bool AskToPlay(CharacterIntents::LetsPlayGameIntent::Game which) {
        auto intent = std::make_shared<CharacterIntents::LetsPlayGameIntent>();
        intent->Set(CharacterIntents::LetsPlayGameComponent(which));
        Verrin::WildWeave::Voice::UserUtteredIntentEvent uttered("let's play", intent);
        return EntityEvents::Invoke(uttered);
    }
    // Waits 2.7 s, which is the 1 s announcement, the 1.5 s after it and 0.2 s to spare. A failed
    // ASSERT leaves only this helper, so callers check HasFatalFailure before they go on.
    void Hide() {
        ASSERT_TRUE(AskToPlay(CharacterIntents::LetsPlayGameIntent::Game::HideAndSeek));
        Seconds(2.7f);
        ASSERT_TRUE(game->hiding());
    }
    Vector3 SkullAt() const { return object->transform().position(); }
    bool Sleeps() const { return skullEntity.Has<WildWeave::IsSleepingComponent>(); }
    const std::vector<std::string>& Said() const { return ReactionTest::Spoken(); }

    // Straight ahead of the eye, so LookAt(Start) points along +z.
    static constexpr Vector3 Start{0.0f, 1.6f, 1.0f};
    // Shared with the container, so what a test changes here is what the game reads.
    std::shared_ptr<Verrin::Input::Tests::ScriptedGaze> gaze;
    std::shared_ptr<ScriptedEyes> eyes;
    BonewickHideAndSeek* game = nullptr;
};

} // namespace

TEST_F(HideAndSeekTest, TheSpokenRequestHidesTheSkullAsleepAtAHidingPlaceAfterTheAnnouncement) {
    Begin();
    ASSERT_EQ(game->hidingSpots().size(), 2u);
    EXPECT_FALSE(AskToPlay(CharacterIntents::LetsPlayGameIntent::Game::Riddle)) << "another game is not taken";
    EXPECT_FALSE(game->preparing());

    ASSERT_TRUE(AskToPlay(CharacterIntents::LetsPlayGameIntent::Game::HideAndSeek));
    EXPECT_TRUE(game->preparing());
    EXPECT_EQ(Said(), std::vector<std::string>{"announce"});
    // The announcement's second, then 1.5 s more.
    Seconds(2.4f);
    // At 2.4 s the wait of 1 + 1.5 = 2.5 s is not over, so the skull has not moved; the next 0.2 s
    // brings it to 2.6 s.
    EXPECT_FALSE(game->hiding());
    EXPECT_EQ(SkullAt(), Start);
    Seconds(0.2f);
    ASSERT_TRUE(game->hiding());
    EXPECT_EQ(SkullAt(), game->hidingSpotPosition());
    // Either place may be picked, at x = -3 or x = 3, so only the distance to the side is checked.
    EXPECT_EQ(std::abs(SkullAt().x), 3.0f);
    ASSERT_TRUE(Sleeps());
    EXPECT_TRUE(skullEntity.Get<WildWeave::IsSleepingComponent>().DeepSleep);
    // Being in use and being in the game are separate marks from sleep; finding the skull has to
    // clear all three.
    EXPECT_TRUE(skullEntity.Has<WildWeave::IsBeingUsedComponent>());
    EXPECT_TRUE(skullEntity.Has<WildWeave::BonewickIsInHideAndSeekComponent>());
    EXPECT_EQ(Said().back(), "started");

    // A second request is taken and changes nothing.
    EXPECT_TRUE(AskToPlay(CharacterIntents::LetsPlayGameIntent::Game::HideAndSeek));
    EXPECT_TRUE(game->hiding());
    EXPECT_EQ(Said().back(), "started");
}

// Each case: the scene the skull is found in, and whether it is back at its start after 3 s.
TEST_F(HideAndSeekTest, ALookFromItsPlaceFindsTheSkull_ItGoesBackOnlyInTheScenesOfTheMask) {
    struct Case {
        ThraneScene scene;
        bool goesBack;
    };
    Begin();
    // Both cases run on one game instance, so the second also shows that a finished round leaves
    // the game ready for another.
    for (const Case c : {Case{ThraneScene::Tower, true}, Case{ThraneScene::Courtyard, false}}) {
        SCOPED_TRACE(static_cast<int>(c.scene));
        InScene(c.scene);
        Silence();
        Hide();
        if (HasFatalFailure()) return;
        // The skull is not found while it speaks, so the line said on hiding must be over before
        // the look is timed.
        Silence();
        const Vector3 place = SkullAt();
        LookAt(place);
        // 0.9 s of looking is below the 1 s needed; with the next 0.2 s it is 1.1 s.
        Seconds(0.9f);
        EXPECT_TRUE(game->hiding());
        Seconds(0.2f);
        EXPECT_FALSE(game->hiding());
        EXPECT_EQ(Said().back(), "found");
        EXPECT_FALSE(Sleeps());
        EXPECT_FALSE(skullEntity.Has<WildWeave::IsBeingUsedComponent>());
        EXPECT_FALSE(skullEntity.Has<WildWeave::BonewickIsInHideAndSeekComponent>());
        // The game is still finishing only when a return is pending, so in Courtyard it is over at
        // once.
        EXPECT_EQ(game->finishing(), c.goesBack);
        // Longer than the 3 s before the return. Courtyard waits as long, to show that no late
        // teleport comes.
        Seconds(3.1f);
        EXPECT_EQ(SkullAt(), c.goesBack ? Start : place);
        EXPECT_FALSE(game->finishing());
        // Takes the gaze off the place, or the next round could find the skull as soon as it hides
        // there.
        LookAt(Start);
    }
}

TEST_F(HideAndSeekTest, AWallOrASpokenHintKeepsTheLookFromFindingIt_TakingItAwayFindsItWherever) {
    // Set before Begin and shortened from 10 s so that the hint comes within the test.
    game->_durationForHideAndSeekHint = 3.0f;
    InScene(ThraneScene::Courtyard);
    Begin();
    Hide();
    if (HasFatalFailure()) return;
    Silence();
    const Vector3 place = SkullAt();
    // Half of the place plus 0.8 m in height is the midpoint of the line from the eye: for (3,
    // 1.6, 3) it is (1.5, 1.6, 1.5). The 1 m cube therefore covers the line of sight.
    Engine::SceneObject* wall = Node("Wall", place * 0.5f + Vector3(0.0f, 0.8f, 0.0f));
    wall->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    LookAt(place);
    // Half a second more than the stare needs, so only the wall can have prevented the find.
    Seconds(1.5f);
    EXPECT_TRUE(game->hiding()) << "the wall hides it";
    Engine::SceneObject::Destroy(wall);
    // A trigger volume in the way hides nothing.
    Engine::SceneObject* volume = Node("Volume", place * 0.5f + Vector3(0.0f, 0.8f, 0.0f));
    // Same spot and size as the wall, so the trigger flag is the only difference.
    auto* trigger = volume->AddComponent<Engine::BoxCollider>();
    trigger->SetSize({1.0f, 1.0f, 1.0f});
    trigger->SetIsTrigger(true);

    // The hint comes 3 s into hiding; the look begins with it and counts only once the hint has ended.
    LookAt({0.0f, 1.6f, -5.0f});
    const size_t before = Said().size();
    // Steps by 0.01 s to stop close to the start of the hint. The limit of 400 steps, about 4 s,
    // ends the loop if no hint comes, and the next assertion then fails.
    for (int i = 0; i < 400 && Said().size() == before; ++i) Seconds(0.01f);
    ASSERT_EQ(Said().back(), "hint");
    LookAt(place);
    Silence();
    // With the hint over, the full 1 s is still needed: 0.9 s is too short and 1.1 s is enough.
    Seconds(0.9f);
    EXPECT_TRUE(game->hiding()) << "the find timer waited for the hint";
    Seconds(0.2f);
    EXPECT_FALSE(game->hiding());
    Silence();

    Hide();
    if (HasFatalFailure()) return;
    Silence();
    LookAt({0.0f, 1.6f, -5.0f});
    // The gaze points away from both places, so the move alone must lead to the find.
    object->transform().SetPosition(SkullAt() + Vector3(0.3f, 0.0f, 0.0f));
    Seconds(1.1f);
    EXPECT_FALSE(game->hiding()) << "taken 0.3 m away, it counts as found";
    EXPECT_EQ(Said().back(), "found");
}

TEST_F(HideAndSeekTest, WithoutHidingPlacesThereIsNoGame) {
    // The entities are copied out first because removing the component changes the registry that
    // the loop walks.
    std::vector<Entity> places;
    for (const Entity spot : Verrin::Entities::Components::EntityComponentsRegistry<WildWeave::BonewickHidingPlaceComponent>::GetEntities())
        places.push_back(spot);
    for (const Entity spot : places) spot.Remove<WildWeave::BonewickHidingPlaceComponent>();
    Begin();
    // The request still counts as taken although no game can start; the silence and the unmoved
    // skull show that nothing followed.
    EXPECT_TRUE(AskToPlay(CharacterIntents::LetsPlayGameIntent::Game::HideAndSeek));
    // Past the 2.5 s after which a normal game would have hidden the skull.
    Seconds(3.0f);
    EXPECT_FALSE(game->preparing());
    EXPECT_FALSE(game->hiding());
    EXPECT_TRUE(Said().empty());
    EXPECT_EQ(SkullAt(), Start);
}

TEST_F(HideAndSeekTest, WithEyeTrackingShutEyesWhileLookingStartTheGame_KeptShutItHides) {
    eyes->active = true;
    eyes->Shut(false, false);
    Begin();
    LookAt({0.0f, 1.6f, -5.0f});
    eyes->Shut(true, true);
    // Longer than the 2 s of shut eyes that start a game, so the gaze is the only condition not
    // met.
    Seconds(2.5f);
    EXPECT_FALSE(game->preparing()) << "the player did not look at the skull";
    LookAt(Start);
    // Only 0.1 s after the look returns the game prepares, so the time the eyes were shut while
    // looking away counts towards the 2 s.
    Seconds(0.1f);
    ASSERT_TRUE(game->preparing());
    // Crosses the 2.5 s of announcement and wait with both eyes still shut, hence no peek.
    Seconds(2.6f);
    EXPECT_TRUE(game->hiding());
    EXPECT_FALSE(game->userPeeked());
}

TEST_F(HideAndSeekTest, WithEyeTrackingOneEyeOpenDuringTheAnnouncementIsAPeek_TheGameIsCalledOff) {
    eyes->active = true;
    eyes->Shut(false, false);
    Begin();
    ASSERT_TRUE(AskToPlay(CharacterIntents::LetsPlayGameIntent::Game::HideAndSeek));
    // One open eye is enough: the player counts as not looking only with both shut.
    eyes->Shut(true, false);
    // Past the moment of hiding at 2.5 s; the peek is settled by then and the skull stays at its
    // start.
    Seconds(2.6f);
    EXPECT_FALSE(game->hiding());
    EXPECT_TRUE(game->userPeeked());
    EXPECT_EQ(SkullAt(), Start);
    EXPECT_EQ(Said().back(), "peeked");
    // Passes the 2 s set as _durationToCancelHideAndSeek; with the eye still open the game is
    // called off and the peek flag is cleared.
    Seconds(2.1f);
    EXPECT_EQ(Said().back(), "called off");
    EXPECT_FALSE(game->userPeeked());
    EXPECT_FALSE(skullEntity.Has<WildWeave::BonewickIsInHideAndSeekComponent>());
}

// SetUp leaves the tracker bound but inactive, so the game goes ahead although no eye is ever
// shut.
TEST_F(HideAndSeekTest, WithoutEyeTrackingThePlayerNeverPeeks) {
    Begin();
    ASSERT_TRUE(AskToPlay(CharacterIntents::LetsPlayGameIntent::Game::HideAndSeek));
    Seconds(2.6f);
    EXPECT_TRUE(game->hiding());
    EXPECT_FALSE(game->userPeeked());
}

} // namespace BonewickHideAndSeekTests
