// The impact answers on the real physics (a ball rolled into a wall at a set speed), the particle
// emission controls on the frame clock, and particle hits heard through a pooled audio player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/collision-effects/ImpactEffects.h"
#include "game/collision-effects/ParticleEmission.h"
#include "game/scavenger/ScavengerManager.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace CollisionEffectsTests {

using Engine::SceneObject;
using Engine::Vector3;
using namespace Verrin::WildWeave::Rendering;

namespace {

// Gives each test a booted empty scene, a pooled audio player and three clips. Audio, pool and
// scene context state is global, so it is cleared on both sides of a test; otherwise sounds or
// pooled sources from one test would be counted in the next.
class CollisionEffectsTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Engine::Audio::Reset();
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        // The scene has no content of its own, so any audio source a test finds was made by the
        // test or by the player.
        Engine::SceneManager::RegisterScene("Yard", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::Application::Boot("Yard");
        // Needs the active scene, so it comes after Boot.
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(),
                                                      std::make_shared<Engine::DI::SceneContext>(nullptr));
        SceneObject* source = &Engine::ObjectTemplate::Create("Pooled Source")->root();
        // Play on awake is off because a source that started by itself would show up in Playing.
        source->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        player = std::make_shared<Verrin::Audio::AudioSpawner>(Verrin::Audio::AudioSpawner::References{source, {}, {}, {}, {}});
        // The clips must outlast the longest wait of a test: the cooldown test still counts the
        // first sound about 2.7 s after it began.
        for (const char* name : {"Thud", "Clang", "Splash"}) clips.emplace_back(Engine::AudioClip::Create(name, 3000, 1, 1000));
    }
    void TearDown() override {
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        PhysicsFixture::TearDown();
        Engine::Audio::Reset();
    }

    // Adding a half rounds to the nearest step. With a step of 0.02 s, 0.7 s gives 35 steps even
    // if the division lands just below 35.
    static void For(float seconds) { Steps(static_cast<int>(seconds / Engine::Time::fixedDeltaTime() + 0.5f)); }

    // A fixed wall at z = 2 with an effect child that has an audio source, a particle system, or both.
    SceneObject* Wall(bool withSource = true, bool withParticles = true) {
        SceneObject* wall = Box("Wall", {0, 0, 2}, {4, 4, 0.2f});
        // Must stay the wall's first child, since EffectOf takes child 0.
        SceneObject* effect = Node("Effect", {0, 0, 2}, wall);
        if (withSource) effect->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        if (withParticles) {
            auto* particles = effect->AddComponent<Engine::ParticleSystem>();
            // With a long lifetime and no emission of its own, the system's particle count is
            // exactly the sum of the bursts.
            particles->main().startLifetime = 100.0f;
            particles->emission().enabled = false;
        }
        return wall;
    }
    // A ball without gravity 0.8 m before the wall's face, flying at it at `speed` m/s.
    static Engine::RigidBody* Throw(const std::string& name, float speed) {
        Engine::RigidBody* ball = Ball(name, {0, 0, 1.0f}, 0.05f);
        // Gravity would add a downward part to the velocity; without it the relative speed at the
        // wall is the speed asked for, which the test at the exact limit relies on.
        ball->SetUseGravity(false);
        ball->SetVelocity({0, 0, speed});
        return ball;
    }
    static SceneObject& EffectOf(SceneObject& wall) { return wall.transform().GetChild(0).sceneObject(); }
    // The clips that sound on the sources of the scene (the pooled ones and the effects' own).
    static std::vector<std::string> Playing() {
        // Names come in the order the scene search returns the sources, so a test with several
        // sounds compares the count and not the order.
        std::vector<std::string> names;
        for (Engine::AudioSource* s : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (s->isPlaying() && s->clip() != nullptr) names.push_back(s->clip()->name());
        return names;
    }
    // A list of one clip makes the random draw certain, so tests can name the clip they expect.
    Clips Only(int index) const { return {clips[static_cast<std::size_t>(index)]}; }

    std::shared_ptr<Verrin::Audio::AudioSpawner> player;
    Clips clips;
};

} // namespace

