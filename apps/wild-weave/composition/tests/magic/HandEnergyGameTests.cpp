// The hand energy effects of the booted game on the player's real rig: the scripted headset moves the
// controllers, the hands carry the effects, and the held magic's particle system is the real one (the
// game ships no mouth counter: the eating case adds one on it).
#include <gtest/gtest.h>

#include <vector>

#include "apps/wild-weave/composition/tests/magic/HeldMagicBoot.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/magic/held/HandEnergyCastingEffect.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/particle-effectors/ParticleSystemEffectors.h"

namespace HandEnergyGameTests {

using namespace HeldMagicBootTest;
using Verrin::ParticleEffectors::Effectors::GravityParticleEffector;
using Verrin::ParticleEffectors::ParticleCountWithinRadius;
using WildWeave::HandEnergyCastingEffect;

namespace {

// Gives the cases particle systems whose contents only the test and the effect under test change,
// so a count or a velocity read later can be compared with an exact number.
class HandEnergyGameTest : public HeldMagicBoot {
protected:
    // Still particles that live 10 s, at a point, in a system of their own.
    static Engine::ParticleSystem* StillParticles(const char* name, Vector3 at, int count) {
        Engine::ParticleSystem* system = SceneObject::Create(name)->AddComponent<Engine::ParticleSystem>();
        // A new system may already be playing. It is stopped and emptied, and emission goes off
        // below, so the count stays what SetParticles put in. With no gravity, a particle gains
        // velocity only if something pulls it.
        system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        system->main().gravityModifier = 0.0f;
        system->emission().enabled = false;
        SetParticles(*system, at, count);
        return system;
    }
    // Replaces whatever the system held: going from 10 to 25 leaves 25, not 35. The velocity is
    // left at its default, so the particles start at rest.
    static void SetParticles(Engine::ParticleSystem& system, Vector3 at, int count) {
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(count));
        for (Engine::Particle& p : particles) {
            p.position = at;
            // Ten seconds outlasts the longest stretch a case runs on one filling (a little over 4
            // s in the sound case), so a drop in the count never comes from old age.
            p.startLifetime = p.remainingLifetime = 10.0f;
        }
        system.SetParticles(particles);
    }
    // The counter sits on the particle system's own object, while the centre it measures from may
    // belong to another object, such as the hand or the mouth.
    static ParticleCountWithinRadius* Counter(Engine::ParticleSystem& system, Engine::Transform& center, float radius) {
        auto* counter = system.sceneObject().AddComponent<ParticleCountWithinRadius>();
        counter->SetCenterOfRadius(&center);
        counter->SetRadius(radius);
        return counter;
    }
};

TEST_F(HandEnergyGameTest, TheHandsVelocityIsMeasuredFromTheMovingHandAndIsZeroWhilePaused) {
    BootHeadset();
    EXPECT_EQ(energyR->HandVelocity(), 0.0f) << "a hand at rest";
    // 1 cm per 20 ms frame to the right and 0.5 cm down: 0.5 m/s and 0.25 m/s.
    Vector3 at = RightRest;
    for (int i = 0; i < 10; ++i) {
        at += Vector3{0.01f, -0.005f, 0.0f};
        PlaceController(InputSource::RightHand, at);
        Frame();
    }
    EXPECT_NEAR(energyR->HandVelocityVector().x, 0.5f, 1e-3f);
    EXPECT_NEAR(energyR->HandVelocityVector().y, -0.25f, 1e-3f);
    EXPECT_NEAR(energyR->HandVelocityVector().z, 0.0f, 1e-3f);
    // The length of the vector: the square root of 0.5² + 0.25² = 0.3125, about 0.559.
    EXPECT_NEAR(energyR->HandVelocity(), 0.559f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(energyR->HandVelocity(), 0.0f, 1e-4f) << "the hand stopped";

    const auto pause = Scene().Resolve<Verrin::WildWeave::PauseManager>();
    const int key = 0;
    ASSERT_TRUE(pause->WantToPause(Verrin::Entities::ObjectKey(&key)));
    Frame(); // the pause takes hold at the end of the frame
    // The controller keeps moving 2 cm a frame, so the zero comes from the pause and not from a
    // hand at rest. The comparisons are exact because dividing the movement by a frame time of
    // zero would give infinity or NaN, and both fail here.
    for (int i = 0; i < 5; ++i) {
        at += Vector3{0.02f, 0.0f, 0.0f};
        PlaceController(InputSource::RightHand, at);
        Frame();
        EXPECT_EQ(energyR->HandVelocity(), 0.0f) << "a frame of no time";
        EXPECT_TRUE(energyR->HandVelocityVector().ExactlyEquals(Vector3::zero()));
    }
}

TEST_F(HandEnergyGameTest, TheHandSoundsFollowTheParticlesNearTheHand) {
    // The common factor is particles / 50, capped at 1. With 10 particles it is 0.2, and the
    // addon's own 10 / 100 is raised to 0.2, giving 0.2 × 0.2 = 0.04. With 25 it is 0.5 × 0.25 =
    // 0.125. With none the common factor is 0, so the addon is silent despite its lower bound of
    // 0.2.
    const struct {
        int particles;
        float factor;      // of all hand sounds
        float addonVolume; // factor × the addon's own factor (particles / 100 within 0.2..1)
    } cases[] = {
        {0, 0.0f, 0.0f},     {10, 0.2f, 0.04f},  {25, 0.5f, 0.125f},
        {50, 1.0f, 0.5f},    {80, 1.0f, 0.8f},   {150, 1.0f, 1.0f},
    };
    BootHeadset();
    auto* conductor = energyR->sceneObject().AddComponent<Engine::AudioSource>();
    auto* addon = energyR->sceneObject().AddComponent<Engine::AudioSource>();
    energyR->SetSounds(conductor, addon);
    // The conductor plays at this volume times the common factor, so 10 particles give 0.2 × 0.6 =
    // 0.12.
    energyR->SetConductorAudioVolume(0.6f);
    Engine::ParticleSystem* near = StillParticles("Near", energyR->transform().position(), 0);
    energyR->SetParticleCounter(Counter(*near, energyR->transform(), 0.3f));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.particles);
        SetParticles(*near, energyR->transform().position(), c.particles);
        Frames(3);
        EXPECT_FLOAT_EQ(energyR->allAudioMultiplier(), c.factor);
        EXPECT_NEAR(conductor->volume(), c.factor * 0.6f, 1e-5f);
        EXPECT_NEAR(addon->volume(), c.addonVolume, 1e-5f);
        EXPECT_FLOAT_EQ(conductor->pitch(), 1.0f) << "a still hand's pitch is held at 1";
    }

