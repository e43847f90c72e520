// The fuse box's set-up and its stored-event steps, and a fuse sparking on its timetable.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/data/StoredEvent.h"
#include "game/courtyard/animation/MaterialColorSineAnimation.h"
#include "game/courtyard/fuse-box/ExplosiveFusebox.h"
#include "game/courtyard/fuse-box/FieldTables.h"
#include "game/courtyard/fuse-box/FuseSparkBehaviour.h"
#include "game/dungeon/crystals/MagicBoosterCrystal.h"
#include "game/magic/WildWeaveSettings.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace FuseBoxTests {

namespace {

using Engine::Color;
using Engine::Vector3;
using WildWeave::ExplosiveFusebox;

// Builds a complete fuse box in a test scene and keeps raw pointers to its parts, so that the
// tests can look at each part after a step. Box has to be called before those pointers are used;
// until then they are null.
class FuseBoxTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        // The stored-event test calls steps by name, which works only once the tables are
        // registered.
        WildWeave::RegisterFuseBoxFieldTables();
        settings = new WildWeave::WildWeaveSettings("Booster");
        // The settings get a colour with unequal channels, so a default white or a swapped channel
        // would show up in the comparisons.
        from_json(nlohmann::json{{"_particleDefaultColor", {{"r", 0.2}, {"g", 0.9}, {"b", 0.4}, {"a", 1.0}}}}, *settings);
    }
    void TearDown() override {
        // SetUp creates the settings with a plain new and they belong to no scene object, so they
        // are destroyed here by hand.
        Engine::Object::Destroy(settings);
        SceneEntityFixture::TearDown();
    }
    // A box with two glowing parts, a burnt shell, a hidden crystal, a blast light and particles; a door
    // renderer when asked.
    ExplosiveFusebox* Box(bool withDoor) {
        root = Node("Fuse Box", Vector3(0, 1, 0));
        // The box stays inactive while its parts are added and its handles filled in, so its
        // start-up code meets finished data when the root is activated below.
        root->SetActive(false);
        EntityOf(root);
        box = root->AddComponent<ExplosiveFusebox>();
        box->boosterEffectWildWeaveSettings = Engine::Handle<WildWeave::WildWeaveSettings>(settings);
        for (const char* name : {"Glow A", "Glow B"})
            box->_renderers.emplace_back(Node(name, Vector3(0, 1, 0), root)->AddComponent<Engine::MeshRenderer>());
        burnt = Node("Burnt", Vector3(0, 1, 0), root)->AddComponent<Engine::MeshRenderer>();
        box->_destroyedRenderer = Engine::Handle<Engine::Renderer>(burnt);
        // The door object is made in both cases and only the box's handle to it depends on
        // withDoor. A test without the handle can thus still check that the door was left alone.
        door = Node("Door", Vector3(0, 1, 0.1f), root)->AddComponent<Engine::MeshRenderer>();
        if (withDoor) box->_doorRenderer = Engine::Handle<Engine::Renderer>(door);
        crystal = Node("Crystal", Vector3(0, 1, 0.2f), root);
        crystal->SetActive(false);
        booster = crystal->AddComponent<Verrin::WildWeave::TESSERA::Prototypes::MagicBoosterCrystal>();
        box->_boosterCrystal = Engine::Handle<Engine::SceneObject>(crystal);
        light = Node("Blast Light", Vector3(0, 1, 0), root)->AddComponent<Engine::Light>();
        box->_ExplosionLight = Engine::Handle<Engine::Light>(light);
        particles = Node("Booster Particles", Vector3(0, 1, 0), root)->AddComponent<Engine::ParticleSystem>();
        box->_BoosterParticles = Engine::Handle<Engine::ParticleSystem>(particles);
        root->SetActive(true);
        // One step lets the box's Start run, which sets up the pulses and the light colour.
        Steps(1);
        return box;
    }
    // Reads back what a renderer's property block holds. A property that was never set comes back
    // as (0, 0, 0, 0), which differs from a set black with alpha 1.
    static Color BlockColor(const Engine::Renderer* r, const char* property) {
        Engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        return block.GetColor(property);
    }
    // Rounds up to whole fixed steps, so at least the asked time passes: with a step of 0.02 s,
    // 0.25 s becomes 13 steps, or 0.26 s.
    void For(float seconds) { Steps(static_cast<int>(std::ceil(seconds / Engine::Time::fixedDeltaTime()))); }

    WildWeave::WildWeaveSettings* settings = nullptr;
    Engine::SceneObject* root = nullptr;
    ExplosiveFusebox* box = nullptr;
    Engine::MeshRenderer* burnt = nullptr;
    Engine::MeshRenderer* door = nullptr;
    Engine::SceneObject* crystal = nullptr;
    Verrin::WildWeave::TESSERA::Prototypes::MagicBoosterCrystal* booster = nullptr;
    Engine::Light* light = nullptr;
    Engine::ParticleSystem* particles = nullptr;
};

} // namespace

TEST_F(FuseBoxTest, ThePartsPulseAndTheBlastLightGlowsInTheBoostersColour) {
    Box(true);
    const Color booster = settings->ParticleDefaultColor();
    for (const auto& handle : box->_renderers) {
        auto* pulse = handle.Get()->sceneObject().GetComponent<WildWeave::MaterialColorSineAnimation>();
        ASSERT_NE(pulse, nullptr);
        EXPECT_EQ(pulse->Frequency(), 0.5f);
        EXPECT_EQ(pulse->Color(), booster);
    }
    EXPECT_EQ(light->color(), booster);
}