// Runs the plain answer below, at and above the default required force of 5. The case at exactly
// 5.0 pins down that the limit itself does not count as a hit.
TEST_F(CollisionEffectsTest, AHitFasterThanTheRequiredForcePlaysFromTheDelayAndBurstsAfterTheVisualDelay) {
    struct Case {
        float speed;
        bool plays;
    };
    for (const Case c : {Case{4.0f, false}, Case{5.0f, false}, Case{6.0f, true}}) {
        SCOPED_TRACE("relative speed " + std::to_string(c.speed));
        SceneObject* wall = Wall();
        auto* effect = wall->AddComponent<OnCollisionEffect>();
        effect->_Effect = &EffectOf(*wall);
        effect->_Clips = Only(0);
        effect->_audioDelay = 1.0f;
        // One step lets Start run, which fills the two handles checked next.
        Steps(1);
        ASSERT_NE(effect->_REF_AudioSource.Get(), nullptr) << "taken from the effect at start";
        ASSERT_NE(effect->_REF_ParticleSystem.Get(), nullptr);
        Engine::RigidBody* ball = Throw("Ball", c.speed);
        // Stops at the first sound, so the playback time read below is still close to the audio
        // delay. A silent case uses up all 60 steps, ample time for the ball to reach the wall.
        for (int i = 0; i < 60 && Playing().empty(); ++i) Steps(1);
        Engine::AudioSource& source = *effect->_REF_AudioSource.Get();
        Engine::ParticleSystem& particles = *effect->_REF_ParticleSystem.Get();
        if (!c.plays) {
            // Longer than the visual delay of 0.3 s, so a burst started by mistake would have
            // appeared.
            For(0.5f);
            EXPECT_TRUE(Playing().empty());
            EXPECT_EQ(particles.particleCount(), 0);
        } else {
            ASSERT_EQ(Playing(), std::vector<std::string>{"Thud"});
            EXPECT_NEAR(source.time(), 1.0f, 0.05f) << "played from the audio delay";
            EXPECT_GE(source.pitch(), 0.8f);
            EXPECT_LE(source.pitch(), 1.2f);
            // The waits add up to 0.2 s and then 0.35 s after the sound, one on each side of the
            // 0.3 s visual delay. The 60 particles are the default burst size.
            For(0.2f);
            EXPECT_EQ(particles.particleCount(), 0) << "the burst waits the visual delay";
            For(0.15f);
            EXPECT_EQ(particles.particleCount(), 60);
        }
        // The next case builds its own wall and ball at the same places, so these must be gone
        // first.
        Engine::Object::Destroy(&ball->sceneObject());
        Engine::Object::Destroy(wall);
        Steps(1);
    }
}

// A negative burst size is taken as none: the engine refuses to emit a negative count.
TEST_F(CollisionEffectsTest, ANegativeBurstEmitsNothingAndTheHitStillSounds) {
    SceneObject* wall = Wall();
    auto* effect = wall->AddComponent<OnCollisionEffect>();
    effect->_Effect = &EffectOf(*wall);
    effect->_Clips = Only(0);
    // Clamped to 0 in showParticles. The handler schedules the burst before it plays, so the test
    // checks that both parts get through.
    effect->_particleEmission = -5;
    Steps(1);
    Throw("Ball", 6.0f);
    for (int i = 0; i < 60 && Playing().empty(); ++i) Steps(1);
    EXPECT_EQ(Playing(), std::vector<std::string>{"Thud"});
    // Waits past the visual delay of 0.3 s; before that a count of 0 would prove nothing.
    For(0.5f);
    EXPECT_EQ(effect->_REF_ParticleSystem.Get()->particleCount(), 0);
}

