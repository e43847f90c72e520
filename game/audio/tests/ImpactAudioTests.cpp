// Impact sounds and effects from simulated collisions and from real contacts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/audio/ImpactAudio.h"
#include "game/entities/AudioClipComponents.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"

namespace ImpactAudioTests {

using namespace Engine;
using namespace WildWeave;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Spawning::EntitySpawnedEvent;

namespace {

// What one spawned entity looked like at its spawn, kept as plain values so that checks do not
// depend on the entity still existing.
struct Spawned {
    bool sound;
    float volume, pitch;
    Vector3 position;
    Entity source;
};
// One list for the whole test program, which is why SetUp empties it and tests clear it between
// cases.
std::vector<Spawned>& Heard() {
    static std::vector<Spawned> heard;
    return heard;
}
// Records each spawn, whatever it is. An AudioClipComponent marks a sound and anything else passes
// for an effect; a component the entity lacks leaves its field at zero or null.
void OnSpawned(EntitySpawnedEvent&, Entity target, Entity) {
    Spawned s{target.Has<AudioClipComponent>(), 0, 0, {}, Entity::Null};
    AudioVolumeComponent volume;
    if (target.TryGet(volume)) s.volume = volume.Volume;
    AudioPitchComponent pitch;
    if (target.TryGet(pitch)) s.pitch = pitch.Pitch;
    Verrin::Entities::Spawning::SpawnPositionComponent position;
    if (target.TryGet(position)) s.position = position.Position;
    Verrin::Entities::Components::SpawnedByComponent by;
    if (target.TryGet(by)) s.source = by.Entity;
    Heard().push_back(s);
}

// Boots an empty scene with a listener on entity spawns. Tests build a Prop, strike it with Hit,
// move time with Wait and read the outcome from Sounds and Effects.
class ImpactAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Physics::Reset();
        Audio::Reset();
        Log::SetEchoToStderr(false);
        // Cooldown and grace are compared with Time::time(), so the clock must follow the stepped
        // frames and not the speed of the machine.
        Time::SetClock(std::make_shared<ManualClock>());
        Heard().clear();
        // Registered before Boot, which asks for the scene by this name.
        SceneManager::RegisterScene("Level", [](Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Application::Boot("Level");
        // Without gravity, thrown balls fly straight and a prop with a body stays where it is, so
        // no stray contact or velocity enters the numbers.
        Physics::SetGravity(Vector3::zero());
        clip = AudioClip::Create("thud", 1000, 1, 1000);
        asset = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
        asset->_normalizedVolume = 1.0f;
        EntityEvents::SubscribeTo<EntitySpawnedEvent>(Delegate<void(EntitySpawnedEvent&, Entity, Entity)>::From(&OnSpawned));
    }
    void TearDown() override {
        Object::DestroyImmediate(asset);
        Application::Reset();
        Audio::Reset();
        Physics::Reset();
    }

    // A prop with an entity and, when mass > 0, a rigid body; enabled and past its first half second.
    ImpactAudio* Prop(float mass = 0.0f) {
        SceneObject* o = SceneObject::Create("Prop");
        // Kept inactive while it is put together, so that OnEnable comes once everything is in
        // place.
        o->SetActive(false);
        // Must precede ImpactAudio, whose Run looks for the entity when the component is created
        // and would otherwise find none.
        o->AddComponent<Verrin::Entities::EntityBehavior>();
        if (mass > 0.0f) o->AddComponent<RigidBody>()->SetMass(mass);
        auto* impact = o->AddComponent<ImpactAudio>();
        impact->SetAudioAsset(asset);
        o->SetActive(true);
        Wait(0.6f);
        return impact;
    }
    static void Wait(float seconds) {
        // The small tolerance absorbs rounding from the repeated subtraction: 0.3 gives six steps,
        // where a tiny remainder would otherwise add a seventh.
        for (; seconds > 1e-4f; seconds -= 0.05f) FrameLoop::Step(0.05f);
    }
    // The velocity is the other body's, as PlayCollision expects. The default point has three
    // different coordinates, so a swapped axis would show.
    static void Hit(const ImpactAudio& impact, Vector3 velocity, Vector3 point = {1, 2, 3}) {
        EntityEvents::Invoke(EntitySimulatedCollisionEvent{{point, velocity}}, impact.ThisEntity(), Entity::Null);
    }
    static std::vector<Spawned> Sounds() {
        std::vector<Spawned> out;
        for (const Spawned& s : Heard())
            if (s.sound) out.push_back(s);
        return out;
    }
    static std::vector<Spawned> Effects() {
        std::vector<Spawned> out;
        for (const Spawned& s : Heard())
            if (!s.sound) out.push_back(s);
        return out;
    }

    AudioClip* clip = nullptr;
    Verrin::Audio::AudioClipAsset* asset = nullptr;
};

} // namespace

TEST_F(ImpactAudioTest, VolumeGrowsWithSpeedClampedAndNothingAtTheThreshold) {
    ImpactAudio* impact = Prop();
    ASSERT_FALSE(impact->ThisEntity().IsNull());
    struct Case {
        float speed;
        bool plays;
        float volume;
    };
    // With the default multiplier of 0.125, 2 gives 0.25 and 0.3 gives 0.0375, while 20 is first
    // cut to 8 and gives 1. The speed 0.25 equals the threshold and must be greater to sound.
    for (const Case c : {Case{2.0f, true, 0.25f}, Case{0.3f, true, 0.0375f}, Case{20.0f, true, 1.0f},
                         Case{0.25f, false, 0}, Case{0.16f, false, 0}}) {
        Heard().clear();
        Hit(*impact, {0, -c.speed, 0});
        const std::vector<Spawned> sounds = Sounds();
        ASSERT_EQ(sounds.size(), c.plays ? 1u : 0u) << c.speed;
        if (c.plays) {
            EXPECT_NEAR(sounds[0].volume, c.volume, 1e-6f) << c.speed;
            EXPECT_FLOAT_EQ(sounds[0].pitch, 1.0f);
            EXPECT_EQ(sounds[0].position, Vector3(1, 2, 3));
            EXPECT_EQ(sounds[0].source, impact->ThisEntity());
        }
        Wait(0.3f); // past the cooldown
    }
}

TEST_F(ImpactAudioTest, TheCooldownAndTheFirstHalfSecondSwallowImpacts) {
    ImpactAudio* impact = Prop();
    Hit(*impact, {0, 2, 0});
    Wait(0.1f);
    // Only 0.1 s after the sound, inside the 0.25 s cooldown; the next hit comes at 0.3 s and is
    // heard.
    Hit(*impact, {0, 2, 0});
    EXPECT_EQ(Sounds().size(), 1u);
    Wait(0.2f);
    Hit(*impact, {0, 2, 0});
    EXPECT_EQ(Sounds().size(), 2u);

    // An overridden cooldown.
    impact->_cooldownOverride = Verrin::Common::OverrideProperty<float>(1.0f, true);
    // The sound before the override armed the old 0.25 s, so this wait is enough. The next hit
    // arms a full second, and the one 0.5 s after it is swallowed.
    Wait(0.3f);
    Hit(*impact, {0, 2, 0});
    Wait(0.5f);
    Hit(*impact, {0, 2, 0});
    EXPECT_EQ(Sounds().size(), 3u);

    // Enabling arms half a second of silence.
    impact->SetEnabled(false);
    // OnEnable overwrites the timer, so what is left of the one second cooldown gives way to the
    // half second of grace.
    impact->SetEnabled(true);
    Wait(0.6f);
    Heard().clear();
    impact->SetEnabled(false);
    impact->SetEnabled(true);
    Wait(0.4f);
    Hit(*impact, {0, 2, 0});
    EXPECT_TRUE(Sounds().empty());
    // Brings the time since enabling to 0.6 s. The swallowed hit at 0.4 s did not prolong the
    // silence, since PlayImpact returns before it touches the timer.
    Wait(0.2f);
    Hit(*impact, {0, 2, 0});
    EXPECT_EQ(Sounds().size(), 1u);

    // Disabled, it no longer hears simulated collisions.
    impact->SetEnabled(false);
    Wait(0.6f);
    Hit(*impact, {0, 2, 0});
    EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(ImpactAudioTest, TheObjectsOwnVelocityIsSubtracted) {
    ImpactAudio* impact = Prop(1.0f);
    impact->sceneObject().GetComponent<RigidBody>()->SetVelocity({0, -2, 0});
    FrameLoop::Step(0.02f);
    Hit(*impact, {0, -2, 0}); // moving together: no impact
    EXPECT_TRUE(Sounds().empty());
    // Follows the hit before it without a Wait, which works because an impact of speed zero leaves
    // the cooldown unarmed. Taking off the own velocity gives 0 - (-2) = 2, hence the volume of
    // 0.25.
    Hit(*impact, Vector3::zero()); // a still thing hit at 2 m/s
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_NEAR(Sounds()[0].volume, 0.25f, 1e-3f);
}

TEST_F(ImpactAudioTest, PitchFallsWithMassWhenAsked) {
    struct Case {
        float mass, low, high;
    };
    // Mass 2 gives 8 * 0.2 = 1.6, cut to 1.4; mass 5 gives exactly 1. Masses 9 and 50 give 0.2 and
    // -8, both raised to 0.6 and then spread by -0.05 to 0.15, so only a range can be checked.
    for (const Case c : {Case{2, 1.4f, 1.4f}, Case{5, 1.0f, 1.0f}, Case{9, 0.55f, 0.75f}, Case{50, 0.55f, 0.75f}}) {
        Heard().clear();
        // A new prop for each mass, so no cooldown carries over from the case before.
        ImpactAudio* impact = Prop(c.mass);
        impact->matchPitchWithMass = true;
        Hit(*impact, {0, 2, 0});
        ASSERT_EQ(Sounds().size(), 1u);
        EXPECT_GE(Sounds()[0].pitch, c.low - 1e-5f) << c.mass;
        EXPECT_LE(Sounds()[0].pitch, c.high + 1e-5f) << c.mass;
    }
    Heard().clear();
    // A mass that would land on the low end if the pitch followed it; with the flag at its default
    // the pitch stays at 1.
    ImpactAudio* unasked = Prop(9);
    Hit(*unasked, {0, 2, 0});
    EXPECT_FLOAT_EQ(Sounds()[0].pitch, 1.0f);
}

TEST_F(ImpactAudioTest, HardImpactsSpawnOneEffectAtTheContactPoint) {
    ObjectTemplate* spark = ObjectTemplate::Create("Spark");
    ImpactAudio* impact = Prop();
    // A list of one makes the random pick certain.
    impact->_impactEffects = {Verrin::Common::Prefab(spark)};

    Hit(*impact, {6, 0, 0}, {4, 0, 0});
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Effects()[0].position, Vector3(4, 0, 0));
    EXPECT_EQ(Effects()[0].source, impact->ThisEntity());

    struct Case {
        float speed, clamp;
        std::size_t effects;
    };
    // The effect needs a speed of 5 at the default multiplier: 4 is too slow and 5 just enough. 6
    // would do, but is cut to 4.9 before the test.
    for (const Case c : {Case{4.0f, 8.0f, 0}, Case{5.0f, 8.0f, 1}, Case{6.0f, 4.9f, 0}}) {
        Heard().clear();
        impact->_maxForceClamp = c.clamp;
        // The hit before armed the cooldown, which would hold back the effect too and make the
        // cases of zero pass for the wrong reason.
        Wait(0.3f);
        Hit(*impact, {c.speed, 0, 0});
        EXPECT_EQ(Effects().size(), c.effects) << c.speed << " clamped at " << c.clamp;
    }

    // A listed template without an object spawns nothing.
    Heard().clear();
    impact->_maxForceClamp = 8.0f;
    // The list is not empty, so PlayImpact gets as far as the pick and stops at the empty prefab.
    // The sound was played before that and still counts.
    impact->_impactEffects = {Verrin::Common::Prefab()};
    Wait(0.3f);
    Hit(*impact, {6, 0, 0});
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(ImpactAudioTest, RealContactsSoundUnlessDisabledSilentOrWithinOneAssembly) {
    PhysicMaterial* bouncy = PhysicMaterial::Create("bouncy");
    bouncy->SetBounciness(1.0f);
    // Maximum takes the higher bounciness of the two colliders, so the ball springs off whatever
    // the wall's material is and does not come to rest against it.
    bouncy->SetBounceCombine(PhysicMaterialCombine::Maximum);

    // A wall with the sound; a ball thrown at it at 10 m/s (taken as 8: full volume).
    SceneObject* wall = SceneObject::Create("Wall");
    wall->SetActive(false);
    wall->transform().SetPosition({2, 0, 0});
    // 0.2 thick around x = 2, so the near face is at 1.9, where the contact is expected below.
    wall->AddComponent<BoxCollider>()->SetSize({0.2f, 4, 4});
    wall->AddComponent<Verrin::Entities::EntityBehavior>();
    auto* impact = wall->AddComponent<ImpactAudio>();
    impact->SetAudioAsset(asset);
    wall->SetActive(true);
    Wait(0.6f);

    // The ball gets no entity proxy of its own. Thrown without a parent it has no entity, and the
    // assembly check in OnCollisionEnter does not apply.
    auto throwBall = [&](Transform* parent) {
        SceneObject* ball = SceneObject::Create("Ball", parent);
        ball->transform().SetPosition({0, 0, 0});
        auto* collider = ball->AddComponent<SphereCollider>();
        collider->SetRadius(0.2f);
        collider->SetSharedMaterial(bouncy);
        auto* body = ball->AddComponent<RigidBody>();
        body->SetVelocity({10, 0, 0});
        // The ball's centre has 1.7 to go before its radius of 0.2 meets the wall's face, which
        // takes 0.17 s at speed 10.
        for (int i = 0; i < 20; ++i) FrameLoop::Step(Time::fixedDeltaTime());
        Object::DestroyImmediate(ball);
        // Lets the cooldown run out, so that a silent throw afterwards is silent for the reason
        // under test.
        Wait(0.3f);
    };

    throwBall(nullptr);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_FLOAT_EQ(Sounds()[0].volume, 1.0f);
    EXPECT_NEAR(Sounds()[0].position.x, 1.9f, 0.1f); // at the wall's face

    impact->SetAudioDisabled(true);
    throwBall(nullptr);
    EXPECT_EQ(Sounds().size(), 1u);
    // Needed for the missing asset case at the end as well: OnCollisionEnter leaves on the
    // disabled flag before it looks at the asset, and no error would be logged.
    impact->SetAudioDisabled(false);

    // A ball that is part of the wall's own entity makes no sound against it.
    throwBall(&wall->transform());
    // As a child of the wall, the ball's entity lookup climbs to the wall's proxy, so both sides
    // have the same root parent.
    EXPECT_EQ(Sounds().size(), 1u);

    LogCapture log;
    impact->SetAudioAsset(nullptr);
    throwBall(nullptr);
    EXPECT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "Impact SO is null!"));
}

