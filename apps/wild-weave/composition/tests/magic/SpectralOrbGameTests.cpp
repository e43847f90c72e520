// The spectral orb in the game as the runner composes it, on the scripted headset: the controllers make
// the gesture the game ships through the body history, the held magic's particles gate it, throw
// detection and the ordered throw listeners carry the throw (lightning ahead of the orb), the physics
// flies the shipped orb off walls into an enemy stand-in, the pause manager pauses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/LightningOrbBoot.h"
#include "apps/wild-weave/composition/tests/magic/LightningOrbGestures.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/magic/DesktopMagicThrownEvent.h"
#include "game/magic/spectral-orb/WildWeaveSpectralOrbDamage.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/math/Range.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/input/haptics/testing/RecordingHapticAction.h"
#include "packages/scene/user/UserHeadExtensions.h"

namespace SpectralOrbGameTests {

using namespace LightningOrbTest;
using Verrin::Common::Hand;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Voice::ActivateSpellVoiceEvent;
using WildWeave::WildWeaveSpectralOrb;
using WildWeave::WildWeaveSpectralOrbDamage;

namespace {

class SpectralOrbGameTest : public LightningOrbBoot {
protected:
    // Listeners for this event are kept outside the fixture, and one test registers a listener
    // that writes to a local variable. Clearing them keeps it from being called in a later test.
    void TearDown() override {
        LightningOrbBoot::TearDown();
        EntityEvents::ClearListeners<WildWeave::DesktopMagicThrownEvent>();
    }

    // Boots the game with the hands at rest and the enemy stand-in out of the way, below the floor.
    void Start() {
        LightningOrbBoot::Start(LightningOrbGestures::AtRest(InputSource::LeftHand),
                                LightningOrbGestures::AtRest(InputSource::RightHand), {0.0f, -10.0f, 0.0f},
                                {0.6f, 0.6f, 0.6f});
        // A fatal assertion in the base boot leaves only that function, so this one must stop by
        // itself before it uses objects that may not exist.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(orb->enabled());
        SceneObject* orbRoot = StoredField<Verrin::Common::Prefab>(*orb, "_bouncyCastPrefab").GameObject();
        ASSERT_NE(orbRoot, nullptr) << "the orb template";
        // This component sits on the template, not on a flying orb. The ranges are read from its
        // stored fields, since the tests need the same numbers a thrown orb starts with.
        damage = orbRoot->GetComponent<WildWeaveSpectralOrbDamage>();
        ASSERT_NE(damage, nullptr);
        slashSpeeds = StoredField<Verrin::Common::Range>(*damage, "_velocityRange");
        slashDamage = StoredField<Verrin::Common::CurvedRange>(*damage, "_damageRange");
        slashForce = StoredField<Verrin::Common::CurvedRange>(*damage, "_forceMultiplier");
        ASSERT_LT(slashDamage.min, slashDamage.max) << "the shipped orb's damage";
        // SpeedPlace divides by the width of this range, so it must not be empty.
        ASSERT_LT(slashSpeeds.min, slashSpeeds.max);
        // The orb's collider has no material of its own (a template names none): what it bounces off
        // here keeps its speed.
        Bouncy(*enemyObject);
    }

    // The shipped template's slash at a speed: its damage and force ranges at the speed's place in its
    // velocity range.
    float SlashAt(float speed) const { return slashDamage.Lerp(SpeedPlace(speed)); }
    float PushAt(float speed) const { return slashForce.Lerp(SpeedPlace(speed)); }
    // The speed's fraction of the way through the velocity range: in a range from 2 to 10, a speed
    // of 4 gives 0.25. Nothing is clamped here, so a speed outside the range gives a place below 0
    // or above 1.
    float SpeedPlace(float speed) const { return (speed - slashSpeeds.min) / (slashSpeeds.max - slashSpeeds.min); }

    static void Underhand(InputSource hand) {
        PlaceController(hand, LightningOrbGestures::Underhand(hand), LightningOrbGestures::PalmForward());
    }
    static void AtRest(InputSource hand) { Move(hand, LightningOrbGestures::AtRest(hand)); }
    // Raises the throw with a given velocity instead of swinging a controller, so a test can
    // choose its type and moment. The first test goes through the swing itself.
    void Throw(MagicThrowType type, Vector3 velocity = {0.0f, 0.0f, 6.0f}) { RaiseThrow(type, velocity); }