// Without a source on the effect the sound goes through the pooled player, so the test can check
// its position and volume on the pooled source, then the cooldown with later throws.
TEST_F(CollisionEffectsTest, TheComplexVariantPlaysOnceInItsCooldownThroughThePlayerWhenTheEffectHasNoSource) {
    SceneObject* wall = Wall(false);
    auto* effect = wall->AddComponent<OnCollisionEffectComplex>();
    // Set by hand in place of injection, which these tests do not run.
    effect->_audioSpawner = player;
    effect->_Effect = &EffectOf(*wall);
    effect->_volume = 0.5f;
    effect->_effectSegments = {{"Rock", Only(1)}};
    player->Initialize();
    For(1.6f); // past the cooldown of a last impact at time 0

    Throw("Rock", 8.0f);
    // The lambda returns the number of steps taken until the first sound; 60 means that none came.
    ASSERT_LT([&] { int i = 0; for (; i < 60 && Playing().empty(); ++i) Steps(1); return i; }(), 60);
    const std::vector<Engine::AudioSource*> sources = Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>();
    // The wall's effect has no source, so the one found is the player's.
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0]->transform().position(), wall->transform().position()) << "at the surface, not the rock";
    EXPECT_FLOAT_EQ(sources[0]->volume(), 0.5f);
    EXPECT_EQ(EffectOf(*wall).GetComponent<Engine::ParticleSystem>()->particleCount(), 0) << "no particles";

    // A second rock 1 s later is not heard; one 2 s after the first is.
    For(1.0f);
    // The name contains "Rock", so the segment matches and the cooldown alone keeps it silent: it
    // lands little more than 1 s after the first, inside the 1.5 s.
    Throw("Second Rock", 8.0f);
    For(0.6f);
    EXPECT_EQ(Playing().size(), 1u);
    For(0.5f);
    // Thrown about 2.1 s after the first sound. The count rises to 2 because the first clip is
    // still playing; a refused hit would leave it at 1.
    Throw("Third Rock", 8.0f);
    For(0.6f);
    EXPECT_EQ(Playing().size(), 2u);
}

// Gives the same segments and object names to both answers, to show where they differ: a partial
// name against a whole one, and the first match against the last.
TEST_F(CollisionEffectsTest, ComplexSegmentsMatchPartOfTheNameTriggerSegmentsOnlyTheWholeName) {
    struct Case {
        const char* thrown;
        std::vector<std::string> complexPlays;
        std::vector<std::string> triggerPlays;
    };
    // Segments in order: "Ro" (Thud), "Rock" (Clang), "Rock" again (Splash).
    const std::vector<Case> cases = {
        {"Rock", {"Thud"}, {"Splash"}},     // the first part match; every whole match, the last heard
        {"Rock (Clone)", {"Thud"}, {}},      // contains the names without being one
        {"Pebble", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thrown);
        SceneObject* wall = Wall(true, false);
        auto* complex = wall->AddComponent<OnCollisionEffectComplex>();
        complex->_Effect = &EffectOf(*wall);
        complex->_effectSegments = {{"Ro", Only(0)}, {"Rock", Only(1)}, {"Rock", Only(2)}};
        // Puts the last impact far enough back that the cooldown is over from time 0, since the
        // sum with 1.5 is -8.5.
        complex->_lastImpact = -10.0f;
        Throw(c.thrown, 8.0f);
        For(0.7f);
        EXPECT_EQ(Playing(), c.complexPlays) << "complex";
        // The wall's source goes with it, so its clip cannot be taken for one the gate plays.
        Engine::Object::Destroy(wall);
        Steps(1);

        SceneObject* gate = Box("Gate", {0, 0, 0}, {1, 1, 1});
        // A trigger reports an entry instead of a collision, which is what calls OnTriggerEnter.
        gate->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        SceneObject* effect = Node("Effect", {0, 0, 0}, gate);
        effect->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        auto* trigger = gate->AddComponent<OnTriggerEnterEffect>();
        trigger->_Effect = effect;
        trigger->_effectSegments = {{"Ro", Only(0)}, {"Rock", Only(1)}, {"Rock", Only(2)}};
        Engine::RigidBody* body = Ball(c.thrown, {0, 0, 3}, 0.1f);
        // Moved by hand, so neither gravity nor a bounce changes when it enters.
        body->SetIsKinematic(true);
        // A step outside the gate comes first, so that the move to its centre counts as entering.
        // The gate reaches 0.5 from the origin and the body waits at z = 3.
        Steps(1);
        body->transform().SetPosition({0, 0, 0});
        Steps(2);
        EXPECT_EQ(Playing(), c.triggerPlays) << "trigger";
        for (SceneObject* o : {gate, &body->sceneObject()}) Engine::Object::Destroy(o);
        Steps(1);
    }
}