    // The 150 particles of the last case are still at the hand, so the factor stays 1 and the
    // source's volume equals the conductor volume while it fades. The fade up has ended by 2.1 s,
    // and so has the fade to silence after the stop.
    energyR->StartAudioEffects();
    For(1.0f);
    EXPECT_GT(energyR->conductorAudioVolume(), 0.6f) << "on its way from 0.6 to 0.7";
    For(1.1f);
    EXPECT_FLOAT_EQ(energyR->conductorAudioVolume(), 0.7f);
    EXPECT_NEAR(conductor->volume(), 0.7f, 1e-5f) << "150 particles: the full factor";
    energyR->StopAudioEffects();
    For(2.1f);
    EXPECT_FLOAT_EQ(energyR->conductorAudioVolume(), 0.0f);
    EXPECT_EQ(conductor->volume(), 0.0f);
}

TEST_F(HandEnergyGameTest, AGrabbingHandDoesNotPullParticles) {
    BootHeadset();
    auto* effector = energyR->sceneObject().AddComponent<GravityParticleEffector>();
    effector->SetRadiusMax(2.0f);
    effector->SetForce(10.0f);
    energyR->SetMainHandEffector(effector);
    const Vector3 palm = energyR->transform().position();
    // One metre ahead of the palm, inside the effector's 2 m reach. A pull towards the hand
    // therefore shows as a negative z velocity.
    Engine::ParticleSystem* loose = StillParticles("Loose", palm + Vector3{0.0f, 0.0f, 1.0f}, 1);
    loose->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleSystemEffectors>()->SetParticleEffectors({effector});
    Frames(3);
    std::vector<Engine::Particle> particle(1);
    loose->GetParticles(particle);
    EXPECT_LT(particle[0].velocity.z, -0.1f) << "an empty hand pulls";
    EXPECT_EQ(effector->ForceMultiplier(), 1.0f);
    EXPECT_EQ(effector->RadiusMax(), 2.0f) << "a weak pull keeps its radius";

    const auto grabHandler = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    // The ball must be at the grab handler before the hand closes; otherwise the fist closes on
    // nothing and the grab asserted below never happens.
    ASSERT_NE(HoldUpTheRedBall(grabHandler->Transform().position()), nullptr);
    Frames(3);
    Close(InputSource::RightHand, true);
    Frames(3);
    ASSERT_TRUE(grabHandler->IsGrabbing());
    EXPECT_EQ(effector->ForceMultiplier(), 0.0f);
    // A fresh particle at rest replaces the one already pulled, whose leftover velocity would fail
    // the exact zero check.
    SetParticles(*loose, palm + Vector3{0.0f, 0.0f, 1.0f}, 1);
    Frames(5);
    loose->GetParticles(particle);
    EXPECT_TRUE(particle[0].velocity.ExactlyEquals(Vector3::zero())) << "a holding hand pulls nothing";
}