TEST_F(FuseBoxTest, TheStoredStepsShowTheArmedCrystalEnableLaterDarkenAndMakeTheDoorGrabbable) {
    Box(true);
    // The shard sits directly under the root because the stored call names it by its path below
    // the box.
    Engine::SceneObject* shard = Node("Shards", Vector3(0, 1, 0), root);
    shard->SetActive(false);
    // The steps go through a stored event by name, as in a scene, so this also covers the name
    // bindings and the path forms.
    Engine::StoredEvent blast;
    blast.Add(*box, "AddExplosiveForceToObjects");
    blast.Add(*box, "DelayEnable", std::string("Shards"));
    blast.Add(*box, "SetColorIntensityToNothing");
    blast.Add(*box, "AddGrabbable", std::string("Door"));
    blast.Invoke();

    EXPECT_TRUE(crystal->activeSelf());
    EXPECT_EQ(booster->boosterEffectWildWeaveSettings.Get(), settings) << "armed with the box's settings";
    EXPECT_EQ(particles->main().startColor.colorMax, settings->ParticleDefaultColor());
    EXPECT_EQ(BlockColor(burnt, "_EmissionColor"), Color(0, 0, 0, 1));
    EXPECT_EQ(BlockColor(burnt, "_Color"), ExplosiveFusebox::BurntColor);
    EXPECT_EQ(BlockColor(door, "_Color"), ExplosiveFusebox::BurntColor);
    EXPECT_NE(door->sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>(), nullptr);
    // The two waits straddle the 1.5 s delay: after 1.4 s the shard must still be off, and after
    // 1.6 s in all it must be on.
    For(1.4f);
    EXPECT_FALSE(shard->activeSelf());
    For(0.2f);
    EXPECT_TRUE(shard->activeSelf());
}

TEST_F(FuseBoxTest, WithoutADoorRendererDarkeningChangesOnlyTheBurntBox) {
    Box(false);
    box->SetColorIntensityToNothing();
    EXPECT_EQ(BlockColor(burnt, "_Color"), ExplosiveFusebox::BurntColor);
    EXPECT_EQ(BlockColor(door, "_Color"), Color(0, 0, 0, 0)) << "the door's block is untouched";
}

TEST_F(FuseBoxTest, APathUnderTheBoxThatFindsNothingIsLoggedAndChangesNothing) {
    Box(true);
    // The root does have a child named Door, so the check below also shows that a failed lookup
    // does not fall back to another object.
    box->AddGrabbableAt("No Such Door");
    EXPECT_EQ(door->sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>(), nullptr);
}

TEST_F(FuseBoxTest, AFuseSparksFirstAfterOneToTwoSecondsThenEveryHalfToFiveAndGoesAfter45) {
    Engine::SceneObject* fuse = Node("Fuse", Vector3(0, 1, 0));
    // The fuse is inactive until its child and components are in place, because Awake looks for
    // the first child once and would otherwise find none.
    fuse->SetActive(false);
    EntityOf(fuse);
    fuse->AddComponent<Engine::ParticleSystem>();
    Engine::SceneObject* spark = Node("Spark", Vector3(0, 1, 0), fuse);
    auto* sparks = fuse->AddComponent<WildWeave::FuseSparkBehaviour>();
    fuse->SetActive(true);
    const float start = Engine::Time::time();
    // A handle is kept because the fuse destroys itself during the test; the handle then reads
    // null where the raw pointer would dangle.
    const Engine::Handle<Engine::SceneObject> alive(fuse);
    EXPECT_FALSE(spark->activeSelf()) << "the first child is the spark's template";

    std::vector<float> at;
    int shown = 0;
    const float dt = Engine::Time::fixedDeltaTime();
    // The loop ends at 44 s, before the 45 s lifetime is over, so fuse and sparks stay valid to
    // read on each pass.
    for (float t = 0.0f; t < 44.0f; t += dt) {
        const int before = sparks->Sparks();
        Steps(1);
        if (sparks->Sparks() > before) at.push_back(Engine::Time::time());
        // One child is the template and is not counted; the others are the copies on show.
        shown = std::max(shown, static_cast<int>(fuse->transform().childCount()) - 1);
    }
    ASSERT_GE(at.size(), 2u);
    EXPECT_GE(at[0] - start, 1.0f);
    // Sparks fall on whole steps and are noticed after the step, so the limits here and below
    // allow two steps of slack.
    EXPECT_LE(at[0] - start, 2.0f + 2 * dt);
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 0.5f - 2 * dt);
        EXPECT_LE(at[i] - at[i - 1], 5.0f + 2 * dt);
    }
    EXPECT_GE(shown, 1) << "a copy of the spark shows";
    // With gaps of at least 0.5 s and copies that last 1 s, sparks at 0, 0.5 and 1.0 s can just
    // overlap, which makes three the most.
    EXPECT_LE(shown, 3) << "each copy goes after a second";
    // 44 s and 1.5 s more make 45.5 s, just past the lifetime.
    For(1.5f);
    EXPECT_EQ(alive.Get(), nullptr) << "removed 45 s after its first frame";
}

} // namespace FuseBoxTests