// The hit and the sound are the same in both rounds; the flag on the surface alone decides whether
// the clue is marked.
TEST_F(CollisionEffectsTest, ASoundOnTheEffectsSourceMarksTheCanyonClueOnlyWhenTheSurfaceIsTheCanyons) {
    for (const bool canyon : {false, true}) {
        SCOPED_TRACE(canyon ? "canyon floor" : "other floor");
        // A fresh clue for each round, so the mark cannot carry over.
        auto clue = std::make_shared<Scavenger_Update::ScavengerClueCanyon>();
        SceneObject* wall = Wall(true, false);
        auto* complex = wall->AddComponent<OnCollisionEffectComplex>();
        complex->_Effect = &EffectOf(*wall);
        complex->_effectSegments = {{"Crate", Only(0)}};
        complex->_REF_ScavengerClueCanyon = canyon;
        complex->_canyonClue = clue;
        complex->_lastImpact = -10.0f;
        Engine::RigidBody* crate = Throw("Crate", 8.0f);
        For(0.7f);
        EXPECT_EQ(Playing(), std::vector<std::string>{"Thud"});
        // The flag is compared with the case itself, which checks the unmarked floor as well as
        // the marked one.
        EXPECT_EQ(clue->HasThrownObject, canyon);
        for (SceneObject* o : {wall, &crate->sceneObject()}) Engine::Object::Destroy(o);
        Steps(1);
    }
}

// Covers the silent paths: a matching segment with no clips and no source, a plain answer without
// a source, and a trigger whose effect was not set.
TEST_F(CollisionEffectsTest, AnEffectWithoutASourceOrClipsStaysSilentAndStillBursts) {
    // The complex answer's segment without clips, with no source on the effect to fall back on.
    SceneObject* wall = Wall(false);
    auto* complex = wall->AddComponent<OnCollisionEffectComplex>();
    complex->_audioSpawner = player;
    complex->_Effect = &EffectOf(*wall);
    // The name matches, so the hit gets past the segment test and reaches the choice of where to
    // play.
    complex->_effectSegments = {{"Rock", {}}};
    complex->_lastImpact = -10.0f;
    // A second answer on the same wall receives the same hit. Its clip has no source to play on,
    // yet its burst does not depend on one.
    auto* plain = wall->AddComponent<OnCollisionEffect>();
    plain->_Effect = &EffectOf(*wall);
    plain->_Clips = Only(0);
    player->Initialize();
    Throw("Rock", 8.0f);
    For(0.7f);
    EXPECT_TRUE(Playing().empty());
    // The complex answer adds no particles, so the 60 come from the plain one.
    EXPECT_EQ(EffectOf(*wall).GetComponent<Engine::ParticleSystem>()->particleCount(), 60) << "the plain answer still bursts";

    SceneObject* gate = Box("Gate", {0, 0, -3}, {1, 1, 1});
    gate->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    auto* trigger = gate->AddComponent<OnTriggerEnterEffect>();
    // _Effect is left unset and the name matches exactly, so the missing source is what stops the
    // sound.
    trigger->_effectSegments = {{"Pebble", Only(1)}};
    Engine::RigidBody* pebble = Ball("Pebble", {0, 0, -6}, 0.1f);
    pebble->SetIsKinematic(true);
    Steps(1);
    pebble->transform().SetPosition({0, 0, -3});
    Steps(2);
    EXPECT_TRUE(Playing().empty()) << "a trigger without an effect object";
}

