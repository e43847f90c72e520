// The swords of the hands' magic template, played on the booted headset: a blade per hand out by the
// shipped sword gesture or by voice while the grab is held, humming and swinging with the hand,
// cutting entities on the physics world. The shipped swords play no clips and no haptics yet: each
// sword is handed named clips and recording haptics so that what plays can be counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/SpellBoot.h"
#include "apps/wild-weave/composition/tests/magic/StoredField.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/magic/shield/WildWeaveShield.h"
#include "game/magic/shield/WildWeaveSpectralShield.h"
#include "game/magic/sword/WildWeaveSword.h"
#include "game/magic/sword/WildWeaveSwordDamage.h"
#include "game/magic/sword/WildWeaveSwordSliceAudioAndHaptics.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/input/haptics/testing/RecordingHapticAction.h"
#include "packages/input/haptics/testing/ScriptedHapticsExecutor.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/math/Range.h"

namespace SwordGameTests {

using Engine::SceneObject;
using SpellTest::RightSword;
using SpellTest::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using Verrin::Input::Tests::RecordingHapticAction;
using WildWeave::HandIsBeingUsedComponent;
using WildWeave::WildWeavePower;

namespace {

// Boots the headset game, finds the two swords and fits them with named clips and recording
// haptics, so that a test can count what plays. A test calls BootSwords first, since the accessors
// read handles filled there, then scripts poses, grabs and velocities and steps frames for the
// swords to react. One-shot sounds are counted by clip name through the recorder, while the hum is
// read from the sword's own audio source.
class SwordGame : public SpellTest::SpellBoot {
protected:
    // The subscription made in BootSwords holds a pointer to this fixture, so it is dropped before
    // the base tears the game down.
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<&SwordGame::OnCast>(this);
        SpellBoot::TearDown();
    }
    void BootSwords() {
        BootHeadset();
        // Inactive objects are searched too, so a sword is found even if its object is switched
        // off.
        const std::vector<WildWeave::WildWeaveSword*> swords = All<WildWeave::WildWeaveSword>(true);
        ASSERT_EQ(swords.size(), 2u);
        // Whatever does not resolve to the left hand lands in rightSword. Two swords on one side
        // would therefore leave the other handle empty, which the null checks after the loop
        // catch.
        for (WildWeave::WildWeaveSword* sword : swords) {
            (HandOf(*sword) == InputSource::LeftHand ? leftSword : rightSword) = sword;
            // Both swords get clips of the same names, so the recorder's counts are totals over
            // the two hands: drawing both blades gives "Sword On" twice.
            sword->SetAudio(Sound("Sword On"), Sound("Sword Off"), Sound("Swing"));
            // The two recorders are shared by both swords; tests tell the hands apart by passing
            // the input source to Played.
            sword->SetHaptics(swordHaptics, swingHaptics);
            // The hum needs a clip on the sword's audio source for isPlaying, pitch and volume to
            // be read from it. It does not go through the recorder's sound list.
            sword->GetComponent<Engine::AudioSource>()->SetClip(Engine::AudioClip::Create("Hum", 44100, 1, 44100));
            Blade(*sword)->GetComponent<WildWeave::WildWeaveSwordSliceAudioAndHaptics>()->SetSliceAudios(Sound("Slice"),
                                                                                                       Sound("Slice Magic"));
        }
        ASSERT_NE(leftSword.Get(), nullptr);
        ASSERT_NE(rightSword.Get(), nullptr);
        // Subscribed once the swords are found, so lastCastTarget stays empty until a sword is
        // cast in the test itself.
        Verrin::Entities::Events::EntityEvents::SubscribeTo<&SwordGame::OnCast>(this, 0);
    }

    // The right blade out by the gesture, the hand still.
    void DrawRightSword() {
        // Pose first, then the grab: the reverse of the order in the first test, where the grab is
        // already closed when the hand reaches the pose. Both orders have to draw the blade.
        SwordPose(InputSource::RightHand);
        Close(InputSource::RightHand, true);
        Frames(4);
        ASSERT_TRUE(Sword(InputSource::RightHand)->IsActive());
    }
    // The sword hand held where it is, moving at a velocity.
    static void Swing(Vector3 velocity) { Move(InputSource::RightHand, RightSword, velocity); }

