// The magic as the template files compose it, on the headset game's player: each controller hand's
// template makes an instance of the hand's magic when it starts, and the held magic (the headset variant: the
// gathering, the default cast, throw detection, the spells on the rig) is an instance of its file
// template built from a scene file's plan. A gather, a hold and a throw then take the road the
// default cast's own composition takes.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TemplateTestSupport.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/CommandLine.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/SceneReader.h"
#include "game/flow/installers/injection/AutoAddChildInstallers.h"
#include "game/flow/installers/rig/UserInstaller.h"
#include "game/flow/pausing/TimeScaleInstaller.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/cast/WildWeaveEffectCast.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "game/magic/held/InstantiateWWPrefabsOnHands.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/held/testing/HeadsetGameParts.h"
#include "game/magic/neutron-orb/WildWeaveNeutronOrb.h"
#include "game/magic/sword/WildWeaveSword.h"
#include "game/magic/tornado/WildWeaveTornadoDetectionVR.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/scene/user/UserInfo.h"

namespace HandMagicGameTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Input::InputSource;
using WildWeave::WildWeavePower;

namespace {

// One name ties the boot together: RegisterScene, the scene file's "scene" entry, the headset
// installers and Application::Boot are all given it, so a change here reaches each of them.
constexpr const char* SceneName = "Template Magic";
// The left hand hangs at the side: with both hands before the chest, 40 cm apart, lightning would
// charge and take the throw.
constexpr Vector3 LeftRest{-0.4f, 0.9f, 0.0f};
// From the left hand's rest this is 0.6 m across, 0.3 m up and 0.3 m ahead, about 0.73 m in all,
// well beyond the 40 cm at which lightning would charge.
constexpr Vector3 RightRest{0.2f, 1.2f, 0.3f};

// The default look of the cast's own game: clusters of 20 particles that damage above 3 m/s.
WildWeave::WildWeaveSettings* DefaultSettings() {
    // The caller gets a bare pointer. TemplateAssets::Register takes it, keeps a handle to it and
    // destroys it in Release, so nothing else may delete it.
    auto* settings = new WildWeave::WildWeaveSettings("Default Wild Weave Settings");
    // The keys are the settings' own field names. The 20 for a single throw is the count the throw
    // test expects in the fist after a gather and in the cluster after the throw.
    from_json({{"_simulatedParticlesMax", 200},
               {"_castParticlesAmountOnSingleThrow", 20},
               {"_onCastingHandToParticleRadius", 0.3},
               {"_castClusterLifetime", 3.0},
               {"_timeBeforeGravityEffectorStops", 0.5},
               {"_particleVelocityRequiredForDamage", 3.0},
               {"_perParticleDamage", 0.1},
               {"_postCastParticleControlMultiplier", 0.5},
               {"_throwCastVelocityMultiplier", {{"min", 2.0}, {"max", 6.0}}},
               {"_projectileVelocity", {{"min", 2.0}, {"max", 10.0}}},
               {"_spreadCurveMultiplier", {{"min", 0.0}, {"max", 0.0}}},
               {"_hitLayerMask", 1}},
              *settings);
    return settings;
}

// SetUp prepares what the templates need but starts no game. Each test calls Boot first, which
// fills behavior and cast, and only then moves the hands.
class HandMagicGameTest : public HeldMagicTest::HeadsetGame {
protected:
    // The order matters: the field tables tell the loader what a component's fields are, and the
    // assets must be in the registry before the files that name them are read.
    void SetUp() override {
        HeadsetGame::SetUp();
        TemplateTest::RegisterTables();
        assets.Register(DefaultSettings());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with
        // templates half loaded.
        ASSERT_TRUE(TemplateTest::LoadShippedTemplates().ok());
    }
    // Teardown goes from user to used. The listener captures this fixture and goes first, then the
    // running game with its instances, then the templates they were made from, and last the assets
    // those templates name.
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<WildWeave::WildWeaveCastEvent>();
        ShutDownGame();
        Engine::TemplateLibrary::Clear();
        assets.Release();
        TearDownHeadset();
    }