// Checks the immediate part of ShutDown, with the rate at 0 and the new lifetime set, and then the
// delayed part on each side of the 1 s wait.
TEST_F(CollisionEffectsTest, ShutDownStopsEmissionAndAfterTheOldLifetimeDestroysOrDeactivatesWithTheRateBack) {
    struct Case {
        bool toDestroy;
        float lifeTime;
        float lifetimeAfter;
    };
    // The first case keeps the lifetime of 1 s, the others change it to 3 s; the expected wait is
    // 1 s in all of them.
    for (const Case c : {Case{false, ParticleController::KeepLifetime, 1.0f}, Case{false, 3.0f, 3.0f}, Case{true, 3.0f, 3.0f}}) {
        SCOPED_TRACE(std::string(c.toDestroy ? "destroy" : "deactivate") + ", lifetime " + std::to_string(c.lifeTime));
        SceneObject* smoke = Node("Smoke");
        // Kept inactive while it is put together, so that Awake runs on activation and reads the
        // rate of 12 rather than a default.
        smoke->SetActive(false);
        auto* system = smoke->AddComponent<Engine::ParticleSystem>();
        system->main().startLifetime = 1.0f;
        system->emission().rateOverTime = 12.0f;
        auto* controller = smoke->AddComponent<ParticleController>();
        smoke->SetActive(true);
        Steps(1);
        EXPECT_FLOAT_EQ(controller->_initEmissionRate, 12.0f);

        // In the destroy case the raw pointer dangles afterwards, so a handle tells whether the
        // object still exists.
        const Engine::Handle<SceneObject> kept(smoke);
        controller->ShutDown(c.toDestroy, c.lifeTime);
        EXPECT_FLOAT_EQ(system->emission().rateOverTimeMultiplier(), 0.0f);
        EXPECT_FLOAT_EQ(system->main().startLifetimeMultiplier(), c.lifetimeAfter);
        // The object must be active at 0.9 s and finished at 1.1 s. A wait taken from the new
        // lifetime of 3 s would fail the second check.
        For(0.9f);
        ASSERT_TRUE(smoke->activeSelf()) << "the old lifetime (1 s) is the wait, whatever the new one";
        For(0.2f);
        if (c.toDestroy) {
            EXPECT_EQ(kept.Get(), nullptr);
        } else {
            ASSERT_NE(kept.Get(), nullptr);
            EXPECT_FALSE(smoke->activeSelf());
            EXPECT_FLOAT_EQ(system->emission().rateOverTimeMultiplier(), 12.0f) << "ready for the next use";
            // The destroy case has already removed its object, so the clean-up belongs to this
            // branch.
            Engine::Object::Destroy(smoke);
            Steps(1);
        }
    }
}

// ShutDown returns before it schedules anything, so even a request to destroy leaves the object in
// place.
TEST_F(CollisionEffectsTest, ShutDownWithoutASystemDoesNothing) {
    SceneObject* bare = Node("Bare");
    const Engine::Handle<SceneObject> kept(bare);
    bare->AddComponent<ParticleController>()->ShutDown(true, 2.0f);
    // Well beyond the 2 s passed in, so a delayed destroy would have happened by now.
    For(6.0f);
    EXPECT_NE(kept.Get(), nullptr);
}