    WildWeave::WildWeaveSword* Sword(InputSource hand) const { return (hand == InputSource::LeftHand ? leftSword : rightSword).Get(); }
    // Looks the blade up by its child name and dereferences the result at once, so the sword's
    // template must keep a direct child called "Blade".
    static SceneObject* Blade(const WildWeave::WildWeaveSword& sword) {
        return &sword.sceneObject().transform().Find("Blade")->sceneObject();
    }
    SceneObject* Blade(InputSource hand) const { return Blade(*Sword(hand)); }
    // This source sits on the sword object. The blade carries another one for the slicing loop, so
    // the two must not be mixed up.
    Engine::AudioSource* Hum(InputSource hand) const { return Sword(hand)->GetComponent<Engine::AudioSource>(); }

    Engine::Handle<WildWeave::WildWeaveSword> leftSword;
    Engine::Handle<WildWeave::WildWeaveSword> rightSword;
    std::shared_ptr<RecordingHapticAction> swordHaptics = std::make_shared<RecordingHapticAction>();
    std::shared_ptr<RecordingHapticAction> swingHaptics = std::make_shared<RecordingHapticAction>();
    // Target of the latest sword cast only; an earlier one is overwritten.
    Entity lastCastTarget;

private:
    // Filtered by power, so a shield or other cast does not replace the remembered target.
    void OnCast(WildWeave::WildWeaveCastEvent& cast, Entity target) {
        if (cast.WildWeavePower == WildWeavePower::Sword) lastCastTarget = target;
    }
};

TEST_F(SwordGame, TheGestureWithTheGrabHeldDrawsTheBladeOfThatHandAndTheReleaseSheathesIt) {
    BootSwords();
    SwordPose(InputSource::RightHand);
    Frames(5);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive()) << "no grab";
    Rest();
    Close(InputSource::RightHand, true);
    Frames(5);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive()) << "the grab alone is no gesture";

    // The grab is still closed from the step above, so reaching the pose is the one thing that
    // changes here.
    SwordPose(InputSource::RightHand);
    Frames(3);
    auto* right = Sword(InputSource::RightHand);
    ASSERT_TRUE(right->IsActive());
    EXPECT_FALSE(Sword(InputSource::LeftHand)->IsActive());
    EXPECT_TRUE(Blade(InputSource::RightHand)->activeSelf());
    EXPECT_TRUE(HandEntity(InputSource::RightHand).Has<HandIsBeingUsedComponent>());
    // Three frames have run in the pose, yet one cast is expected: the draw raises it once, not
    // once a frame.
    EXPECT_EQ(Count(WildWeavePower::Sword), 1);
    EXPECT_EQ(lastCastTarget, HandEntity(InputSource::RightHand));
    EXPECT_EQ(recorder->Sounds("Sword On"), 1);
    EXPECT_EQ(swordHaptics->Played(InputSource::RightHand), 1);
    EXPECT_TRUE(Hum(InputSource::RightHand)->isPlaying());

    // The pose is needed to draw but not to keep the blade out; from here on the grab alone holds
    // it.
    Rest();
    For(0.5f);
    EXPECT_TRUE(right->IsActive()) << "out of the gesture, the grab still held";

    Close(InputSource::RightHand, false);
    Frames(2);
    EXPECT_FALSE(right->IsActive());
    EXPECT_FALSE(Blade(InputSource::RightHand)->activeSelf());
    EXPECT_FALSE(HandEntity(InputSource::RightHand).Has<HandIsBeingUsedComponent>(true));
    EXPECT_FALSE(Hum(InputSource::RightHand)->isPlaying());
    EXPECT_EQ(recorder->Sounds("Sword Off"), 1);
    auto* close = &right->sceneObject().transform().Find("Close Effect")->sceneObject();
    // Equality with the burst size checks two things: the effect fired a single time, and its
    // particles are still alive two frames after the release.
    EXPECT_EQ(close->GetComponent<Engine::ParticleSystem>()->particleCount(), WildWeave::WildWeaveSword::CloseEffectBurst);
}