    // An orb is recognised by its damage component. The template carries one too but is not among
    // the live ones, as the counts of 0 after Start show.
    static std::vector<WildWeaveSpectralOrbDamage*> LiveOrbs() { return Live<WildWeaveSpectralOrbDamage>(); }
    static int Orbs() { return static_cast<int>(LiveOrbs().size()); }
    static Engine::RigidBody* Body(const WildWeaveSpectralOrbDamage* flying) {
        return flying->sceneObject().GetComponent<Engine::RigidBody>();
    }
    // A frictionless collider that gives back all of a bounce.
    void Bouncy(SceneObject& object) {
        // Made at the first use and shared by later objects. Full bounce combined by maximum and
        // zero friction combined by minimum let this material decide the contact, whatever the
        // orb's side brings.
        if (bouncy == nullptr) {
            bouncy = Engine::PhysicMaterial::Create("Bouncy");
            bouncy->SetBounciness(1.0f);
            bouncy->SetBounceCombine(Engine::PhysicMaterialCombine::Maximum);
            bouncy->SetDynamicFriction(0.0f);
            bouncy->SetStaticFriction(0.0f);
            bouncy->SetFrictionCombine(Engine::PhysicMaterialCombine::Minimum);
        }
        object.GetComponent<Engine::Collider>()->SetSharedMaterial(bouncy);
    }
    // A still, bouncy box without an entity.
    SceneObject* Wall(Vector3 position, Vector3 size) {
        // It gets no rigid body, so it stays where it is when struck, and no entity, so there is
        // nothing on it to damage.
        SceneObject* wall = SceneObject::Create("Wall");
        wall->transform().SetPosition(position);
        wall->AddComponent<Engine::BoxCollider>()->SetSize(size);
        Bouncy(*wall);
        return wall;
    }