    // The command line, the head, both hands and the scene's builder are all in place before
    // Application::Boot, so the first frame already sees a headset player with tracked
    // controllers.
    void Boot() {
        Engine::CommandLine::SetCommandLineArgs({"template-magic", "-vrmode"});
        TrackNode(Engine::HeadsetNode::EyeCenter, Runtime({0.0f, 1.6f, 0.0f}));
        PlaceController(InputSource::LeftHand, LeftRest);
        PlaceController(InputSource::RightHand, RightRest);
        // The builder only runs when the scene is loaded, so Build may rely on the templates SetUp
        // loaded.
        Engine::SceneManager::RegisterScene(SceneName, [this](Engine::Scene& scene) { Build(scene); });
        HeldMagicTest::RegisterGameLoadTimeHooks();
        HeldMagicTest::AddHeadsetGameInstallers(SceneName, "TemplateMagic.StartHeadsetRuntime");
        Engine::Application::Boot(SceneName);
        ASSERT_TRUE(Engine::GameRuntime::isRunning());
        // The player's rig is not ready as soon as the boot returns. These frames let it load, and
        // the check after them stops Boot if it has not.
        Frames(3);
        ASSERT_TRUE(Scene().Resolve<Verrin::Scene::User::UserInfo>()->IsLoaded());
        behavior = Scene().Resolve<WildWeave::WildWeaveBehavior>().get();
        ASSERT_NE(behavior, nullptr);
        // Exactly one cast must exist, or front() could pick one that the held magic does not use.
        const auto casts = Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveEffectCast>();
        ASSERT_EQ(casts.size(), 1u);
        cast = casts.front();
        // Powers are recorded from here on, in the order their events arrive. Whatever was cast in
        // the first three frames is not in the list that Count reads.
        Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::WildWeaveCastEvent>(
            Engine::Delegate<void(WildWeave::WildWeaveCastEvent&)>::FromLambda(
                this, [this](WildWeave::WildWeaveCastEvent& e) { powers.push_back(e.WildWeavePower); }));
        Frames(5);
    }

    // Writes the controller's state into the runtime's feed, where it waits for the next frame to
    // be run. Position and velocity are independent: moving the hand does not give it speed, and
    // leaving the velocity out sets it to zero.
    static void PlaceController(InputSource hand, Vector3 position, Vector3 velocity = Vector3::zero()) {
        const bool left = hand == InputSource::LeftHand;
        (left ? Feed().leftTouch : Feed().rightTouch).connected = true;
        Engine::HeadsetNodeState& node = Feed().node(left ? Engine::HeadsetNode::HandLeft : Engine::HeadsetNode::HandRight);
        node.orientationTracked = node.positionTracked = true;
        node.pose = Engine::Pose(Runtime(position), Engine::Quaternion::identity());
        node.velocity = Runtime(velocity);
    }
    // Sets the whole button field rather than one bit, so any other button held on that controller
    // is let go as well.
    static void Close(InputSource hand, bool closed) {
        (hand == InputSource::LeftHand ? Feed().leftTouch : Feed().rightTouch).buttons =
            closed ? Engine::HeadsetButton::PrimaryHandTrigger : 0;
    }
    // The shipped gather gesture: a quick snatch into an empty fist, then the closed hand at rest.
    static void Gather(InputSource hand, Vector3 rest) {
        // Five frames approach the rest position from behind in steps of 3 cm: i = 0 gives z -
        // 0.15 m, i = 4 gives z - 0.03 m. The hand is open all the while and reports 1.5 m/s
        // ahead.
        for (int i = 0; i < 5; ++i) {
            PlaceController(hand, rest + Vector3(0.0f, 0.0f, 0.03f * static_cast<float>(i - 5)), {0.0f, 0.0f, 1.5f});
            Frame();
        }
        // The fist closes as the hand arrives, while it still reports its speed, and two frames
        // run like that. Only then does the hand stop, with three frames at rest.
        Close(hand, true);
        PlaceController(hand, rest, {0.0f, 0.0f, 1.5f});
        Frames(2);
        PlaceController(hand, rest);
        Frames(3);
    }
    // Out of the gather's cast delay, the closed hand pushes ahead at 3 m/s for two frames and opens.
    static void Throw(InputSource hand, Vector3 rest) {
        // After Gather the fist is closed already, and closing it again changes nothing.
        Close(hand, true);
        For(0.6f);
        Vector3 at = rest;
        // Each step is the reported 3 m/s times the frame's length, so position and velocity tell
        // the same story. After two frames the hand is 6 * FrameDelta metres ahead of its rest.
        for (int i = 0; i < 2; ++i) {
            at += Vector3(0.0f, 0.0f, 3.0f) * FrameDelta;
            PlaceController(hand, at, {0.0f, 0.0f, 3.0f});
            Frame();
        }
        // The hand opens while the feed still holds 3 m/s, and a frame runs before it is put back.
        // Without that frame the release would be seen at rest and not as a throw.
        Close(hand, false);
        Frame();
        // No frame follows, so the return to rest takes effect with the next frame the test runs.
        PlaceController(hand, rest);
    }

