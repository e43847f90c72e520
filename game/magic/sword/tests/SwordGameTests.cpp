// The swords played on the headset: a blade per hand out by the gesture graph or by voice while the
// grab is held, humming and swinging with the hand, cutting entities on the physics world.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/particles/ParticleSystem.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/input/haptics/testing/ScriptedHapticsExecutor.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/testing/SpellGame.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using SpellTest::SpellGame;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using WildWeave::HandIsBeingUsedComponent;
using WildWeave::WildWeavePower;

// Adds to the shared spell game a count of sword casts, the last cast's target and shortcuts to a
// sword's parts. Tests call Boot first and then drive the hands frame by frame.
class SwordGame : public SpellGame {
protected:
    void SetUp() override {
        SpellGame::SetUp();
        Verrin::Entities::Events::EntityEvents::SubscribeTo<&SwordGame::OnCast>(this, 0);
    }
    void TearDown() override {
        // Unsubscribes before the base tears the game down, so no late cast event calls into a
        // fixture that is going away.
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<&SwordGame::OnCast>(this);
        SpellGame::TearDown();
    }

    // The right blade out by the gesture, the hand still.
    void DrawRightSword() {
        SwordPose(InputSource::RightHand);
        Grab(InputSource::RightHand, true);
        Frames(4);
        // A failed ASSERT leaves only this helper, not the test that called it, so the later
        // checks of that test still run and may fail as well.
        ASSERT_TRUE(Sword(InputSource::RightHand)->IsActive());
    }
    // The sword hand held where it is, moving at a velocity.
    static void Swing(Vector3 velocity) { PlaceController(InputSource::RightHand, RightSword, velocity); }

    SceneObject* Blade(InputSource hand) const { return &Sword(hand)->sceneObject().transform().Find("Blade")->sceneObject(); }
    // The hum plays from the sword object itself; the slicing loop has its own audio source on the
    // Blade child.
    Engine::AudioSource* Hum(InputSource hand) const { return Sword(hand)->GetComponent<Engine::AudioSource>(); }

    int swordCasts = 0;
    Entity lastCastTarget;

private:
    void OnCast(WildWeave::WildWeaveCastEvent& cast, Entity target) {
        // Every power arrives through the same event, so the others are dropped here to keep the
        // count to swords.
        if (cast.WildWeavePower != WildWeavePower::Sword) return;
        ++swordCasts;
        lastCastTarget = target;
    }
};

// The pose and the grab are first tried one at a time, then together. Once the blade is out only
// the grab holds it, so ending the pose changes nothing and letting go sheathes it.
TEST_F(SwordGame, TheGestureWithTheGrabHeldDrawsTheBladeOfThatHandAndTheReleaseSheathesIt) {
    Boot();
    SwordPose(InputSource::RightHand);
    Frames(5);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive()) << "no grab";
    // The pose is dropped before the grab begins; otherwise the two would overlap and the blade
    // would come out.
    Rest();
    Grab(InputSource::RightHand, true);
    Frames(5);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive()) << "the grab alone is no gesture";

    SwordPose(InputSource::RightHand);
    Frames(3);
    auto* right = Sword(InputSource::RightHand);
    ASSERT_TRUE(right->IsActive());
    EXPECT_FALSE(Sword(InputSource::LeftHand)->IsActive());
    EXPECT_TRUE(Blade(InputSource::RightHand)->activeSelf());
    EXPECT_TRUE(HandEntity(InputSource::RightHand).Has<HandIsBeingUsedComponent>());
    EXPECT_EQ(swordCasts, 1);
    EXPECT_EQ(lastCastTarget, HandEntity(InputSource::RightHand));
    EXPECT_EQ(recorder->Sounds("Sword On"), 1);
    EXPECT_EQ(swordHaptics->Played(InputSource::RightHand), 1);
    EXPECT_TRUE(Hum(InputSource::RightHand)->isPlaying());

    Rest();
    For(0.5f);
    EXPECT_TRUE(right->IsActive()) << "out of the gesture, the grab still held";

    Grab(InputSource::RightHand, false);
    Frames(2);
    EXPECT_FALSE(right->IsActive());
    EXPECT_FALSE(Blade(InputSource::RightHand)->activeSelf());
    EXPECT_FALSE(HandEntity(InputSource::RightHand).Has<HandIsBeingUsedComponent>(true));
    EXPECT_FALSE(Hum(InputSource::RightHand)->isPlaying());
    EXPECT_EQ(recorder->Sounds("Sword Off"), 1);
    auto* close = &right->sceneObject().transform().Find("Close Effect")->sceneObject();
    // The closing effect emits its own burst. It is counted two frames after the release, while
    // its particles are still alive.
    EXPECT_EQ(close->GetComponent<Engine::ParticleSystem>()->particleCount(), 150);
}