    // The orb template's slash (its damage and cooldown).
    WildWeaveSpectralOrbDamage* damage = nullptr;
    Verrin::Common::Range slashSpeeds;
    Verrin::Common::CurvedRange slashDamage;
    Verrin::Common::CurvedRange slashForce;
    Engine::PhysicMaterial* bouncy = nullptr;
};

// The whole path of a thrown orb: particles gathered by voice, the pose held, a real swing and
// release, then the flight and the end of the orb.
TEST_F(SpectralOrbGameTest, AnUnderhandThrowWithTheGestureBecomesAnOrbAndTakesTheThrow) {
    Start();
    auto haptic = std::make_shared<Verrin::Input::Tests::RecordingHapticAction>();
    orb->SetThrowHaptic(Engine::Ref<Verrin::Input::IHapticAction>(haptic));
    GatherByVoice();
    ASSERT_GE(behavior->GetParticlesCount(), orb->MinParticleCount());
    Underhand(InputSource::RightHand);
    // The pose is held for two frames before the swing, so that the gesture is recognised by the
    // time the throw comes.
    Frames(2);

    SwingAndRelease(InputSource::RightHand, LightningOrbGestures::Underhand(InputSource::RightHand), 6.0f,
                    LightningOrbGestures::PalmForward());
    EXPECT_EQ(laterThrows, 0) << "the default cast behind the orb never hears the throw";
    ASSERT_FALSE(casts.empty());
    EXPECT_EQ(casts.back(), WildWeavePower::SpectralOrb);
    EXPECT_EQ(behavior->GetParticlesCount(), 0) << "the orb takes every held particle";
    EXPECT_EQ(haptic->played, std::vector<InputSource>{InputSource::RightHand}) << "felt in the throwing hand";
    const std::vector<WildWeaveSpectralOrbDamage*> orbs = LiveOrbs();
    ASSERT_EQ(orbs.size(), 1u);
    // Checked before another frame runs, while the orb is still near the place it was spawned.
    EXPECT_LT(Vector3::Distance(orbs[0]->transform().position(), user->RightHand()->Palm().position()), 0.2f)
        << "it leaves from the palm";
    Frames(1);
    const Vector3 velocity = Body(orbs[0])->velocity();
    EXPECT_GT(velocity.z, 4.0f) << "it flies along the throw";
    EXPECT_LT(std::fabs(velocity.x), 0.5f);
    EXPECT_EQ(orbs[0]->OrbEntity().Get<Verrin::Entities::Components::SpawnedByComponent>().Entity, entities->User)
        << "spawned by the user's entity";

    For(5.0f);
    EXPECT_EQ(Orbs(), 0) << "gone 5 s after the throw";
}


// Each case breaks one condition and keeps the others: the pose, the particle count or the throw
// type. The throw must then reach the later listener, with no orb made and no orb cast recorded.
TEST_F(SpectralOrbGameTest, ARefusedThrowGoesOnToTheDefaultCast) {
    struct Case {
        const char* what;
        int particles;
        bool underhand;
        MagicThrowType type;
    };
    const std::vector<Case> cases{
        {"the hand at the chest, palm down", 40, false, MagicThrowType::RightHand},
        {"nine particles held", 9, true, MagicThrowType::RightHand},
        {"a two-handed throw", 40, true, MagicThrowType::Both},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing first makes the count exact. The nine particles of the second case lie one
        // below the minimum of ten.
        behavior->ClearSimulatedParticles();
        behavior->RegenerateParticles(behavior->GetHandEnergyR()->transform().position(), c.particles);
        // Both hands are set in each case, so no pose is left over from the case before.
        if (c.underhand) {
            Underhand(InputSource::RightHand);
            Underhand(InputSource::LeftHand);
        } else {
            AtRest(InputSource::RightHand);
            AtRest(InputSource::LeftHand);
        }
        Frames(2);
        ASSERT_EQ(behavior->GetParticlesCount(), c.particles);
        laterThrows = 0;
        Throw(c.type);
        EXPECT_EQ(laterThrows, 1);
        EXPECT_EQ(Orbs(), 0);
        EXPECT_EQ(std::count(casts.begin(), casts.end(), WildWeavePower::SpectralOrb), 0) << "the particles are left to the default cast";
    }
    // As many as the minimum are enough.
    behavior->ClearSimulatedParticles();
    // Both hands are still underhand from the last case, so the count is what is being tested:
    // exactly the minimum is accepted. The right hand was refused moments earlier, so a refused
    // throw starts no cooldown either.
    behavior->RegenerateParticles(behavior->GetHandEnergyR()->transform().position(), orb->MinParticleCount());
    Frames(2);
    Throw(MagicThrowType::RightHand);
    EXPECT_EQ(Orbs(), 1);
}

// Both hands throwing on one frame are each judged by their own pose.
TEST_F(SpectralOrbGameTest, EachThrowingHandIsJudgedByItsOwnPoseOnTheSameFrame) {
    struct Case {
        InputSource underhand, atRest;
        WildWeavePower rightThrow, leftThrow;
    };
    // In each round one hand is underhand and the other at rest, and the expected power is given
    // for each hand's throw. The second round swaps the hands, so neither side can pass by being
    // favoured.
    const std::vector<Case> cases{
        {InputSource::LeftHand, InputSource::RightHand, WildWeavePower::WildWeave, WildWeavePower::SpectralOrb},
        {InputSource::RightHand, InputSource::LeftHand, WildWeavePower::SpectralOrb, WildWeavePower::WildWeave},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.underhand == InputSource::LeftHand ? "left underhand" : "right underhand");
        GatherByVoice();
        Underhand(c.underhand);
        AtRest(c.atRest);
        Frames(2);
        // Tells who took the throw from the later listener: if it heard the throw, the default
        // cast had it, otherwise the orb did. The orb count at the end confirms the two throws
        // credited to the orb.
        const auto power = [this](MagicThrowType type) {
            const int before = laterThrows;
            Throw(type);
            return laterThrows > before ? WildWeavePower::WildWeave : WildWeavePower::SpectralOrb;
        };
        EXPECT_EQ(power(MagicThrowType::RightHand), c.rightThrow);
        // The throw before may have used up the particles, so they are filled again; otherwise the
        // left hand could be refused for having too few.
        GatherByVoice();
        EXPECT_EQ(power(MagicThrowType::LeftHand), c.leftThrow);
        // Longer than the 0.5 s cooldown, so that in the next round a hand is refused for its pose
        // and not because it has just thrown.
        For(0.6f);
    }
    EXPECT_EQ(Orbs(), 2);
}

TEST_F(SpectralOrbGameTest, EachHandHasItsOwnCooldown) {
    Start();
    Underhand(InputSource::RightHand);
    Underhand(InputSource::LeftHand);
    Frames(2);
    // Refills the particles before each throw, which leaves the cooldown as the reason for a
    // refusal. Returns true when the later listener heard nothing, meaning that the orb took the
    // throw.
    const auto throwWith = [this](MagicThrowType type) {
        GatherByVoice();
        const int before = laterThrows;
        Throw(type);
        return laterThrows == before;
    };
    EXPECT_TRUE(throwWith(MagicThrowType::RightHand));
    EXPECT_TRUE(throwWith(MagicThrowType::LeftHand)) << "the other hand within the same half second";
    For(0.3f);
    EXPECT_FALSE(throwWith(MagicThrowType::RightHand)) << "the same hand 0.34 s later";
    // The refused throw must not start the cooldown anew: counted from the accepted one, 0.54 s is
    // past the 0.5 s, but counted from the refusal it would be only about 0.2 s.
    For(0.16f);
    EXPECT_TRUE(throwWith(MagicThrowType::RightHand)) << "the same hand 0.54 s later";
    EXPECT_EQ(Orbs(), 3);
    // The bound is a little under the 0.5 s cooldown to leave room for rounding.
    EXPECT_GE(orb->NextValidThrowTimestamp(Hand::Right), Engine::Time::timeAsDouble() + 0.49);
}

// The spoken name stands in for the gesture but not for the particles. A throw refused for lack of
// particles leaves the permission in place, and the first accepted throw uses it up.
TEST_F(SpectralOrbGameTest, ANamedOrbLetsTheNextHandThrowGoWithoutTheGesture) {
    Start();
    ActivateSpellVoiceEvent spoken(std::string("SpectralOrb"), false);
    EXPECT_TRUE(EntityEvents::Invoke(spoken)) << "the spell handler takes it";
    EXPECT_TRUE(orb->HasVoiceActivated());
    // Taken as a baseline, so the later count measures what the hand throw adds, whatever the
    // spoken name itself did.
    const int spokenOrbs = Orbs();

    // No particles: still refused.
    Throw(MagicThrowType::RightHand);
    EXPECT_EQ(laterThrows, 1);
    EXPECT_TRUE(orb->HasVoiceActivated());

    GatherByVoice();
    AtRest(InputSource::RightHand);
    Frames(2);
    Throw(MagicThrowType::RightHand);
    EXPECT_EQ(laterThrows, 1) << "taken without the gesture";
    EXPECT_EQ(Orbs(), spokenOrbs + 1);
    EXPECT_FALSE(orb->HasVoiceActivated()) << "for one throw only";

    // The cooldown has run out and the particles are full, so the missing gesture is what sends
    // this throw on to the default cast.
    For(0.6f);
    GatherByVoice();
    Throw(MagicThrowType::RightHand);
    EXPECT_EQ(laterThrows, 2);
}

// Speaking the power has two outcomes. Without a gaze ray no orb flies, but the next hand throw is
// freed from the gesture; with one, an orb leaves at once along the gaze.
TEST_F(SpectralOrbGameTest, ANamedOrbFliesAlongTheGazeFromBelowItsOriginWhenThereIsOne) {
    Start();
    // A multiplier other than 1 makes it visible in the speed: the velocity expected at the end is
    // the gaze direction times 2.
    orb->SetForceMultiplier(2.0f);
    Verrin::Common::RayData gaze;
    ASSERT_FALSE(Verrin::Scene::User::UserHeadExtensions::TryGetGazeRay(*user->Head(), gaze)) << "the head's pose is not tracked yet";
    EntityEvents::Invoke(WildWeave::WWPowerVoiceEvent{WildWeavePower::SpectralOrb});
    EXPECT_EQ(Orbs(), 0);
    EXPECT_TRUE(orb->HasVoiceActivated()) << "the next throw needs no gesture all the same";

    // The head's pose gives a gaze ray: the orb flies along it.
    TrackNode(Engine::HeadsetNode::Head, Runtime({0.0f, 1.6f, 0.0f}));
    Frames(2);
    ASSERT_TRUE(Verrin::Scene::User::UserHeadExtensions::TryGetGazeRay(*user->Head(), gaze));
    EntityEvents::Invoke(WildWeave::WWPowerVoiceEvent{WildWeavePower::SpectralOrb});
    const std::vector<WildWeaveSpectralOrbDamage*> orbs = LiveOrbs();
    ASSERT_EQ(orbs.size(), 1u);
    // The start lies VoiceOriginDrop straight below the gaze origin, and is compared before the
    // orb has flown for a frame.
    EXPECT_LT(Vector3::Distance(orbs[0]->transform().position(),
                                gaze.Origin.AsVector3() - Vector3::up() * WildWeaveSpectralOrb::VoiceOriginDrop),
              0.01f);
    EXPECT_EQ(casts.back(), WildWeavePower::SpectralOrb);
    Frames(1);
    EXPECT_LT(Vector3::Distance(Body(orbs[0])->velocity(), gaze.Direction.AsVector3() * 2.0f), 0.05f);
}

TEST_F(SpectralOrbGameTest, AnotherSpokenPowerIsNotTheOrb) {
    Start();
    EntityEvents::Invoke(WildWeave::WWPowerVoiceEvent{WildWeavePower::Lightning});
    EXPECT_FALSE(orb->HasVoiceActivated());
    EXPECT_EQ(Orbs(), 0);
}

TEST_F(SpectralOrbGameTest, AnOrbBouncesOffAWallIntoAnEnemyAndSlashesIt) {
    Start();
    // Thrown ahead and to the right at 6.7 m/s: it meets the wall on the right 1.8 m ahead and comes
    // back into the enemy; without the wall it would pass the enemy 1.8 m to its right.
    const Vector3 origin{1.0f, 1.0f, 0.5f};
    const Vector3 velocity{3.0f, 0.0f, 6.0f};
    // The wall is 0.2 m thick around x = 2.1, so its near face stands at x = 2.0, and it runs from
    // z = 0 to z = 8. The orb moves 1 m sideways for every 2 m ahead: meeting the wall 1.8 m ahead
    // puts it 0.9 m to the right, and after another 1.8 m it is back at x = 1.0 with z = 4.1,
    // where the enemy stands.
    Wall({2.1f, 1.0f, 4.0f}, {0.2f, 3.0f, 8.0f});
    PlaceEnemy({1.0f, 1.0f, 4.2f});
    Frames(1);
    // Calls the orb's own throw, so the pose and the held particles play no part and the path is
    // exactly the one laid out above.
    orb->Throw(Verrin::Common::RayData(origin, velocity));
    const std::vector<WildWeaveSpectralOrbDamage*> orbs = LiveOrbs();
    ASSERT_EQ(orbs.size(), 1u);
    Engine::RigidBody* body = Body(orbs[0]);
    const Entity orbEntity = orbs[0]->OrbEntity();
    bool bounced = false;
    // Stops at the first damage, or gives up after 100 frames so that a miss ends in a failed
    // check and not in an endless loop.
    for (int i = 0; i < 100 && damages.empty(); ++i) {
        Frames(1);
        // The orb starts with 3 m/s to the right, so a clear speed to the left can only come from
        // the wall.
        if (body->velocity().x < -1.0f) bounced = true;
    }
    EXPECT_TRUE(bounced) << "it came back off the wall";
    // The enemy is reached well under a second after the wall. Had the wall started the 1 s
    // cooldown, this slash would be missing.
    ASSERT_EQ(damages.size(), 1u) << "the wall did not start the cooldown";
    // The bounce is without loss or friction, so the speed at the enemy is still that of the
    // throw, about 6.7 m/s.
    const float speed = velocity.magnitude();
    EXPECT_NEAR(damages[0].Amount(), SlashAt(speed), 0.05f);
    EXPECT_EQ(damages[0].Type, WildWeave::DamageType::Kinetic);
    EXPECT_EQ(damageSources[0], orbEntity);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].ForceMode, Engine::ForceMode::Impulse);
    EXPECT_NEAR(pushes[0].Force.magnitude(), PushAt(speed), 0.05f);
    // The wall turns the sideways part around, so the direction expected is the throw's with x
    // going from 3 to -3.
    EXPECT_GT(Vector3::Dot(pushes[0].Force.normalized(), Vector3{-3.0f, 0.0f, 6.0f}.normalized()), 0.95f)
        << "along the orb's flight into the enemy, after the bounce";
    ASSERT_TRUE(pushes[0].SourcePosition.has_value());
    // From the centre of the 0.6 m box to a corner is about 0.52 m, so a contact on its surface
    // lies within this bound.
    EXPECT_LT(Vector3::Distance(*pushes[0].SourcePosition, enemyObject->transform().position()), 0.6f)
        << "at the contact";

    // The slash effect at the contact, under the orb, spawned by the orb's entity.
    std::vector<Verrin::Entities::EntityBehavior*> children;
    orbs[0]->sceneObject().GetComponentsInChildren(children);
    ASSERT_EQ(children.size(), 2u) << "the orb and its slash effect";
    // The search also returns the orb's own behaviour, and its place in the list is not relied on:
    // whichever of the two is not the orb is the effect.
    Verrin::Entities::EntityBehavior* effect = &children[0]->sceneObject() == &orbs[0]->sceneObject() ? children[1] : children[0];
    Entity effectEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(effect->sceneObject(), effectEntity));
    EXPECT_EQ(effectEntity.Get<Verrin::Entities::Components::SpawnedByComponent>().Entity, orbEntity);
}