// Runs with and without a parent, because the parent changes the logged line but must not change
// the fade.
TEST_F(CollisionEffectsTest, TheFalloutLogsWhereItIsAndFadesTheEmissionLinearly) {
    struct Case {
        bool withParent;
        std::string line;
    };
    for (const Case& c : {Case{true, "HEY REPLACE ParticleSystemEmissionFallout! I'M ON: Fade With parent: Brazier (Transform)"},
                          Case{false, "HEY REPLACE ParticleSystemEmissionFallout! I'M ON: Fade With parent: "}}) {
        SCOPED_TRACE(c.line);
        // Begins capturing before the activation below, which is when the line is written.
        Engine::LogCapture log;
        SceneObject* brazier = Node("Brazier");
        auto* embers = Node("Embers", {}, brazier)->AddComponent<Engine::ParticleSystem>();
        SceneObject* fade = Node("Fade", {}, c.withParent ? brazier : nullptr);
        // Inactive until all fields are set: OnEnable reads the starting value, end value and
        // duration once, when it creates the tween.
        fade->SetActive(false);
        auto* fallout = fade->AddComponent<ParticleSystemEmissionFallout>();
        fallout->_REF_particleSystem = embers;
        fallout->_Duration = 2.0f;
        fallout->_StartingValue = 80.0f;
        fallout->_EndValue = 20.0f;
        fade->SetActive(true);
        // Other entries may be captured too, so the loop looks for the exact line instead of
        // expecting a single entry.
        bool logged = false;
        for (const Engine::LogEntry& entry : log.Entries())
            if (entry.message == c.line) {
                logged = true;
                EXPECT_EQ(entry.contextName, "Fade");
            }
        EXPECT_TRUE(logged);
        For(1.0f);
        // The fade falls by 60 over 2 s, or 30 per second, so 80 has become 50 after 1 s. The
        // tolerance of 1 allows for about 0.03 s of timing difference.
        EXPECT_NEAR(embers->emission().rateOverTimeMultiplier(), 50.0f, 1.0f) << "half way";
        // Now 2.1 s in all, past the end of the fade, so the rate must be exactly the end value.
        For(1.1f);
        EXPECT_FLOAT_EQ(embers->emission().rateOverTimeMultiplier(), 20.0f);
        for (SceneObject* o : {brazier, fade}) Engine::Object::Destroy(o);
        Steps(1);
    }
}

// Fires a single particle at a box and checks that one pooled source plays, at the box's own
// position and with the fixed volume and pitch range.
TEST_F(CollisionEffectsTest, ParticleHitsPlayTheClipAtTheHitObject) {
    player->Initialize();
    // Shifted by 0.5 in x so that its position differs from the point of impact. It is 2 wide and
    // spans -0.5 to 1.5, so a particle flying along x = 0 still hits it.
    SceneObject* barrel = Box("Barrel", {0.5f, 0, 3}, {2, 2, 0.2f});
    auto* spray = Node("Spray")->AddComponent<Engine::ParticleSystem>();
    spray->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    spray->main().startSize = 0.0f;
    spray->main().startSpeed = 10.0f;
    spray->shape().shapeType = Engine::ParticleSystemShapeType::Box;
    // A box shape of no size makes the particle start exactly at the spray's position, so its path
    // is known.
    spray->shape().scale = Vector3::zero();
    // Automatic emission is off, so the particle from Emit is the one that can hit and one sound
    // is expected.
    spray->emission().enabled = false;
    spray->collision().enabled = true;
    // Asks the system to report its hits, which OnParticleCollision depends on.
    spray->collision().sendCollisionMessages = true;
    auto* audio = spray->sceneObject().AddComponent<ParticleSystemAudioPlayer>();
    audio->_AUDIO_OnCollision = clips[2];
    audio->_audioSpawner = player;
    Steps(2);
    // Silence before the shot shows that the sound comes from the hit and not from setting up.
    EXPECT_TRUE(Playing().empty());
    spray->Emit(1);
    // At 10 m/s the roughly 2.9 m to the barrel's face take about 0.29 s, which leaves time for
    // the sound to start and still be playing.
    For(0.5f);
    std::vector<Engine::AudioSource*> heard;
    for (Engine::AudioSource* s : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
        if (s->isPlaying()) heard.push_back(s);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]->clip(), clips[2].Get());
    EXPECT_EQ(heard[0]->transform().position(), barrel->transform().position());
    EXPECT_FLOAT_EQ(heard[0]->volume(), 0.3f);
    EXPECT_GE(heard[0]->pitch(), 0.7f);
    EXPECT_LE(heard[0]->pitch(), 1.3f);
}

} // namespace CollisionEffectsTests