// The checks fall about 0.5 s and 0.8 s after the shield has gone, on either side of the 0.75 s
// wait. Pose and grab are held all along, so the blade comes out without a new gesture.
TEST_F(SwordGame, AHandFreshFromTheShieldWaitsOutTheCooldownBeforeItsBladeComes) {
    Boot();
    ShieldPose();
    Grab(InputSource::RightHand, true);
    Frames(4);
    // The shield has to have been out in the first place, or there would be no wait to measure.
    ASSERT_NE(Spectral(), nullptr);
    Grab(InputSource::RightHand, false);
    Rest();
    Frames(1);
    ASSERT_FALSE(HandEntity(InputSource::RightHand).Has<HandIsBeingUsedComponent>(true)) << "the shield left the hand";

    SwordPose(InputSource::RightHand);
    Grab(InputSource::RightHand, true);
    For(0.5f);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive()) << "0.5 s after the shield";
    For(0.3f);
    EXPECT_TRUE(Sword(InputSource::RightHand)->IsActive()) << "past 0.75 s";
}

TEST_F(SwordGame, AHandInUseDrawsNoBladeByGestureOrVoice) {
    Boot();
    HandEntity(InputSource::RightHand).WantToAdd<HandIsBeingUsedComponent>("held tool");
    SwordPose(InputSource::RightHand);
    Grab(InputSource::RightHand, true);
    // A full second outlasts the 0.75 s cooldown, so the blade staying in is owed to the hand
    // being in use and not to the wait.
    For(1.0f);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive());
    Say(WildWeavePower::Sword);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive());
    EXPECT_TRUE(Sword(InputSource::LeftHand)->IsActive()) << "the free hand answers the voice";
}

TEST_F(SwordGame, ASpokenSwordWithoutTheGrabComesOutAndGoesInTheNextFrame) {
    Boot();
    Say(WildWeavePower::Shield);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive()) << "another power";
    Say(WildWeavePower::Sword);
    EXPECT_TRUE(Sword(InputSource::RightHand)->IsActive());
    EXPECT_TRUE(Sword(InputSource::LeftHand)->IsActive());
    EXPECT_EQ(recorder->Sounds("Sword On"), 2);
    // With no grab held the blades last until the next frame, so they must be checked right after
    // the word is spoken and before any frame passes.
    Frames(1);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive());
    EXPECT_FALSE(Sword(InputSource::LeftHand)->IsActive());
    EXPECT_EQ(recorder->Sounds("Sword Off"), 2);

    // Only the left hand grabs before the word is spoken, so of the two blades only the left one
    // outlasts the following frames.
    Grab(InputSource::LeftHand, true);
    Frames(2);
    Say(WildWeavePower::Sword);
    Frames(3);
    EXPECT_TRUE(Sword(InputSource::LeftHand)->IsActive()) << "held by the grab";
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive());
}

TEST_F(SwordGame, TheHumFollowsTheHandsSpeedWithinItsClamps) {
    Boot();
    DrawRightSword();
    // The rows try both ends of each clamp. Speed 3 is cut to pitch 2 and volume 0.8, and 0.1 is
    // raised to 0.65 and 0.2. Speed 1 passes as the pitch but not as the volume, and 0.5 passes as
    // the volume but not as the pitch.
    struct Case {
        float speed, pitch, volume;
    };
    // The pitch curve gives the speed itself.
    for (const Case c : {Case{3.0f, 2.0f, 0.8f}, Case{0.1f, 0.65f, 0.2f}, Case{1.0f, 1.0f, 0.8f}, Case{0.5f, 0.65f, 0.5f}}) {
        Swing({c.speed, 0.0f, 0.0f});
        Frames(2);
        EXPECT_NEAR(Hum(InputSource::RightHand)->pitch(), c.pitch, 1e-3f) << c.speed;
        EXPECT_NEAR(Hum(InputSource::RightHand)->volume(), c.volume, 1e-3f) << c.speed;
    }
}