TEST_F(SpectralOrbGameTest, BouncingOffTheSameEnemyTwiceWithinTheCooldownSlashesOnce) {
    Start();
    // The orb goes to and fro between the enemy and a wall 2 m behind it, 0.45 s a round at 8 m/s,
    // made twice as strong once it flies.
    PlaceEnemy({1.5f, 1.0f, 1.8f});
    Wall({1.5f, 1.0f, -0.6f}, {0.6f, 0.6f, 0.2f});
    Frames(1);
    // The enemy's near face is at z = 1.5 and the wall's at z = -0.5. With 0.45 s a round, the orb
    // meets the enemy about 0.14, 0.59, 1.04 and 1.49 s after the throw. The first meeting
    // slashes, the next two fall within the 1 s cooldown, and the fourth slashes again.
    orb->Throw(Verrin::Common::RayData(Vector3{1.5f, 1.0f, 0.3f}, Vector3{0.0f, 0.0f, 8.0f}));
    ASSERT_EQ(Orbs(), 1);
    // Set on the flying orb and not on the template, so the expected damage is twice what SlashAt
    // gives.
    LiveOrbs()[0]->StrengthModifier() = Verrin::ModifiableVars::Modifiable<float>(2.0f);
    std::vector<double> slashTimes;
    int contacts = 0;
    for (int i = 0; i < 80; ++i) {
        const float before = LiveOrbs()[0]->sceneObject().GetComponent<Engine::RigidBody>()->velocity().z;
        const std::size_t slashes = damages.size();
        Frames(1);
        const float after = LiveOrbs()[0]->sceneObject().GetComponent<Engine::RigidBody>()->velocity().z;
        // A change from forward to backward within a frame is a bounce off the enemy. The wall
        // turns the orb the other way round and is not counted.
        if (before > 0.0f && after < 0.0f) ++contacts;
        if (damages.size() > slashes) slashTimes.push_back(Engine::Time::timeAsDouble());
    }
    EXPECT_GE(contacts, 3) << "it kept bouncing off the enemy";
    ASSERT_EQ(slashTimes.size(), 2u) << "once per cooldown";
    EXPECT_GE(slashTimes[1] - slashTimes[0], damage->Cooldown());
    EXPECT_NEAR(damages[0].Amount(), 2.0f * SlashAt(8.0f), 0.1f) << "the strength modifier multiplies the damage";
}