    // Tallies the casts since Boot subscribed. The list is never emptied between gestures, so a
    // test that gathers twice would count both.
    int Count(WildWeavePower power) const {
        int n = 0;
        for (WildWeavePower p : powers) n += p == power ? 1 : 0;
        return n;
    }

    // TearDown releases the assets by hand, after the templates are cleared. The destructor's own
    // Release then finds no handles left.
    TemplateTest::TemplateAssets assets;
    // Both pointers are null until Boot sets them. The scene owns the objects, so they must not be
    // used once the game is shut down.
    WildWeave::WildWeaveBehavior* behavior = nullptr;
    WildWeave::WildWeaveEffectCast* cast = nullptr;
    std::vector<WildWeavePower> powers;

private:
    // The hand's magic per platform, which the hand's container makes once the hand starts.
    static void AddHandMagic(SceneObject& handRoot) {
        // Both variants are looked up by template id when the hand is made, which works only once
        // SetUp has loaded the files.
        handRoot.AddComponent<WildWeave::InstantiateWWPrefabsOnHands>()->SetPrefabs(
            Verrin::Common::Prefab(Engine::TemplateLibrary::Find("hand-magic-headset")),
            Verrin::Common::Prefab(Engine::TemplateLibrary::Find("hand-magic-desktop")));
    }

    void Build(Engine::Scene& scene) {
        // The hands are made before the rig that takes them, and AddHandMagic is called for each
        // one, so both carry the same pair of prefabs.
        const Verrin::WildWeave::HandPrefabs hands{
            HeldMagicTest::MakeControllerHand("Left Hand", InputSource::LeftHand, &AddHandMagic),
            HeldMagicTest::MakeControllerHand("Right Hand", InputSource::RightHand, &AddHandMagic)};
        SceneObject* game = scene.CreateSceneObject("Game");
        game->AddComponent<Verrin::WildWeave::AutoAddChildInstallers>();
        game->AddComponent<Verrin::WildWeave::TimeScaleInstaller>();
        // A scene file with a single object, an instance of the held magic's template. Its name is
        // what the loop below looks for among the scene's roots.
        const nlohmann::json file = {{"format", 1},
                                     {"scene", SceneName},
                                     {"objects", {{{"name", "Held Magic"}, {"template", "held-magic-headset"}}}}};
        // The text goes through the same reader as a file on disk, and Options resolves asset
        // names through the registry. Reading only makes a plan; no object exists until Build is
        // called on it.
        auto plan = Engine::SceneReader::ReadScene(file.dump(), "template-magic.json", TemplateTest::TemplateAssets::Options());
        for (const Engine::SceneFileError& error : plan->errors()) ADD_FAILURE() << error.ToString();
        std::vector<SceneObject*> before;
        scene.GetRootSceneObjects(before);
        std::vector<Engine::SceneFileError> errors;
        ASSERT_TRUE(plan->Build(scene, errors));
        for (const Engine::SceneFileError& error : errors) ADD_FAILURE() << error.ToString();
        // The roots are copied into a vector first, so giving one of them a parent cannot disturb
        // the loop that walks them.
        std::vector<SceneObject*> roots;
        scene.GetRootSceneObjects(roots);
        // Under the game object, whose child installers the scene context runs.
        for (SceneObject* root : roots)
            if (root->name() == "Held Magic") root->transform().SetParent(&game->transform(), false);
        // After the held magic, which the hands' containers find when the player's rig makes them.
        // Trigger colliders: the cast's particles pass through the player.
        HeldMagicTest::AddHeadsetPlayer(*game, hands, {.triggers = true});
    }
};