// A simulated collision has no asset check of its own: it fails in the sound's creation, which the
// dispatch logs, plays nothing and leaves the cooldown unarmed.
TEST_F(ImpactAudioTest, ASimulatedCollisionWithoutAnAssetIsLoggedAndPlaysNothing) {
    ImpactAudio* impact = Prop();
    impact->SetAudioAsset(nullptr);
    LogCapture log;
    Hit(*impact, {0, 2, 0});
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(log.Count(LogType::Exception), 1u);

    impact->SetAudioAsset(asset);
    // No Wait before this hit, so it can sound only if the failed one armed nothing.
    Hit(*impact, {0, 2, 0});
    EXPECT_EQ(Sounds().size(), 1u);
}

// A ball that carries the sound and is stopped dead by a wall reads as still once the step is done;
// its impact speed is the one it hit with.
TEST_F(ImpactAudioTest, AnObjectStoppedByAWallSoundsWithTheSpeedItHitWith) {
    PhysicMaterial* dead = PhysicMaterial::Create("dead");
    dead->SetBounciness(0.0f);
    SceneObject* wall = SceneObject::Create("Wall");
    wall->transform().SetPosition({2, 0, 0});
    // The wall carries no ImpactAudio, so any sound comes from the ball. The ball has no entity,
    // which real contacts do not need.
    wall->AddComponent<BoxCollider>()->SetSize({0.2f, 4, 4});

    for (float speed : {3.0f, 6.0f}) {
        SCOPED_TRACE(speed);
        // The list is not cleared between the speeds, so the check is for one sound more than
        // before.
        const std::size_t before = Sounds().size();
        SceneObject* ball = SceneObject::Create("Ball");
        ball->SetActive(false);
        auto* collider = ball->AddComponent<SphereCollider>();
        collider->SetRadius(0.2f);
        collider->SetSharedMaterial(dead);
        auto* body = ball->AddComponent<RigidBody>();
        body->SetUseGravity(false);
        auto* impact = ball->AddComponent<ImpactAudio>();
        impact->SetAudioAsset(asset);
        ball->SetActive(true);
        Wait(0.6f); // past the first half second, in which impacts are swallowed
        // Set only after the wait; an earlier start would bring the ball to the wall within the
        // silent half second.
        body->SetVelocity({speed, 0, 0});
        for (int i = 0; i < 60; ++i) FrameLoop::Step(Time::fixedDeltaTime());
        ASSERT_EQ(Sounds().size(), before + 1);
        // 3 gives 0.375 and 6 gives 0.75. Both stay under the clamp of 8, so the volume shows the
        // speed itself; a speed read after the stop would be near zero and make no sound.
        EXPECT_NEAR(Sounds().back().volume, 0.125f * speed, 0.02f);
        // The ball does not bounce and would stay at the wall, in the way of the next one.
        Object::DestroyImmediate(ball);
    }
}

} // namespace ImpactAudioTests
