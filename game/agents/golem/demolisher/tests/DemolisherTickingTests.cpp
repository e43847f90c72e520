// The demolisher's countdown dress on a booted level with pooled sound entities, real articulation
// bodies, a ten-second ticker, a shared material on two renderers (one with a shader clock) and a light.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/agents/golem/GolemMover.h"
#include "game/agents/golem/demolisher/DemolisherTickingBehavior.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/entities/AudioClipComponents.h"
#include "game/entities/AudioEntitySpawner.h"
#include "game/explosive/ExplosiveTicker.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/rendering/ResetShaderTime.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace DemolisherTickingTests {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Agents::Golem::GolemMover;
using Verrin::WildWeave::Explosive::ExplosiveTicker;
using Verrin::WildWeave::Variations::Demolisher::Code::DemolisherTickingBehavior;
using Spawned = Verrin::Entities::Spawning::EntitySpawnedEvent;

namespace {

// Three different channel values let a mixed-up channel show. Ten times brighter they become 1, 2
// and 3, so a clamp to 1 would show as well.
constexpr Engine::Color StartColor{0.1f, 0.2f, 0.3f, 1.0f};

// Boots a level, builds one wired demolisher and records the clip name of each spawned sound.
// Tests start the ticker and advance the world with Steps, then read the components through the
// raw pointers kept here. Those pointers refer to the latest Build and go stale once their objects
// are destroyed.
class DemolisherTickingTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Engine::Audio::Reset();
        // The pool cache and the context registry are static, so entries left by an earlier test
        // in the same process would otherwise leak into this one.
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        // The scene has to be known by name before Boot opens it; the hooks below are likewise
        // registered ahead of Boot.
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Verrin::Entities::Spawning::RegisterSpawningLoadTimeHooks();
        Engine::Application::Boot("Level");
        // Needs the active scene, so it comes after Boot.
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), std::make_shared<Engine::DI::SceneContext>(nullptr));
        Verrin::Common::CoroutineStarter::Initialize();
        Engine::SceneObject* source = &Engine::ObjectTemplate::Create("Source")->root();
        source->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        audioSpawner = std::make_shared<Verrin::Audio::AudioSpawner>(Verrin::Audio::AudioSpawner::References{source, {}, {}, {}, {}});
        Engine::SceneObject::Create("Audio")->AddComponent<::WildWeave::AudioEntitySpawner>()->_audioSpawner = audioSpawner;
        // Sounds are counted through the spawn event and not through audio output. Effects raise
        // no entry, because their entities carry no clip component.
        EntityEvents::SubscribeTo<Spawned>(Engine::Delegate<void(Spawned&, Entity, Entity)>::FromLambda(this, [this](Spawned&, Entity target, Entity) {
            ::WildWeave::AudioClipComponent clip;
            if (target.TryGet(clip) && clip.AudioClip.Get() != nullptr) played.push_back(clip.AudioClip->name());
        }));
        // The order matters: Build picks these by index, 0 for the start, 1 for the finish, 2 for
        // the cry and 3 for the rush.
        for (const char* name : {"start", "finish", "cry", "rush"})
            sounds.push_back(Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(name, 20000, 1, 1000)));
        // Index 0 is the speed effect and 1 the charge effect. The root gets the same name so that
        // ChildNamed can recognise the spawned instance.
        for (const char* name : {"Speed Effect", "Charge Effect"}) {
            Engine::ObjectTemplate* effect = Engine::ObjectTemplate::Create(name);
            effect->root().SetName(name);
            effect->root().AddComponent<Verrin::Entities::EntityBehavior>();
            effects.push_back(effect);
        }
        // Gives a test the default setup at once; a test that needs other settings replaces it
        // through Rebuild.
        Build();
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be gone before the fixture is destroyed.
        EntityEvents::ClearListeners<Spawned>();
        PhysicsFixture::TearDown();
    }

    // The demolisher: wired before it wakes; `edit` changes its settings first.
    template <class F>
    void Build(F edit) {
        demolisher = Node("Demolisher", {0, 10, 0});
        // Kept inactive while it is wired. Otherwise OnEnable would run as soon as the behaviour
        // is added, find _explosiveTicker empty and subscribe to nothing.
        demolisher->SetActive(false);
        demolisher->AddComponent<Verrin::Entities::EntityBehavior>();
        ticker = demolisher->AddComponent<ExplosiveTicker>();
        ticker->_tickingDuration = 10.0f;
        ticker->_tickingFinishDelay = 0.5f;
        // The demolisher has to survive its own countdown, since the tests read its components
        // afterwards.
        ticker->_selfDestructOnFinish = false;
        mover = Node("Wheel", {0, 10, 0}, demolisher)->AddComponent<GolemMover>();
        const char* names[] = {"Left Arm", "Right Arm", "Loose Arm"};
        for (int i = 0; i < 3; ++i) {
            // The arms stand at x = -3, 0 and 3. They are not children of the demolisher, so
            // destroying it leaves them behind and Rebuild removes them itself.
            Engine::SceneObject* arm = Node(names[i], {3.0f * static_cast<float>(i - 1), 5, 3.0f});
            arm->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
            auto* body = arm->AddComponent<Engine::ArticulationBody>();
            body->SetMass(2.0f);
            // Without gravity and damping an untouched arm keeps a speed of exactly zero, so the
            // tests can compare with 0 and put any movement down to the shaking.
            body->SetUseGravity(false);
            body->SetLinearDamping(0.0f);
            body->SetAngularDamping(0.0f);
            arms.push_back(body);
        }
        std::vector<Engine::Handle<Engine::Renderer>> renderers;
        for (const char* name : {"Body", "Trim"}) {
            Engine::SceneObject* part = Node(name, {0, 10, 0}, demolisher);
            auto* renderer = part->AddComponent<Engine::MeshRenderer>();
            // Two separate materials of the same colour go in; the combining component is what
            // gives the renderers one shared instance to blink.
            auto* material = new Engine::Material();
            material->SetColor(StartColor);
            materials.push_back(material);
            renderer->SetSharedMaterials({material});
            // Just \"Body\" gets a clock, so the behaviour has to skip \"Trim\" when it gathers
            // them.
            if (name[0] == 'B') part->AddComponent<Verrin::Rendering::ResetShaderTime>();
            renderers.emplace_back(renderer);
        }
        combined = demolisher->AddComponent<::WildWeave::CombineMaterialsToSingleInstance>();
        combined->SetRenderers(renderers);
        light = Node("Glow", {0, 11, 0}, demolisher)->AddComponent<Engine::Light>();
        // Starts dark, so any brightness measured later comes from the behaviour.
        light->SetIntensity(0.0f);
        speedParent = Node("Exhaust", {0, 10, -1}, demolisher);
        behaviour = demolisher->AddComponent<DemolisherTickingBehavior>();
        behaviour->_tickingStart = sounds[0];
        behaviour->_tickingFinish = sounds[1];
        behaviour->_attackAudio = sounds[2];
        behaviour->_speedUpAudio = sounds[3];
        // Differs from the default of 0 to 1 at both ends, so a flow computed from the defaults
        // would fail the checks.
        behaviour->_liquidFlowSpeedRange = {0.5f, 4.0f};
        behaviour->_mover = mover;
        behaviour->_speedUpEffect = Verrin::Common::Prefab(&effects[0]->root());
        behaviour->_chargeExplosionEffect = Verrin::Common::Prefab(&effects[1]->root());
        behaviour->_parentToSpawnSpeedEffect = &speedParent->transform();
        // The third arm is left out on purpose as the control that must stay still.
        behaviour->_madness = {arms[0], arms[1]};
        behaviour->_audioSource = demolisher->AddComponent<Engine::AudioSource>();
        behaviour->_combinedMaterial = combined;
        behaviour->_explosiveTicker = ticker;
        behaviour->_light = light;
        // Runs after the default wiring, so its changes win, and before activation, so OnEnable
        // and Start already see them.
        edit(*behaviour);
        demolisher->SetActive(true);
        // One step lets Start run and gather the shader clocks before a test looks at them.
        Steps(1);
    }
    void Build() {
        Build([](DemolisherTickingBehavior&) {});
    }
    // Rebuilds with other settings.
    template <class F>
    void Rebuild(F edit) {
        // Immediate destruction takes the old ticker and behaviour out of the scene before their
        // replacements are built.
        Engine::Object::DestroyImmediate(demolisher);
        for (Engine::ArticulationBody* arm : arms) Engine::Object::DestroyImmediate(&arm->sceneObject());
        // Build appends to this list, so without the clear indexes 0 and 1 would still mean the
        // destroyed arms.
        arms.clear();
        Build(edit);
    }
    long Played(const std::string& name) const { return std::count(played.begin(), played.end(), name); }
    static float Speed(const Engine::ArticulationBody* body) { return body->velocity().magnitude(); }
    // Searches direct children by the start of the name, so an instance with a suffix after the
    // template's name is found too. Gives null when none matches.
    Engine::SceneObject* ChildNamed(Engine::SceneObject& parent, const std::string& prefix) const {
        for (std::size_t i = 0; i < parent.transform().childCount(); ++i) {
            Engine::SceneObject& child = parent.transform().GetChild(i).sceneObject();
            if (child.name().rfind(prefix, 0) == 0) return &child;
        }
        return nullptr;
    }

    std::shared_ptr<Verrin::Audio::AudioSpawner> audioSpawner;
    std::vector<Engine::Handle<Verrin::Audio::AudioAsset>> sounds;
    std::vector<Engine::ObjectTemplate*> effects;
    std::vector<std::string> played;
    std::vector<Engine::Material*> materials;
    std::vector<Engine::ArticulationBody*> arms;
    Engine::SceneObject* demolisher = nullptr;
    Engine::SceneObject* speedParent = nullptr;
    ExplosiveTicker* ticker = nullptr;
    GolemMover* mover = nullptr;
    ::WildWeave::CombineMaterialsToSingleInstance* combined = nullptr;
    Engine::Light* light = nullptr;
    DemolisherTickingBehavior* behaviour = nullptr;
};

} // namespace