// Two contacts that must do nothing: one with a part of the user, and one with the enemy below the
// minimum speed. In both the orb flies against something solid, so the silence does not come from
// a miss.
TEST_F(SpectralOrbGameTest, AnOrbThatHitsTheUsersHandOrASlowOneDoesNothing) {
    Start();
    // A solid hand: a box on the right hand's own object.
    SceneObject* handObject = Verrin::Entities::Components::GetGameObject(entities->RightHand);
    ASSERT_NE(handObject, nullptr);
    // Made as a child of the hand's object, so that a lookup from the box leads to an entity
    // belonging to the user, which the checks below confirm before the throw.
    SceneObject* solid = SceneObject::Create("Solid Hand", &handObject->transform());
    solid->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    Bouncy(*solid);
    Frames(1);
    Entity handEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*solid, handEntity));
    ASSERT_TRUE(handEntity.IsPartOfUser());
    std::vector<Entity> struck;
    // Damage to the hand would be raised on the hand's own entity, so a separate listener is
    // needed there. It writes to a local list.
    Ext::SubscribeTo<WildWeave::EntityDamagedEvent>(
        handEntity, Engine::Delegate<void(WildWeave::EntityDamagedEvent&)>::FromLambda(
                        &struck, [&struck, handEntity](WildWeave::EntityDamagedEvent&) { struck.push_back(handEntity); }));
    const Vector3 hand = solid->transform().position();
    // The orb starts 1 m in front of the hand and flies back at 6 m/s, so it arrives in under 0.17
    // s and has time to bounce within the wait.
    orb->Throw(Verrin::Common::RayData(hand + Vector3{0.0f, 0.0f, 1.0f}, Vector3{0.0f, 0.0f, -6.0f}));
    Engine::RigidBody* body = Body(LiveOrbs()[0]);
    For(0.3f);
    EXPECT_GT(body->velocity().z, 1.0f) << "it bounced off the hand";
    EXPECT_TRUE(struck.empty());
    // Minus infinity is the value of an orb that has not slashed yet, so the hand did not start
    // the cooldown either.
    EXPECT_EQ(LiveOrbs()[0]->TimeLastSlashed(), -std::numeric_limits<double>::infinity());

    // An orb slower than the range's minimum bounces off the enemy unharmed.
    PlaceEnemy({-3.0f, 1.0f, 2.0f});
    Frames(1);
    // Three quarters of the template's own minimum stays below it, whatever that minimum is.
    orb->Throw(Verrin::Common::RayData(Vector3{-3.0f, 1.0f, 1.0f}, Vector3{0.0f, 0.0f, 0.75f * slashSpeeds.min}));
    For(1.5f);
    EXPECT_TRUE(damages.empty());
    EXPECT_TRUE(pushes.empty());
}