TEST_F(HandEnergyGameTest, ParticlesAreEatenOnlyAfterTheHandStaysAtTheMouth) {
    // The hand is at the mouth for 0.7 + 0.4 + 0.3 = 1.4 s, and nothing may be gone at 1.1 s. In
    // the last case only 0.7 s follow the frame away, so the particles survive if the count
    // restarts, but would be eaten if it merely paused.
    const struct {
        const char* name;
        int particles;
        bool canEat;
        bool leaveOnce; // the hand leaves the mouth for one frame after 0.7 s
        bool eaten;     // after 1.4 s
    } cases[] = {
        {"held at the mouth", 20, true, false, true},
        {"two particles are enough", 2, true, false, true},
        {"one particle is not", 1, true, false, false},
        {"the neutron orb forbids eating", 20, false, false, false},
        {"leaving for a frame restarts the count", 20, true, true, false},
    };
    BootHeadset();
    Engine::ParticleSystem* held = Held();
    Engine::SceneObject* mouthCenter = SceneObject::Create("Mouth");
    behavior->SetMouthParticleCounter(Counter(*held, mouthCenter->transform(), 0.3f));
    // The centre was created without a position. The held magic moves it to the mouth during these
    // frames, so it is read only afterwards.
    Frames(2);
    const Vector3 mouth = mouthCenter->transform().position();
    ASSERT_NEAR(mouth.y, 1.48f, 0.01f) << "the held magic keeps its mouth counter at the mouth";
    const Vector3 atMouth = mouth + Vector3{0.0f, 0.0f, 0.05f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the hand away for two frames, so time spent at the mouth in the
        // previous case does not count towards this one. The flags and particles are set before
        // the hand arrives.
        PlaceController(InputSource::RightHand, RightRest);
        Frames(2);
        behavior->SetHasEatenParticles(false);
        behavior->SetCanEatParticles(c.canEat);
        SetParticles(*held, mouth, c.particles);
        PlaceController(InputSource::RightHand, atMouth);
        For(0.7f);
        if (c.leaveOnce) {
            PlaceController(InputSource::RightHand, RightRest);
            Frame();
            PlaceController(InputSource::RightHand, atMouth);
        }
        For(0.4f);
        ASSERT_EQ(held->particleCount(), c.particles) << "nothing is eaten within 1.2 s";
        For(0.3f);
        if (c.canEat) {
            EXPECT_LT(energyR->distanceToHand(), 0.2f);
        }
        EXPECT_EQ(held->particleCount(), c.eaten ? 0 : c.particles);
        EXPECT_EQ(behavior->HasEatenParticles(), c.eaten);
        // Uneaten particles are removed so they do not carry over into the next case.
        held->Clear();
    }
    behavior->SetCanEatParticles(true);
}

} // namespace