TEST_F(DemolisherTickingTest, ATenSecondCountdownCriesShakesSpeedsUpAndGlowsAtTheEnd) {
    ASSERT_EQ(behaviour->ResetShaderTimes().size(), 1u) << "the clock of the one renderer that has one";
    const Verrin::Rendering::ResetShaderTime* clock = behaviour->ResetShaderTimes().front().Get();
    // Read before ticking, as the reference for a speed that must not change until the speed-up.
    const float baseSpeed = mover->MaxSpeedBase();
    ticker->StartTicking();
    EXPECT_EQ(Played("start"), 1);
    // -1 means not seen yet; the loop stores the time left at the first step in which the flag is
    // up.
    float cryAt = -1.0f, rushAt = -1.0f, brightest = 0.0f;
    // Ends when the countdown itself is over, so the checks right after it still fall before the
    // blast.
    while (!ticker->HasFinishedTicking()) {
        Steps(1);
        const float left = ticker->TickingTimer();
        if (cryAt < 0 && behaviour->HasPlayedAttackAudio()) cryAt = left;
        if (rushAt < 0 && behaviour->HasSpedUp()) rushAt = left;
        brightest = std::max(brightest, light->intensity());
        // The first ticking frame reports nothing yet.
        if (ticker->IsTicking() && left < 9.9f) {
            SCOPED_TRACE(left);
            // With 5 s left of 10 the expected flow is 0.5 + 3.5 * 0.5 = 2.25.
            EXPECT_NEAR(clock->TimeMultiplier(), 0.5f + 3.5f * left / 10.0f, 1e-4f) << "the flow follows the time left";
            // Before the cry nothing moves the bodies.
            if (!behaviour->HasPlayedAttackAudio()) {
                EXPECT_EQ(Speed(arms[0]), 0.0f);
            }
            if (!behaviour->HasSpedUp()) {
                EXPECT_EQ(mover->MaxSpeedBase(), baseSpeed);
            }
        }
        // The tween starts just under 2.5 s and takes 0.5 s, so it is done at about 2.0 s left;
        // looking from 1.9 s down leaves a margin.
        if (behaviour->HasSpedUp() && left > 1.5f && left < 1.9f) {
            EXPECT_FLOAT_EQ(mover->MaxSpeedBase(), 10000.0f);
        }
    }
    EXPECT_LT(cryAt, 3.5f);
    // The flag may come up a little late, since time moves in steps, but no more than 0.05 s under
    // the threshold.
    EXPECT_GT(cryAt, 3.5f - 0.05f);
    EXPECT_LT(rushAt, 2.5f);
    EXPECT_GT(rushAt, 2.5f - 0.05f);
    EXPECT_EQ(Played("cry"), 1);
    EXPECT_EQ(Played("rush"), 1);
    EXPECT_EQ(Played("finish"), 1);
    // The bound is under the peak of 9 because the light is sampled once a step and the exact top
    // of a blink can fall between samples.
    EXPECT_GT(brightest, 8.0f) << "the ticks blink the light";
    EXPECT_NE(ChildNamed(*speedParent, "Speed Effect"), nullptr);
    EXPECT_NE(ChildNamed(*demolisher, "Charge Effect"), nullptr);

    // The listed bodies were shaken up and sideways; the one not listed never moved.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(arms[static_cast<std::size_t>(i)]->velocity().y, 1.0f);
        const Vector3 v = arms[static_cast<std::size_t>(i)]->velocity();
        // Just above zero is asked for: the direction is random and redrawn, so sideways pushes
        // may partly cancel. The upward push is constant, which allows the firmer bound above.
        EXPECT_GT(Vector3(v.x, 0, v.z).magnitude(), 0.0f);
    }
    EXPECT_EQ(Speed(arms[2]), 0.0f);
    // Shaking begins with just under 3.5 s left, so about that much has built up by the end; 3.0
    // leaves slack.
    EXPECT_GT(behaviour->ShakingTime(), 3.0f);

    // Bright through the end delay: the material at ten times its colour, the light held at 9.
    const ::WildWeave::AudioEntity cry = behaviour->AttackAudioEntity();
    // The copy was taken while the cry still plays, so the same entity can be checked again after
    // the blast.
    EXPECT_TRUE(cry.IsValid());
    // Long enough for the 0.05 s rise of colour and light to finish.
    Steps(10);
    const Engine::Color bright = combined->GetSharedMaterial()->color();
    EXPECT_NEAR(bright.r, StartColor.r * 10.0f, 1e-4f);
    EXPECT_NEAR(bright.b, StartColor.b * 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(light->intensity(), 9.0f);
    // A body gone mid-shake is passed over.
    Engine::Object::DestroyImmediate(&arms[1]->sceneObject());
    Steps(20);
    EXPECT_FALSE(cry.IsValid()) << "the blast stopped the cry";
    EXPECT_FLOAT_EQ(light->intensity(), 9.0f) << "held for eight seconds";
}

