// The courtyard's south-wall props through the game's own composition on the headset: the wall eyes
// blink, turn toward the player who walks up to them and pop out an eye when a holy grenade goes off
// beside them, and the popped eye can be picked up; a crate thrown hard at the impact patch sets off its
// blast, which hurts the crate lying in it; a grenade blows up the fuse box, which darkens, shows its
// booster crystal, frees its door and starts its fuses sparking.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/animation/LookAtAnimator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/fuse-box/ExplosiveFusebox.h"
#include "game/courtyard/fuse-box/FuseSparkBehaviour.h"
#include "game/courtyard/impact-areas/DamageForceInTrigger.h"
#include "game/courtyard/impact-areas/EffectOnImpactArea.h"
#include "game/courtyard/wall-eye/EyeBlinking.h"
#include "game/courtyard/wall-eye/WallEyeCreature.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/crystals/MagicBoosterCrystal.h"
#include "game/explosive/ExplosiveTicker.h"
#include "game/explosive/grenade/GrenadePin.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/locomotion/ILocomotionManager.h"

namespace WallEyeFuseBoxPlayTests {

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Input::InputSource;
using Grabbable = Verrin::Interaction::Interactables::Grabbable;

// The counter is a function-local static because OnDamaged is a plain function and can capture
// nothing from a test. Its value outlives a test, so whoever subscribes OnDamaged sets it back to
// zero first.
int& DamageTaken() {
    static int taken = 0;
    return taken;
}
void OnDamaged(WildWeave::EntityDamagedEvent&) { ++DamageTaken(); }

// The helpers drive the right hand as a player would: they set controller buttons and poses, then
// run frames so the game reacts. Button masks are assigned whole, so each assignment also lets go
// of every button it leaves out.
class WallPropsPlayTest : public GameTest::GameBoot {
protected:
    // The ASSERT leaves only this helper, not the test that called it. Each test therefore checks
    // HasFatalFailure straight afterwards and stops before it touches a scene that did not load.
    void BootInCourtyard() {
        Boot(true);
        ASSERT_FALSE(EnterCourtyardWithSkull().IsNull()) << "in the courtyard, the skull made";
    }
    // A missing object is recorded as a non-fatal failure and null is still returned, since
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    static SceneObject* Named(const char* name) {
        SceneObject* found = SceneObject::Find(name);
        EXPECT_NE(found, nullptr) << "the scene has " << name;
        return found;
    }
    static void StandAt(Vector3 position) {
        Scene().Resolve<Verrin::Locomotion::ILocomotionManager>()->SetPosition(position, Engine::Quaternion::identity());
        Frames(2);
    }
    static std::shared_ptr<Verrin::Interaction::Handlers::UserGrabHandler> RightGrab() {
        return Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    }
    // The object put in the right hand and the grip closed; whether the hand holds it.
    static bool TakeInRightHand(SceneObject& object) {
        const auto grab = RightGrab();
        // A physics body is moved along with its transform, so the two agree on where the object
        // is. Its speed is zeroed so that it does not drift out of reach in the frame that runs
        // before the grip closes.
        if (auto* body = object.GetComponent<Engine::RigidBody>()) {
            body->SetPosition(grab->Transform().position());
            body->SetVelocity(Vector3::zero());
        }
        object.transform().SetPosition(grab->Transform().position());
        Frame();
        Controller(InputSource::RightHand).buttons = Engine::HeadsetButton::PrimaryHandTrigger;
        Frames(3);
        return grab->IsGrabbing() && grab->Grabbed() == object.GetComponent<Grabbable>();
    }
    // An underarm toss: the right hand swings for three frames and lets go, the held body leaving with
    // the hand's speed, aimed to reach `target` after `flight` seconds.
    static void Toss(Vector3 target, float flight) {
        const Vector3 hand{0.2f, 1.2f, 0.3f};
        const Vector3 from = RightGrab()->Transform().position();
        // Plain ballistics without drag: displacement over time, plus half of gravity times the
        // flight time upward to cancel the fall. A 0.6 s flight adds 0.5 * 9.81 * 0.6, about 2.94
        // m/s of lift; a 0.35 s flight adds about 1.72 m/s.
        const Vector3 swing = (target - from) / flight + Vector3(0.0f, 0.5f * 9.81f * flight, 0.0f);
        Vector3 at = hand;
        for (int i = 0; i < 3; ++i) {
            // The hand really travels at the speed it reports: each step is the swing velocity
            // times one frame, so position and velocity tell the same story when the grip opens.
            at += swing * FrameDelta;
            Move(InputSource::RightHand, at, swing);
            Frame();
        }
        Controller(InputSource::RightHand).buttons = 0;
        Frame();
        EXPECT_FALSE(RightGrab()->IsGrabbing());
        // The hand goes back to its starting pose, so a later grab does not begin from wherever
        // the swing ended.
        Move(InputSource::RightHand, hand);
    }
    // Standing two metres east of `aim`, the player pulls a grenade's pin, cooks it for six of its seven
    // and a half seconds and tosses it to land beside `aim`, on the player's side; plays on until it
    // goes off.
    static void BlowUpAt(const char* grenadeName, Vector3 aim) {
        // The ASSERTs here leave only this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        SceneObject* grenadeObject = Named(grenadeName);
        ASSERT_NE(grenadeObject, nullptr);
        StandAt(aim + Vector3(2.0f, 0.0f, 0.0f));
        auto* pin = grenadeObject->GetComponentInChildren<WildWeave::GrenadePin>();
        ASSERT_NE(pin, nullptr);
        ASSERT_TRUE(TakeInRightHand(*grenadeObject));
        // The grip stays closed while the index trigger pulls the pin; with the index trigger
        // alone the hand would drop the grenade. Afterwards the index trigger is released and the
        // grip kept for the cooking time.
        Controller(InputSource::RightHand).buttons = Engine::HeadsetButton::PrimaryHandTrigger | Engine::HeadsetButton::PrimaryIndexTrigger;
        Frames(4);
        ASSERT_TRUE(pin->HasBeenPulled());
        Controller(InputSource::RightHand).buttons = Engine::HeadsetButton::PrimaryHandTrigger;
        // Of the 7.5 s fuse, 6 s pass in the hand and 0.6 s in flight, which leaves a little under
        // 0.9 s on the ground. The grenade goes off soon after landing, before it can roll far.
        For(6.0f);
        // The handle reads null once the grenade is destroyed, which is how the explosion is
        // noticed. The raw pointer must not be used after that.
        const Engine::Handle<SceneObject> grenade(grenadeObject);
        // The landing point is about 0.63 m from `aim`, which leaves over half a metre of bounce
        // and roll within the 1.2 m checked below.
        Toss(aim + Vector3(0.6f, -0.2f, 0.0f), 0.6f);
        Vector3 last = grenadeObject->transform().position();
        Until([&] {
            if (grenade.Get() == nullptr) return true;
            // The position is noted on every check while the grenade exists, because it cannot be
            // asked once the grenade is gone. The final value is where it went off, to within a
            // frame.
            last = grenade.Get()->transform().position();
            return false;
        }, 4.0f);
        ASSERT_EQ(grenade.Get(), nullptr) << "the fuse ran out";
        EXPECT_LT((last - aim).magnitude(), 1.2f) << "it went off at " << last.x << " " << last.y << " " << last.z;
        Frame();
    }
    // Blend shape 0 closes the lid: a weight of 100 is fully shut.
    static float Lid(const WildWeave::EyeBlinking& eye) { return eye.skinnedMeshRenderer()->GetBlendShapeWeight(0); }
};

} // namespace