TEST_F(SwordGame, AHandFreshFromTheShieldWaitsOutTheCooldownBeforeItsBladeComes) {
    BootSwords();
    const auto shields = All<WildWeave::WildWeaveShield>();
    ASSERT_EQ(shields.size(), 1u);
    ShieldPose();
    Close(InputSource::RightHand, true);
    Frames(4);
    ASSERT_NE(shields.front()->SpectralShield(), nullptr);
    // Releasing the grab and leaving the pose ends the shield. The one frame that follows lets the
    // hand be given back before the sword gesture starts.
    Close(InputSource::RightHand, false);
    Rest();
    Frames(1);
    ASSERT_FALSE(HandEntity(InputSource::RightHand).Has<HandIsBeingUsedComponent>(true)) << "the shield left the hand";

    SwordPose(InputSource::RightHand);
    Close(InputSource::RightHand, true);
    // Pose and grab are both held from here on without a break. 0.5 s is short of the 0.75 s
    // cooldown; the further 0.3 s makes 0.8 s, and the blade has to come without a fresh gesture.
    For(0.5f);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive()) << "0.5 s after the shield";
    For(0.3f);
    EXPECT_TRUE(Sword(InputSource::RightHand)->IsActive()) << "past 0.75 s";
}

TEST_F(SwordGame, AHandInUseDrawsNoBladeByGestureOrVoice) {
    BootSwords();
    // Marks the hand as taken by something other than a spell, which both ways of drawing must
    // respect.
    HandEntity(InputSource::RightHand).WantToAdd<HandIsBeingUsedComponent>("held tool");
    SwordPose(InputSource::RightHand);
    Close(InputSource::RightHand, true);
    // Longer than the 0.75 s cooldown of the previous test, so a blade that stays away is kept
    // back by the hand being in use and not by a timer.
    For(1.0f);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive());
    // The voice event is handled during the call: the checks below run with no frame in between.
    Say(WildWeavePower::Sword);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive());
    EXPECT_TRUE(Sword(InputSource::LeftHand)->IsActive()) << "the free hand answers the voice";
}

TEST_F(SwordGame, ASpokenSwordWithoutTheGrabComesOutAndGoesInTheNextFrame) {
    BootSwords();
    Say(WildWeavePower::Shield);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive()) << "another power";
    // No grab is closed, so the blades are out only until the next frame step. They have to be
    // checked before Frames is called.
    Say(WildWeavePower::Sword);
    EXPECT_TRUE(Sword(InputSource::RightHand)->IsActive());
    EXPECT_TRUE(Sword(InputSource::LeftHand)->IsActive());
    EXPECT_EQ(recorder->Sounds("Sword On"), 2);
    Frames(1);
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive());
    EXPECT_FALSE(Sword(InputSource::LeftHand)->IsActive());
    EXPECT_EQ(recorder->Sounds("Sword Off"), 2);

    // The left hand is still at rest, not in the sword pose, so after the spoken draw only its
    // closed grab can keep the blade out. The right hand, left open, shows the contrast.
    Close(InputSource::LeftHand, true);
    Frames(2);
    Say(WildWeavePower::Sword);
    Frames(3);
    EXPECT_TRUE(Sword(InputSource::LeftHand)->IsActive()) << "held by the grab";
    EXPECT_FALSE(Sword(InputSource::RightHand)->IsActive());
}

TEST_F(SwordGame, TheHumFollowsTheHandsSpeedWithinItsClamps) {
    BootSwords();
    DrawRightSword();
    struct Case {
        float speed, pitch, volume;
    };
    // The shipped pitch curve is flat at 1 (within the 0.65..2 clamp); the volume is the speed
    // clamped to the template's 0.2..0.8.
    for (const Case c : {Case{3.0f, 1.0f, 0.8f}, Case{0.1f, 1.0f, 0.2f}, Case{1.0f, 1.0f, 0.8f}, Case{0.5f, 1.0f, 0.5f}}) {
        // The speeds go down, up and down again on one drawn sword, so the volume has to follow
        // both ways: 3 gives 0.8, 0.1 gives 0.2, 1 gives 0.8, and 0.5 passes through unclamped.
        // Only the reported velocity changes; the hand's position does not.
        Swing({c.speed, 0.0f, 0.0f});
        Frames(2);
        EXPECT_NEAR(Hum(InputSource::RightHand)->pitch(), c.pitch, 1e-3f) << c.speed;
        EXPECT_NEAR(Hum(InputSource::RightHand)->volume(), c.volume, 1e-3f) << c.speed;
    }
}