// Two swords and two tornado detections show that each hand made its own instance, while a single
// behaviour shows that the held magic came once, with the rig.
TEST_F(HandMagicGameTest, EachHandCarriesTheHandsMagicAndTheRigTheHeldMagic) {
    Boot();
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveSword>(true).size(), 2u);
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveTornadoDetectionVR>(true).size(), 2u);
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveBehavior>(true).size(), 1u);
    ASSERT_NE(behavior->MainParticleSystem(), nullptr);
    EXPECT_EQ(behavior->MainParticleSystem()->sceneObject().name(), "Held Particles");
    EXPECT_EQ(behavior->MainParticleSystem()->particleCount(), 0) << "the held system makes particles only when told";

    // The headset variant's override reached the first counter of the base's held particles: the orb's.
    const auto orbs = Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveNeutronOrb>(true);
    ASSERT_EQ(orbs.size(), 1u);
    // The field is read through its table, which hands it back as std::any. The cast must name the
    // exact stored type, since any_cast throws on any other.
    const auto counter = std::any_cast<Engine::Handle<Verrin::ParticleEffectors::ParticleCountWithinRadius>>(
        Engine::FieldTables::Find<WildWeave::WildWeaveNeutronOrb>()->FindField("_particleCount")->get(orbs.front()));
    ASSERT_NE(counter.Get(), nullptr);
    // Addresses are compared, so the counter must sit on the very object that holds the main
    // particle system and not on a like-named copy.
    EXPECT_EQ(&counter->sceneObject(), &behavior->MainParticleSystem()->sceneObject());
    ASSERT_NE(counter->CenterOfRadius(), nullptr);
    EXPECT_EQ(counter->CenterOfRadius()->sceneObject().name(), "Ball");
    EXPECT_FLOAT_EQ(counter->Radius(), 0.08f);
}

// One throw followed from end to end: twenty particles appear in the held system, stay there while
// the fist is closed, then move to a cluster that flies on without the hand.
TEST_F(HandMagicGameTest, AHandGathersHoldsAndThrowsAClusterThatFliesAhead) {
    Boot();
    Gather(InputSource::RightHand, RightRest);
    ASSERT_EQ(Count(WildWeavePower::Gather), 1) << "the shipped graph's snatch gathered";
    ASSERT_EQ(behavior->MainParticleSystem()->particleCount(), 20);
    For(1.0f);
    EXPECT_EQ(behavior->MainParticleSystem()->particleCount(), 20) << "held while the fist stays closed";
    EXPECT_EQ(cast->ParticleCountRight(), 20) << "the right counter follows the right hand's energy";
    EXPECT_EQ(cast->ParticleCountLeft(), 0);

    Throw(InputSource::RightHand, RightRest);
    EXPECT_EQ(Count(WildWeavePower::WildWeave), 1);
    WildWeave::WildWeaveParticleCluster* cluster = cast->LastMagicParticleClusterRight();
    ASSERT_NE(cluster, nullptr) << "the cast spawned its cluster template";
    EXPECT_EQ(cast->LastMagicParticleClusterLeft(), nullptr);
    // The cluster gets one frame after it is spawned before its particles are counted.
    Frame();
    ASSERT_NE(cluster->GetLoopingParticles(), nullptr);
    EXPECT_EQ(cluster->GetLoopingParticles()->particleCount(), 20) << "every held particle left with the throw";
    EXPECT_EQ(behavior->MainParticleSystem()->particleCount(), 0);
    ASSERT_NE(cluster->FirstParticleFollower(), nullptr);
    // The start is measured only now, after the throw, so the distance below is the cluster's own
    // flight and not the hand's push.
    const float start = cluster->FirstParticleFollower()->transform().position().z;
    For(0.3f);
    // The throw went along +z. More than 0.3 m in 0.3 s means the follower averages over 1 m/s
    // that way.
    EXPECT_GT(cluster->FirstParticleFollower()->transform().position().z, start + 0.3f);
}

} // namespace

} // namespace HandMagicGameTests