TEST_F(WallPropsPlayTest, TheWallEyesBlinkWatchThePlayerComingNearAndAGrenadePopsOutAnEyeThatCanBePickedUp) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    auto* creature = Only<WildWeave::WallEyeCreature>();
    ASSERT_NE(creature, nullptr);
    std::vector<WildWeave::EyeBlinking*> eyes = Engine::SceneManager::FindObjectsOfType<WildWeave::EyeBlinking>();
    ASSERT_EQ(eyes.size(), 3u);
    Engine::Transform* rest = creature->FollowedTransform();
    ASSERT_NE(rest, nullptr) << "the eyes start on their resting target";

    // Every eyelid shuts and opens again within eight seconds.
    std::vector<float> shut(eyes.size(), 0.0f);
    // The eyes need not blink together, so the widest closing is kept for each one and the wait
    // ends when all have reached it. The comparison is exact: a lid that stops at 99 does not
    // count as shut.
    Until([&] {
        for (std::size_t i = 0; i < eyes.size(); ++i) shut[i] = std::max(shut[i], Lid(*eyes[i]));
        return std::all_of(shut.begin(), shut.end(), [](float widest) { return widest == 100.0f; });
    }, 8.0f);
    for (float widest : shut) EXPECT_EQ(widest, 100.0f);

    // The player walks up to the wall: the eyes turn one by one to something of the player's.
    const Vector3 wall = creature->transform().position();
    StandAt(Vector3(wall.x, 0.0f, wall.z + 1.6f));
    const Engine::Transform& rig = Named("TrackingSpace")->transform();
    // Anything under the player's rig is accepted, not one particular part. The search starts at
    // the parent of TrackingSpace when there is one, so its siblings count too.
    const auto onPlayer = [&] {
        const Engine::Transform* followed = creature->FollowedTransform();
        return followed != nullptr && followed != rest && followed->IsChildOf(rig.parent() != nullptr ? *rig.parent() : rig);
    };
    Until(onPlayer, 2.0f);
    ASSERT_TRUE(onPlayer()) << "watching the player";
    // The creature can already name its new target while single eyes are still switching over, so
    // the animators are compared with it only after the change has finished.
    Until([&] { return !creature->IsChangingTarget(); }, 4.0f);
    for (const auto& animator : creature->Animators()) EXPECT_EQ(animator.Get()->followTarget(), creature->FollowedTransform());
    For(1.0f);
    const Engine::Transform& eyeMesh = eyes.front()->transform();
    EXPECT_LT(Vector3::Angle(eyeMesh.forward(), creature->FollowedTransform()->position() - eyeMesh.position()), 20.0f)
        << "the eye looks at it";

    // A grenade going off at the foot of the wall pops one eye out.
    std::vector<Engine::Handle<SceneObject>> balls;
    for (const char* name : {"Wall Eyeball Left", "Wall Eyeball Middle", "Wall Eyeball Right"}) balls.emplace_back(Named(name));
    Verrin::Entities::Entity creatureEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(creature->sceneObject(), creatureEntity));
    DamageTaken() = 0;
    using Listen = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
    // The delegate is kept in a variable so that the same one is handed to both the subscribing
    // and the unsubscribing call.
    const auto onDamaged = Engine::Delegate<void(WildWeave::EntityDamagedEvent&)>::From(&OnDamaged);
    Listen::SubscribeTo<WildWeave::EntityDamagedEvent>(creatureEntity, onDamaged);
    ASSERT_NO_FATAL_FAILURE(BlowUpAt("Courtyard Holy Grenade", Vector3(wall.x, 0.25f, wall.z + 0.5f)));
    Listen::UnsubscribeFrom<WildWeave::EntityDamagedEvent>(creatureEntity, onDamaged);
    ASSERT_EQ(DamageTaken(), 1) << "the blast hit the creature";
    SceneObject* popped = nullptr;
    int loose = 0;
    // An eyeball still in its socket has a parent; a popped one is detached, so having no parent
    // is what marks it as loose.
    for (const auto& ball : balls)
        if (ball.Get() != nullptr && ball.Get()->transform().parent() == nullptr) {
            popped = ball.Get();
            ++loose;
        }
    ASSERT_EQ(loose, 1) << "one eye per hit";
    EXPECT_EQ(popped->layer(), WildWeave::WallEyeCreature::PoppedEyeLayer);
    EXPECT_NE(popped->GetComponent<Engine::RigidBody>(), nullptr);
    // One dead and two recovering account for all three eyes, and with two left the creature
    // itself must still be alive.
    int dead = 0, recovering = 0;
    for (const WildWeave::EyeBlinking* eye : eyes) {
        dead += eye->Dead() ? 1 : 0;
        recovering += eye->Recovering() ? 1 : 0;
    }
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(recovering, 2) << "the others flinch";
    EXPECT_FALSE(creature->IsDead());

    // The loose eye is a ball the hand can pick up.
    For(1.0f);
    // The hand is free here because Toss ended by opening the grip.
    EXPECT_TRUE(TakeInRightHand(*popped));
}