// The user's scale goes into the orb's size and the multiplier into its speed: 4 m/s times 1.5 is
// 6 m/s, with no further factor from the scale of 2.
TEST_F(SpectralOrbGameTest, AScaledUserThrowsAScaledOrbAtTheForceMultiplier) {
    Start();
    user->SetScale(2.0f);
    orb->SetForceMultiplier(1.5f);
    Frames(2);
    orb->Throw(Verrin::Common::RayData(Vector3{1.0f, 1.0f, 1.0f}, Vector3{0.0f, 0.0f, 4.0f}));
    const std::vector<WildWeaveSpectralOrbDamage*> orbs = LiveOrbs();
    ASSERT_EQ(orbs.size(), 1u);
    EXPECT_FLOAT_EQ(orbs[0]->transform().localScale().x, 2.0f);
    Frames(1);
    EXPECT_NEAR(Body(orbs[0])->velocity().z, 6.0f, 0.05f);
}

TEST_F(SpectralOrbGameTest, APauseFreezesTheOrbAndDropsTheSpokenOrb) {
    Start();
    const auto pause = Scene().Resolve<Verrin::WildWeave::PauseManager>();
    // The address of this local serves as the pause key, so resuming has to name the same
    // variable.
    const int key = 0;
    PlaceEnemy({1.0f, 1.0f, 4.0f});
    Frames(1);
    orb->Throw(Verrin::Common::RayData(Vector3{1.0f, 1.0f, 1.0f}, Vector3{0.0f, 0.0f, 6.0f}));
    // With an orb already in flight, the spoken power leaves its permission waiting, which gives
    // the pause something to drop.
    EntityEvents::Invoke(WildWeave::WWPowerVoiceEvent{WildWeavePower::SpectralOrb});
    ASSERT_TRUE(orb->HasVoiceActivated());
    WildWeaveSpectralOrbDamage* flying = LiveOrbs()[0];
    For(0.1f);
    ASSERT_TRUE(pause->WantToPause(Verrin::Entities::ObjectKey(&key)));
    EXPECT_FALSE(orb->HasVoiceActivated()) << "nothing comes back on resume";
    // One frame passes before the position is noted, so the comparison starts from an orb that has
    // come to a stop.
    Frames(1);
    const Vector3 frozen = flying->transform().position();
    // Unpaused, the orb would need less than half a second from its start to the enemy's near face
    // at z = 3.7, so a full second without damage shows that it really stood still.
    For(1.0f);
    EXPECT_EQ(flying->transform().position(), frozen);
    EXPECT_TRUE(damages.empty());
    pause->WantToResume(Verrin::Entities::ObjectKey(&key));
    For(0.6f);
    EXPECT_EQ(damages.size(), 1u) << "the orb flies on after the pause";
    EXPECT_FALSE(orb->HasVoiceActivated());
}