TEST_F(SwordGame, ASwingSoundsOncePerSwingAndNotBeforeItsCooldown) {
    BootSwords();
    DrawRightSword();
    // Outlasts the 0.25 s swing timer, so the first swing below cannot be held back by it.
    For(0.3f);
    Swing({3.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(recorder->Sounds("Swing"), 1);
    EXPECT_EQ(swingHaptics->Played(InputSource::RightHand), 1);
    // The timer runs out during this wait, but the hand never slows, so the swing is not armed
    // again and stays silent.
    For(0.4f);
    EXPECT_EQ(recorder->Sounds("Swing"), 1) << "one per swing";

    // Dropping below 2.5 m/s is what arms the next swing; staying at 3 m/s would not.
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
    // At 0.02 s a frame, the 0.06 s already passed and these 7 frames make 0.20 s, still inside
    // the timer. The next 4 bring it to 0.28 s, and the armed swing sounds without the hand
    // slowing again.
    Frames(7);
    EXPECT_EQ(recorder->Sounds("Swing"), 2);
    Frames(4);
    EXPECT_EQ(recorder->Sounds("Swing"), 3) << "the timer passed 0.25 s while still fast";
}

TEST_F(SwordGame, ACutDamagesAndPushesTheEntityByTheBladesSpeedFromTheBlade) {
    BootSwords();
    DrawRightSword();
    // On the props' layer: the blade finds what it cuts by the entity query's layers.
    const Entity log = EntityOf(*Box("Log", {0.25f, 1.4f, 0.95f}, {0.2f, 0.2f, 0.2f}, true, 6));
    // The blade has an entity of its own, and that one, not the hand's or the user's, is expected
    // as the source of damage and pushes.
    const Entity blade = EntityOf(*Blade(InputSource::RightHand));
    const auto* cut = Blade(InputSource::RightHand)->GetComponent<WildWeave::WildWeaveSwordDamage>();
    ASSERT_NE(cut, nullptr);
    // The ranges are read from the placed component, so the damage and push expectations follow
    // the template when it is retuned.
    const auto speeds = GameTest::StoredField<Verrin::Common::Range>(*cut, "_velocityRange");
    const auto damage = GameTest::StoredField<Verrin::Common::CurvedRange>(*cut, "_damageRange");
    const auto push = GameTest::StoredField<Verrin::Common::CurvedRange>(*cut, "_forceMultiplier");
    // Both ends are pinned because the amounts below rest on 3 m/s being the midpoint: (3 - 1) /
    // (5 - 1) = 0.5, the argument given to Lerp.
    ASSERT_EQ(speeds.min, 1.0f) << "the cases below swing at 0.5 and 3 m/s";
    ASSERT_EQ(speeds.max, 5.0f);
    // A cut that is felt: a few points and newtons a second, not the bare 0..1.
    EXPECT_GE(damage.Lerp(0.5f), 2.0f) << "the shipped blade's damage a second at half speed";
    EXPECT_GE(push.Lerp(0.5f), 2.0f) << "and its push";

    Swing({0.5f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_TRUE(recorder->damage.empty()) << "slower than the velocity range";
    EXPECT_TRUE(recorder->pushes.empty());

    // Three frames let the cut get going; the lists are then cleared so that the single frame
    // after them shows exactly what one frame raises.
    Swing({3.0f, 0.0f, 0.0f});
    Frames(3);
    recorder->damage.clear();
    recorder->pushes.clear();
    Frame();
    ASSERT_EQ(recorder->damage.size(), 1u) << "once per frame";
    EXPECT_EQ(recorder->damage[0].target, log);
    EXPECT_EQ(recorder->damage[0].source, blade);
    // Halfway through the template's velocity range 1..5: halfway through its damage and push ranges
    // (rates a second), for one frame.
    EXPECT_NEAR(recorder->damage[0].amount, damage.Lerp(0.5f) * FrameDelta, 1e-4f);
    ASSERT_EQ(recorder->pushes.size(), 1u);
    EXPECT_EQ(recorder->pushes[0].source, blade);
    // The push is already scaled by the frame's time, so it is applied as an impulse and not as a
    // continuous force.
    EXPECT_EQ(recorder->pushes[0].mode, Engine::ForceMode::Impulse);
    // The push points along the swing, which is purely along x here, hence no y part.
    EXPECT_NEAR(recorder->pushes[0].force.x, push.Lerp(0.5f) * FrameDelta, 1e-4f);
    EXPECT_NEAR(recorder->pushes[0].force.y, 0.0f, 1e-4f);
    ASSERT_TRUE(recorder->pushes[0].sourcePosition.has_value());
    // The log is 0.2 deep around z = 0.95, so it spans 0.85 to 1.05; the tolerance accepts a point
    // anywhere in that depth plus 1 cm.
    EXPECT_NEAR(recorder->pushes[0].sourcePosition->z, 0.95f, 0.11f) << "at the blade where it cuts";

    // The hand keeps its place and its 3 m/s, so the sheathing is what has to stop the damage.
    Close(InputSource::RightHand, false);
    Frames(2);
    recorder->damage.clear();
    Frames(2);
    EXPECT_TRUE(recorder->damage.empty()) << "a sheathed blade cuts nothing";
}

TEST_F(SwordGame, CuttingThroughTheUsersOwnBodyDoesNothing) {
    BootSwords();
    DrawRightSword();
    // A part of the player's body in front of the blade: its collider belongs to the user's entity.
    SceneObject* player = Verrin::Entities::Components::GetGameObject(entities->User);
    ASSERT_NE(player, nullptr);
    // Parented to the player's object and given no EntityBehavior, where Box would add one, so the
    // collider has no entity of its own.
    SceneObject* arm = SceneObject::Create("Arm", &player->transform());
    arm->transform().SetPosition({0.25f, 1.4f, 0.95f});
    arm->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    Swing({3.0f, 0.0f, 0.0f});
    Frames(4);
    EXPECT_TRUE(recorder->damage.empty());
    EXPECT_TRUE(recorder->pushes.empty());
}

TEST_F(SwordGame, EverySliceStartAtSpeedPulsesTheHandWhileItsSoundsKeepTheirCooldown) {
    BootSwords();
    DrawRightSword();
    auto executor = std::make_shared<Verrin::Input::Tests::ScriptedHapticsExecutor>();
    // The slice's pulses on the right hand.
    const auto pulses = [&] {
        // Matching hand, length and strength keeps other haptics sent through this executor out of
        // the count.
        return std::ranges::count_if(executor->pulses, [](const auto& p) {
            return p.source == InputSource::RightHand && p.seconds == 0.02f && p.amplitude == 0.5f;
        });
    };
    auto* slice = Blade(InputSource::RightHand)->GetComponent<WildWeave::WildWeaveSwordSliceAudioAndHaptics>();
    slice->SetHapticsExecutor(executor);
    auto* loop = Blade(InputSource::RightHand)->GetComponent<Engine::AudioSource>();
    loop->SetClip(Engine::AudioClip::Create("Slicing", 44100, 1, 44100));
    Box("Post", {0.25f, 1.4f, 1.0f}, {0.1f, 0.6f, 0.1f}, true);
    // The post spans x from 0.2 to 0.3, so at x = 0.75 the blade is well clear of it.
    const Vector3 aside{0.25f + 0.5f, 1.4f, 0.55f};

    // Into the post, too slowly for a sound or a pulse: only the loop.
    Move(InputSource::RightHand, RightSword, {0.3f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(slice->WasSlicing());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(pulses(), 0);
    EXPECT_EQ(recorder->Sounds("Slice"), 0);
    // The velocity stays the same and only the position changes: leaving the post, not slowing
    // down, ends the slice and its loop.
    Move(InputSource::RightHand, aside, {0.3f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(slice->WasSlicing());
    EXPECT_FALSE(loop->isPlaying());

    For(0.3f);
    // Two frames in the post and two beside it. The time outside ends the slice, so the next call
    // counts as a new start, 4 frames or 0.08 s after the previous one.
    const auto cut = [&] {
        Move(InputSource::RightHand, RightSword, {3.0f, 0.0f, 0.0f});
        Frames(2);
        Move(InputSource::RightHand, aside, {3.0f, 0.0f, 0.0f});
        Frames(2);
    };
    cut();
    EXPECT_EQ(pulses(), 1);
    EXPECT_EQ(recorder->Sounds("Slice"), 1);
    EXPECT_EQ(recorder->Sounds("Slice Magic"), 1);
    cut();
    EXPECT_EQ(pulses(), 2) << "every slice start at speed";
    EXPECT_EQ(recorder->Sounds("Slice"), 1) << "0.08 s after the last sound";
    // Lets the sound cooldown run out, so the third cut both pulses and sounds: three pulses
    // against two sounds in the end.
    For(0.3f);
    cut();
    EXPECT_EQ(pulses(), 3);
    EXPECT_EQ(recorder->Sounds("Slice"), 2);
}

} // namespace

} // namespace SwordGameTests