TEST_F(WallPropsPlayTest, ACrateThrownHardAtTheImpactPatchSetsOffItsBlastWhichHurtsTheCrate) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    SceneObject* patchObject = Named("Impact Patch");
    SceneObject* crate = Named("Breakable Crate");
    ASSERT_TRUE(patchObject != nullptr && crate != nullptr);
    auto* patch = patchObject->GetComponent<WildWeave::EffectOnImpactArea>();
    ASSERT_NE(patch, nullptr);
    Verrin::Entities::Entity crateEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*crate, crateEntity));
    const Vector3 face = patchObject->transform().position();

    StandAt(Vector3(face.x + 0.3f, 0.0f, face.z + 2.2f));
    ASSERT_TRUE(TakeInRightHand(*crate));
    // Roughly two metres in 0.35 s is close to 6 m/s. The aim point lies 0.3 m in front of the
    // patch, so the crate still carries that speed when it reaches the surface.
    Toss(face + Vector3(0.0f, 0.0f, 0.3f), 0.35f);
    Until([&] { return patch->EffectsCount() > 0; }, 2.0f);
    ASSERT_EQ(patch->EffectsCount(), 1) << "the crate's momentum set it off";
    const std::vector<WildWeave::DamageForceInTrigger*> blasts = Engine::SceneManager::FindObjectsOfType<WildWeave::DamageForceInTrigger>();
    ASSERT_EQ(blasts.size(), 1u) << "the patch's blast";
    // The blast removes itself later in the test, so it is followed through a handle rather than
    // the pointer in `blasts`.
    const Engine::Handle<SceneObject> blast(&blasts.front()->sceneObject());
    EXPECT_LT((blast.Get()->transform().position() - face).magnitude(), 0.9f) << "at the hit point";

    const auto* hum = Named("Impact Patch Hum")->GetComponent<Engine::AudioSource>();
    // The volume is read before the wait, so the fade is measured against this moment.
    const float volume = hum->volume();
    Until([&] { return crateEntity.Get<WildWeave::HealthComponent>().Current() < 1.0f; }, 3.0f);
    EXPECT_LT(crateEntity.Get<WildWeave::HealthComponent>().Current(), 1.0f) << "the blast hurt the crate in it";
    EXPECT_LT(hum->volume(), volume) << "the patch's hum fades";
    For(11.0f);
    EXPECT_EQ(blast.Get(), nullptr) << "the blast is gone after 10 s";
    // Still one: the crate coming to rest near the patch has not set it off again.
    EXPECT_EQ(patch->EffectsCount(), 1);
}