TEST_F(SpectralOrbGameTest, TheFlatScreenThrowsAlongItsRayWithoutTakingTheThrow) {
    Start();
    int heardLater = 0;
    // Listens at the default cast's place, behind the orb. Hearing the event in each case shows
    // that the orb leaves a flat-screen throw for the others, unlike a hand throw.
    Ext::SubscribeTo<WildWeave::DesktopMagicThrownEvent>(
        entities->User,
        Engine::Delegate<void(WildWeave::DesktopMagicThrownEvent&)>::FromLambda(
            &heardLater, [&heardLater](WildWeave::DesktopMagicThrownEvent&) { ++heardLater; }),
        WildWeave::MagicThrowListenerOrder::DefaultCast);
    struct Case {
        const char* what;
        WildWeavePower power;
        bool successful;
        int orbs;
    };
    // The orb count adds up over the cases, so the two that must not throw come first and expect
    // 0.
    const std::vector<Case> cases{
        {"a cancelled orb", WildWeavePower::SpectralOrb, false, 0},
        {"another spell", WildWeavePower::Lightning, true, 0},
        {"an orb", WildWeavePower::SpectralOrb, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heardLater = 0;
        entities->User
            .Event(WildWeave::DesktopMagicThrownEvent{c.power, Verrin::Common::RayData(Vector3{1.0f, 1.0f, 1.0f}, Vector3{0.0f, 0.0f, 5.0f}),
                                                      c.successful})
            .Invoke();
        EXPECT_EQ(heardLater, 1);
        EXPECT_EQ(Orbs(), c.orbs);
    }
}

// While disabled the orb hears neither throws nor the spoken power, and its gesture instances are
// invalid. Enabling it has to bring back both the listening and the gesture.
TEST_F(SpectralOrbGameTest, DisabledItHearsNoThrowAndEnabledAgainItJudgesTheGestureAgain) {
    Start();
    Underhand(InputSource::RightHand);
    Frames(2);
    orb->SetEnabled(false);
    EXPECT_FALSE(orb->GestureInstance(Hand::Left).IsValid());
    GatherByVoice();
    Throw(MagicThrowType::RightHand);
    EXPECT_EQ(laterThrows, 1);
    EntityEvents::Invoke(WildWeave::WWPowerVoiceEvent{WildWeavePower::SpectralOrb});
    EXPECT_FALSE(orb->HasVoiceActivated());

    orb->SetEnabled(true);
    EXPECT_TRUE(orb->GestureInstance(Hand::Left).IsValid());
    // The hand is still in the pose and the particles gathered while the orb was disabled are
    // still held, so this throw succeeds without new preparation. The later listener stays at the
    // one throw it heard before.
    Throw(MagicThrowType::RightHand);
    EXPECT_EQ(laterThrows, 1);
    EXPECT_EQ(Orbs(), 1);
}

// Besides throwing, a refused setter must leave the old value alone, so the four values are read
// back afterwards.
TEST_F(SpectralOrbGameTest, SettingsThatCannotBeMeantAreRefused) {
    Start();
    const float nan = std::nanf("");
    EXPECT_THROW(orb->SetForceMultiplier(-1.0f), Engine::ArgumentOutOfRangeException);
    // Comparisons with NaN are false, so a plain test for a value below zero would let it through.
    EXPECT_THROW(orb->SetThrowCooldown(nan), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(orb->SetMinParticleCount(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(damage->SetCooldown(-0.5f), Engine::ArgumentOutOfRangeException);
    EXPECT_FLOAT_EQ(orb->ForceMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(orb->ThrowCooldown(), 0.5f);
    EXPECT_EQ(orb->MinParticleCount(), 10);
    EXPECT_FLOAT_EQ(damage->Cooldown(), 1.0f);
}

} // namespace

namespace {

// The orb's throw order as the template leaves it, or set ahead of lightning's.
class SpectralOrbOrderTest : public SpectralOrbGameTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(SpectralOrbOrderTest, OrderedBeforeLightningTheOrbTakesTheThrowFirst) {
    Start();
    EXPECT_EQ(orb->ThrowOrder(), WildWeave::MagicThrowListenerOrder::SpectralOrbDefault) << "the template keeps the default";
    const int32_t throwOrder = GetParam();
    // For the default parameter the setter is not called at all, so that run tests the order
    // exactly as the template brings it.
    if (throwOrder != orb->ThrowOrder()) orb->SetThrowOrder(throwOrder);
    GatherByVoice();
    Underhand(InputSource::RightHand);
    Frames(2);
    // With a charge lightning can take the throw as well, so the order alone decides between the
    // two.
    lightning->AddCharge(1.0f);
    Throw(MagicThrowType::RightHand);
    const bool orbFirst = throwOrder < WildWeave::MagicThrowListenerOrder::Lightning;
    EXPECT_EQ(Orbs(), orbFirst ? 1 : 0);
    EXPECT_EQ(casts.back(), orbFirst ? WildWeavePower::SpectralOrb : WildWeavePower::Lightning);
    // The charge shows who acted: lightning spends a quarter of it on its cast, while an orb that
    // goes first leaves it at 1.
    EXPECT_FLOAT_EQ(lightning->GetCharge().Charge, orbFirst ? 1.0f : 0.75f);
    EXPECT_EQ(laterThrows, 0);
}

// The first value puts the orb behind lightning, the second ahead of it.
INSTANTIATE_TEST_SUITE_P(Orders, SpectralOrbOrderTest,
                         ::testing::Values(WildWeave::MagicThrowListenerOrder::SpectralOrbDefault, -120));

} // namespace

namespace {

class SpectralOrbOrderChangeTest : public SpectralOrbGameTest {};

// Changes the order of an orb that is already listening, forwards and back again. The old place
// must be given up each time: an orb still heard ahead of lightning in the second round would take
// that throw too, and two orb casts would be counted.
TEST_F(SpectralOrbOrderChangeTest, ANewThrowOrderAppliesWhileTheOrbListens) {
    Start();
    Underhand(InputSource::RightHand);
    Frames(2);
    const auto throwCharged = [this] {
        GatherByVoice();
        lightning->AddCharge(1.0f);
        Throw(MagicThrowType::RightHand);
        // Outlasts the orb's cooldown, so the second round is decided by the order and not by a
        // hand that has just thrown.
        For(0.6f);
        return casts.back();
    };
    orb->SetThrowOrder(-120);
    EXPECT_EQ(throwCharged(), WildWeavePower::SpectralOrb) << "ahead of lightning";
    EXPECT_EQ(Orbs(), 1);
    orb->SetThrowOrder(WildWeave::MagicThrowListenerOrder::SpectralOrbDefault);
    EXPECT_EQ(throwCharged(), WildWeavePower::Lightning) << "behind it again, heard once";
    EXPECT_EQ(std::count(casts.begin(), casts.end(), WildWeavePower::SpectralOrb), 1);
    EXPECT_EQ(laterThrows, 0);
}

} // namespace

} // namespace SpectralOrbGameTests