TEST_F(SwordGame, ASwingSoundsOncePerSwingAndNotBeforeItsCooldown) {
    Boot();
    DrawRightSword();
    // Longer than the 0.25 s cooldown, so the first swing isn't held back by it.
    For(0.3f);
    Swing({3.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(recorder->Sounds("Swing"), 1);
    EXPECT_EQ(swingHaptics->Played(InputSource::RightHand), 1);
    // By now the cooldown is over and the hand is still fast, so the count stays at 1 only because
    // the hand has not slowed down to arm the next swing.
    For(0.4f);
    EXPECT_EQ(recorder->Sounds("Swing"), 1) << "one per swing";

    Swing({1.0f, 0.0f, 0.0f});
    Frames(2);
    Swing({3.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(recorder->Sounds("Swing"), 2) << "re-armed below 2.5 m/s, the timer long past";

    Swing({1.0f, 0.0f, 0.0f});
    Frames(2);
    Swing({3.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(recorder->Sounds("Swing"), 2) << "armed again, but only 0.06 s after the last";
    // Three frames have passed since the second sound, so these seven make it 0.2 s, still too
    // early. The four after them reach 0.28 s, and the waiting swing sounds without another
    // slowdown.
    Frames(7);
    EXPECT_EQ(recorder->Sounds("Swing"), 2);
    Frames(4);
    EXPECT_EQ(recorder->Sounds("Swing"), 3) << "the timer passed 0.25 s while still fast";
}

TEST_F(SwordGame, ACutDamagesAndPushesTheEntityByTheBladesSpeedFromTheBlade) {
    Boot();
    DrawRightSword();
    SceneObject* target = Target("Log", {0.25f, 1.4f, 0.95f}, {0.2f, 0.2f, 0.2f}, true);
    Entity log;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*target, log));
    Entity blade;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*Blade(InputSource::RightHand), blade));

    // 0.5 lies under the velocity range's minimum of 1. The blade touches the log all the same, so
    // the speed alone keeps the lists empty.
    Swing({0.5f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_TRUE(recorder->damage.empty()) << "slower than the velocity range";
    EXPECT_TRUE(recorder->pushes.empty());

    Swing({3.0f, 0.0f, 0.0f});
    Frames(3);
    // The lists are emptied once the cut is under way so that exactly one frame is measured; the
    // earlier frames have raised events of their own.
    recorder->damage.clear();
    recorder->pushes.clear();
    Frame();
    ASSERT_EQ(recorder->damage.size(), 1u) << "once per frame";
    EXPECT_EQ(recorder->damage[0].target, log);
    EXPECT_EQ(recorder->damage[0].source, blade);
    // Halfway through the velocity range 1..5: damage 2 per second, push 6 per second, for 0.02 s.
    EXPECT_NEAR(recorder->damage[0].amount, 2.0f * FrameDelta, 1e-4f);
    ASSERT_EQ(recorder->pushes.size(), 1u);
    EXPECT_EQ(recorder->pushes[0].source, blade);
    EXPECT_EQ(recorder->pushes[0].mode, Engine::ForceMode::Impulse);
    // One frame's share of 6 per second is 0.12. It points along x, the way the hand moves, so y
    // has to stay at zero.
    EXPECT_NEAR(recorder->pushes[0].force.x, 6.0f * FrameDelta, 1e-4f);
    EXPECT_NEAR(recorder->pushes[0].force.y, 0.0f, 1e-4f);
    ASSERT_TRUE(recorder->pushes[0].sourcePosition.has_value());
    // The log reaches 0.1 to either side of z 0.95, so the tolerance accepts a point anywhere
    // within its depth and hardly beyond.
    EXPECT_NEAR(recorder->pushes[0].sourcePosition->z, 0.95f, 0.11f) << "at the blade where it cuts";

    Grab(InputSource::RightHand, false);
    // Two frames let the blade go in before the list is cleared, so a last cut during the release
    // isn't held against the sheathed blade.
    Frames(2);
    recorder->damage.clear();
    Frames(2);
    EXPECT_TRUE(recorder->damage.empty()) << "a sheathed blade cuts nothing";
}

TEST_F(SwordGame, CuttingThroughTheUsersOwnBodyDoesNothing) {
    Boot();
    DrawRightSword();
    // A part of the player's body in front of the blade: its collider belongs to the user's entity.
    SceneObject* player = Engine::SceneObject::Find("Player");
    ASSERT_NE(player, nullptr);
    SceneObject* arm = SceneObject::Create("Arm", &player->transform());
    // The same place and size as the log in the cutting test, and the same swing follows, so the
    // difference in outcome comes from whom the collider belongs to.
    arm->transform().SetPosition({0.25f, 1.4f, 0.95f});
    arm->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    Swing({3.0f, 0.0f, 0.0f});
    Frames(4);
    EXPECT_TRUE(recorder->damage.empty());
    EXPECT_TRUE(recorder->pushes.empty());
}

TEST_F(SwordGame, EverySliceStartAtSpeedPulsesTheHandWhileItsSoundsKeepTheirCooldown) {
    Boot();
    DrawRightSword();
    auto executor = std::make_shared<Verrin::Input::Tests::ScriptedHapticsExecutor>();
    // The slice's pulses on the right hand.
    const auto pulses = [&] {
        // Counts only pulses that match the slice's hand, length and strength, so other haptics
        // sent through this executor don't disturb the numbers. Comparing floats exactly works
        // because the constants arrive unchanged.
        return std::ranges::count_if(executor->pulses, [](const auto& p) {
            return p.source == InputSource::RightHand && p.seconds == 0.02f && p.amplitude == 0.5f;
        });
    };
    auto* slice = Blade(InputSource::RightHand)->GetComponent<WildWeave::WildWeaveSwordSliceAudioAndHaptics>();
    slice->SetHapticsExecutor(executor);
    auto* loop = Blade(InputSource::RightHand)->GetComponent<Engine::AudioSource>();
    // The loop's source gets a clip of its own so that isPlaying can show whether the slicing loop
    // was started and stopped.
    loop->SetClip(Engine::AudioClip::Create("Slicing", 44100, 1, 44100));
    Target("Post", {0.25f, 1.4f, 1.0f}, {0.1f, 0.6f, 0.1f}, true);
    // Half a metre to the side of a post only 0.1 wide, so the ray misses it and the slice ends.
    const Vector3 aside{0.25f + 0.5f, 1.4f, 0.55f};

    // Into the post, too slowly for a sound or a pulse: only the loop.
    PlaceController(InputSource::RightHand, RightSword, {0.3f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(slice->WasSlicing());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(pulses(), 0);
    EXPECT_EQ(recorder->Sounds("Slice"), 0);
    PlaceController(InputSource::RightHand, aside, {0.3f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(slice->WasSlicing());
    EXPECT_FALSE(loop->isPlaying());

    // Fills the sound cooldown before the first fast cut.
    For(0.3f);
    // One cut is two frames in the post and two beside it, 0.08 s in all. Both halves are needed,
    // since a new slice starts only after the previous one has ended.
    const auto cut = [&] {
        PlaceController(InputSource::RightHand, RightSword, {3.0f, 0.0f, 0.0f});
        Frames(2);
        PlaceController(InputSource::RightHand, aside, {3.0f, 0.0f, 0.0f});
        Frames(2);
    };
    cut();
    EXPECT_EQ(pulses(), 1);
    EXPECT_EQ(recorder->Sounds("Slice"), 1);
    EXPECT_EQ(recorder->Sounds("Slice Magic"), 1);
    cut();
    EXPECT_EQ(pulses(), 2) << "every slice start at speed";
    EXPECT_EQ(recorder->Sounds("Slice"), 1) << "0.08 s after the last sound";
    // With the time of the second cut this takes the timer past 0.25 s, so the third cut has its
    // sounds again as well as its pulse.
    For(0.3f);
    cut();
    EXPECT_EQ(pulses(), 3);
    EXPECT_EQ(recorder->Sounds("Slice"), 2);
}

} // namespace