namespace {

class HandFlickTest : public HandEnergyGameTest {
protected:
    struct Cast {
        Vector3 position, velocity;
        InputSource hand;
    };
    // Call after BootHeadset, which finds energyR; until then it is null. Casts made during the
    // boot are not recorded.
    void Subscribe() {
        energyR->OnOneHandCastEvent.Add(
            Engine::Delegate<void(Vector3, Vector3, InputSource)>::FromLambda(this, [this](Vector3 p, Vector3 v, InputSource h) {
                casts.push_back({p, v, h});
            }));
    }
    // Moves the right controller by `step` on each of `frames` frames.
    void Sweep(Vector3& at, Vector3 step, int frames) {
        // The position is passed by reference so that the next sweep goes on from where this one
        // ended; a jump between sweeps would itself be a fast movement. No velocity is given to
        // the controller, so the speed shows only in its change of position.
        for (int i = 0; i < frames; ++i) {
            at += step;
            PlaceController(InputSource::RightHand, at);
            Frame();
        }
    }
    // Hides the base fixture's list of the same name, which holds powers and is what Count reads.
    std::vector<Cast> casts;
};

TEST_F(HandFlickTest, AQuickSweepFlicksOnceThenTheHandCoolsDownForASecond) {
    BootHeadset();
    Subscribe();
    Vector3 at = RightRest;
    // 1 cm per 20 ms frame is 0.5 m/s: even 30 frames of it stay too slow.
    Sweep(at, {0.01f, 0.0f, 0.0f}, 30);
    EXPECT_TRUE(casts.empty()) << "a slow hand does not flick";
    Frames(2);

    // 5 cm per frame is 2.5 m/s, five times the slow sweep.
    Sweep(at, {0.0f, 0.05f, 0.0f}, 2);
    ASSERT_EQ(casts.size(), 1u) << "the second fast frame takes the flick";
    EXPECT_TRUE(Vector3::Distance(casts[0].position, energyR->transform().position()) < 1e-4f);
    EXPECT_NEAR(casts[0].velocity.y, 2.5f, 1e-3f) << "the frame's movement times 50";
    EXPECT_EQ(casts[0].hand, InputSource::RightHand);
    EXPECT_EQ(energyR->state(), HandEnergyCastingEffect::State::Cooldown);

    // As fast as the sweep that flicked, and twice as long, so only the cooldown can hold it back.
    // The 14 frames here take 0.28 s, well within the second.
    Sweep(at, {0.0f, -0.05f, 0.0f}, 4);
    Frames(10);
    EXPECT_EQ(casts.size(), 1u) << "cooling down";
    For(1.0f);
    Sweep(at, {0.0f, 0.05f, 0.0f}, 2);
    EXPECT_EQ(casts.size(), 2u) << "flicks again after the cooldown";
}

TEST_F(HandFlickTest, SettingTheStateRestartsItsTimerAndRefusesAnUnknownState) {
    BootHeadset();
    // Out of any cooldown the boot left (the effect's first move onto the hand).
    energyR->SetState(HandEnergyCastingEffect::State::ThrowCast);
    For(0.1f);
    energyR->SetState(HandEnergyCastingEffect::State::Cooldown);
    // Five frames of 20 ms make the 0.1 s expected below, short enough that the cooldown does not
    // end by itself.
    Frames(5);
    const float timer = energyR->timer();
    EXPECT_NEAR(timer, 0.1f, 1e-4f);
    // No frame passes between the two readings, so the timer must match exactly; a restart would
    // show as 0.
    energyR->SetState(HandEnergyCastingEffect::State::Cooldown);
    EXPECT_EQ(energyR->timer(), timer) << "the same state keeps its timer";
    energyR->SetState(HandEnergyCastingEffect::State::ThrowCast);
    EXPECT_EQ(energyR->timer(), 0.0f);
    // The value is refused before anything is stored, so the state set just above is still in
    // place afterwards.
    EXPECT_THROW(energyR->SetState(static_cast<HandEnergyCastingEffect::State>(3)), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(energyR->state(), HandEnergyCastingEffect::State::ThrowCast);
}

} // namespace

} // namespace HandEnergyGameTests