TEST_F(WallPropsPlayTest, AGrenadeBlowsUpTheFuseBoxWhichDarkensShowsItsCrystalFreesItsDoorAndSparks) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    auto* box = Only<WildWeave::ExplosiveFusebox>();
    ASSERT_NE(box, nullptr);
    // The path is looked up from the box's own transform, which also reaches children that are
    // switched off, as the crystal is before the blast.
    const auto under = [box](const char* path) {
        Engine::Transform* found = box->transform().Find(path);
        return found != nullptr ? &found->sceneObject() : nullptr;
    };
    SceneObject* crystal = under("Booster Crystal");
    SceneObject* door = under("Door");
    SceneObject* sparks = under("Fuse Sparks");
    ASSERT_TRUE(crystal != nullptr && door != nullptr && sparks != nullptr);
    EXPECT_FALSE(crystal->activeSelf());
    EXPECT_EQ(door->GetComponent<Grabbable>(), nullptr) << "shut until the blast";
    EXPECT_EQ(box->StartingColor(), box->boosterEffectWildWeaveSettings.Get()->ParticleDefaultColor());

    const Vector3 at = box->transform().position();
    ASSERT_NO_FATAL_FAILURE(BlowUpAt("Second Courtyard Holy Grenade", Vector3(at.x, 0.25f, at.z + 0.5f)));
    EXPECT_TRUE(crystal->activeSelf()) << "the booster crystal is out";
    auto* booster = crystal->GetComponent<Verrin::WildWeave::TESSERA::Prototypes::MagicBoosterCrystal>();
    ASSERT_NE(booster, nullptr);
    // Pointers are compared: the crystal must share the box's very settings object, not one with
    // equal values.
    EXPECT_EQ(booster->boosterEffectWildWeaveSettings.Get(), box->boosterEffectWildWeaveSettings.Get());
    // The burnt colour is set on this renderer through a property block, so it is read back from
    // there and not from the material.
    Engine::MaterialPropertyBlock block;
    box->_destroyedRenderer.Get()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color"), WildWeave::ExplosiveFusebox::BurntColor) << "burnt";
    EXPECT_NE(door->GetComponent<Grabbable>(), nullptr);

    EXPECT_FALSE(sparks->activeSelf());
    // BlowUpAt returns about a frame after the explosion, so 1.6 s passes the 1.5 s delay by a
    // small margin, and the check before it still finds the sparks off.
    For(1.6f);
    EXPECT_TRUE(sparks->activeSelf()) << "1.5 s after the blast";
    std::vector<WildWeave::FuseSparkBehaviour*> fuses;
    sparks->GetComponentsInChildren(fuses);
    ASSERT_EQ(fuses.size(), 2u);
    // Only the first fuse is waited for; one spark from it within 2.5 s is enough.
    Until([&] { return fuses.front()->Sparks() > 0; }, 2.5f);
    EXPECT_GT(fuses.front()->Sparks(), 0) << "sparking";
}

} // namespace WallEyeFuseBoxPlayTests