// Takes away one of the two conditions of the shaking at a time: the cry's sound, then the bodies.
// The speed-up must come in both cases.
TEST_F(DemolisherTickingTest, NoCryOrNoBodiesNoShaking) {
    struct Case {
        const char* name;
        // The first two flags choose what is wired; cries is the expected result.
        bool attackAudio;
        bool bodies;
        bool cries;
    };
    const Case cases[] = {
        {"without an attack sound", false, true, false},
        {"with an empty list of bodies", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild([&](DemolisherTickingBehavior& b) {
            if (!c.attackAudio) b._attackAudio = {};
            if (!c.bodies) b._madness.clear();
        });
        // The list is shared by the whole fixture, so sounds of the previous case would be counted
        // again.
        played.clear();
        ticker->StartTicking();
        while (!ticker->HasFinishedTicking()) Steps(1);
        EXPECT_EQ(behaviour->HasPlayedAttackAudio(), c.cries);
        EXPECT_EQ(Played("cry"), c.cries ? 1 : 0);
        EXPECT_TRUE(behaviour->HasSpedUp()) << "the speed-up does not need the cry";
        // Zero shows that FixedUpdate returned early: its timer moves just when the cry has played
        // and the list has entries.
        EXPECT_EQ(behaviour->ShakingTime(), 0.0f);
        for (const Engine::ArticulationBody* arm : arms) EXPECT_EQ(Speed(arm), 0.0f) << arm->sceneObject().name();
        // Runs on past the finish before the next case destroys this demolisher.
        Steps(30);
    }
}

// Calls the handler directly, without a running ticker, so ratios outside 0 to 1 can be fed in.
TEST_F(DemolisherTickingTest, TheFlowSpeedIsClampedToTheRangesEnds) {
    const Verrin::Rendering::ResetShaderTime* clock = behaviour->ResetShaderTimes().front().Get();
    struct Case {
        float ratio;
        float flow;
    };
    for (const Case c : {Case{1.0f, 4.0f}, Case{0.5f, 2.25f}, Case{0.0f, 0.5f}, Case{1.6f, 4.0f}, Case{-0.3f, 0.5f}}) {
        SCOPED_TRACE(c.ratio);
        // 9 s lies above both the 3.5 s and the 2.5 s threshold, so neither cry nor speed-up
        // starts and the flow alone is tested. A ratio of 1.6 counts as 1 and gives 4; -0.3 counts
        // as 0 and gives 0.5.
        behaviour->OnTickRemaining(9.0f, c.ratio);
        EXPECT_NEAR(clock->TimeMultiplier(), c.flow, 1e-5f);
    }
}

} // namespace DemolisherTickingTests
