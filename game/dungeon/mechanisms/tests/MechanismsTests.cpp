// The dungeon's mechanisms: the wall button's presence on the flat screen and in a headset, the cell
// door's moves and the frame lights its event switches, the layer-filtered trigger relay, and the
// sliding doors' leaves, sounds and shakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/input/XRManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/StoredEvent.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/courtyard/ArticulationButtonPress.h"
#include "game/dungeon/mechanisms/FieldTables.h"
#include "game/dungeon/mechanisms/MechanicalButton.h"
#include "game/dungeon/mechanisms/DoorCollisionDetection.h"
#include "game/dungeon/mechanisms/MechanicalCellDoor.h"
#include "game/dungeon/mechanisms/MechanicalDoor.h"
#include "game/dungeon/mechanisms/MechanicalDoorFrame.h"
#include "game/dungeon/mechanisms/OnTriggerEnterBroadcaster.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/UserInfo.h"

namespace MechanismsTests {

using Engine::SceneManager;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Scene::User::UserInfo;
using Verrin::WildWeave::TESSERA::Code::Snippets::Door;
using Verrin::WildWeave::TESSERA::Code::Snippets::MechanicalDoor;
using Verrin::WildWeave::TESSERA::Prototypes::MechanicalButton;
using Verrin::WildWeave::TESSERA::Prototypes::MechanicalCellDoor;
using Verrin::WildWeave::TESSERA::Prototypes::MechanicalDoorFrame;
using Verrin::WildWeave::TESSERA::Prototypes::OnTriggerEnterBroadcaster;

// Masks are built as 1 << HandLayer, so 256; layers 0, 3 and 9 serve below as layers that are not
// listed.
constexpr int HandLayer = 8;

// Shared ground for all the tests here. It resets the global engine and pool state around each
// test, destroys the assets a test made, and records who spawned each entity, which is how the
// tests count started sounds.
class MechanismsTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Engine::Audio::Reset();
        Engine::XRManager::Reset();
        Verrin::Scene::PoolManager::ClearCache();
        // The tests below add stored calls by method name, such as "PlayNextDoorState", so the
        // mechanisms' tables are registered before any test body runs.
        Verrin::WildWeave::TESSERA::RegisterMechanismsFieldTables();
        Verrin::Entities::Events::EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnListener());
    }
    // Notes the source of every spawned entity (a started sound's is whoever it is spawned by).
    Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)> SpawnListener() {
        // Built by one function for both SetUp and TearDown, so that subscribing and unsubscribing
        // pass the same owner and the same signature.
        return Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>::FromLambda(
            this, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity source) { spawnedBy.push_back(source); });
    }
    void TearDown() override {
        // The entity framework's listeners outlive the engine's reset.
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnListener());
        // Assets belong to no scene object, so they are destroyed here by hand, while the physics
        // fixture is still up.
        for (Engine::Object* asset : assets) Engine::Object::DestroyImmediate(asset);
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::XRManager::Reset();
        PhysicsFixture::TearDown();
        Engine::Audio::Reset();
    }
    // Rounds to the nearest whole step. With a step of 0.02 s, 0.7 s gives 35 steps; without the
    // added half, a quotient of 34.999 would be cut to 34.
    static void For(float seconds) { Steps(static_cast<int>(seconds / Engine::Time::fixedDeltaTime() + 0.5f)); }

    template <class T>
    T* Keep(T* asset) {
        assets.push_back(asset);
        return asset;
    }
    Verrin::Audio::AudioClipAsset* Sound(const char* name) {
        // The inner Keep runs first, so TearDown destroys the clip before the asset that wraps it.
        return Keep(Verrin::Audio::AudioClipAsset::CreateInstance(Keep(Engine::AudioClip::Create(name, 1000, 1, 1000))));
    }
    // The count runs from the start of the test and is not reset between moves, so the tests
    // expect 1 after a first sound and 2 after a second.
    std::size_t SoundsOf(Entity source) const { return static_cast<std::size_t>(std::count(spawnedBy.begin(), spawnedBy.end(), source)); }
    static Entity EntityOf(SceneObject& object) { return object.GetComponent<Verrin::Entities::EntityBehavior>()->Entity(); }

    std::vector<Engine::Object*> assets;
    std::vector<Entity> spawnedBy;
};

// ---- The wall button -------------------------------------------------------------------------------

class ButtonTest : public MechanismsTest {
protected:
    void SetUp() override {
        MechanismsTest::SetUp();
        SceneObject* rig = SceneObject::Create("Rig");
        head = SceneObject::Create("Head", &rig->transform());
        user = std::make_shared<UserInfo>();
        user->SetRootTransform(&rig->transform());
        // One object stands in for all four transforms of a hand, since the button tests never
        // move the hands; only the head's place matters to them.
        auto hand = [&](Verrin::Input::InputSource source) {
            SceneObject* o = SceneObject::Create("Hand", &rig->transform());
            Engine::Transform& t = o->transform();
            return std::make_unique<UserInfo::UserHand>(*user, source, *o, t, t, t, t, nullptr);
        };
        user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *head, nullptr), hand(Verrin::Input::InputSource::LeftHand),
                            hand(Verrin::Input::InputSource::RightHand));
        // Far enough away that a button made next starts closed and stays so until a test moves
        // the head.
        HeadAt(5.0f);
    }
    void TearDown() override {
        // The user was built from references to the rig's objects, so it is let go before the base
        // class tears the scene down.
        user.reset();
        MechanismsTest::TearDown();
    }
    // The head `distance` metres from the button on the floor plane, 1.7 m up.
    void HeadAt(float distance) { head->transform().SetPosition({distance, 1.7f, 0}); }

    MechanicalButton* MakeButton() {
        SceneObject* housing = Node("Button", {0, 1, 0});
        housing->AddComponent<Verrin::Entities::EntityBehavior>();
        housing->AddComponent<Engine::AnimationPlayer>();
        animator = housing->AddComponent<Engine::Animator>();
        renderer = housing->AddComponent<Engine::MeshRenderer>();
        auto* material = Keep(new Engine::Material("Standard"));
        // The resting glow. The rising test checks that the button goes back to exactly this
        // colour after it has closed.
        material->SetColor("_EmissionColor", Engine::Color(0.5f, 0.5f, 0.5f, 1));
        renderer->SetSharedMaterial(material);
        cap = Node("Cap", {0, 1, 0.1f}, housing)->AddComponent<WildWeave::ArticulationButtonPress>();
        button = housing->AddComponent<MechanicalButton>();
        button->_opening = Keep(Engine::AnimationClip::Create("Opening", 0.5f));
        button->_closing = Keep(Engine::AnimationClip::Create("Closing", 0.5f));
        button->_renderer = renderer;
        button->_button = cap;
        button->_moveSoundOpen = Sound("Open");
        button->_moveSoundClose = Sound("Close");
        button->_layerMask = Engine::LayerMask(1 << HandLayer);
        button->SetUserInfo(user);
        // One step after all the fields are set, so that the component starts with its clips,
        // sounds and user in place.
        Steps(1);
        return button;
    }
    // The tests pass this object's collider to the trigger handlers themselves, so what matters
    // about it is its layer, not whether it touches anything.
    SceneObject* Hand(const char* name, int layer) {
        SceneObject* o = Sphere(name, {0, 1, 0}, 0.05f);
        o->SetLayer(layer);
        return o;
    }

    SceneObject* head = nullptr;
    std::shared_ptr<UserInfo> user;
    MechanicalButton* button = nullptr;
    WildWeave::ArticulationButtonPress* cap = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
};

// The same distance of 0.95 gives two answers, depending on where the button came from: a closed
// one stays closed and an open one stays open. 0.85 opens it and 1.15 closes it, so the bound for
// opening lies below the one for closing.
TEST_F(ButtonTest, OnTheFlatScreenTheHeadsDistanceOpensAndClosesItWithARangeBetween) {
    struct Case {
        const char* name;
        bool startOpen;
        float distance;
        bool open;
    };
    const Case cases[] = {
        {"closed, between the bounds", false, 0.95f, false}, {"closed, near", false, 0.85f, true},
        {"closed, far", false, 1.15f, false},               {"open, between the bounds", true, 0.95f, true},
        {"open, far", true, 1.15f, false},                  {"open, near", true, 0.85f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the head close by, which would open the new button before
        // its own case begins.
        HeadAt(5.0f);
        MakeButton();
        if (c.startOpen) {
            HeadAt(0.5f);
            // Twice the length of the half-second clip, so the button has fully risen before the
            // distance under test is set.
            For(1.0f);
            ASSERT_TRUE(button->IsOpen());
        }
        HeadAt(c.distance);
        For(1.0f);
        EXPECT_EQ(button->IsOpen(), c.open);
        EXPECT_EQ(cap->enabled(), c.open) << "the push button works only while the button is out";
        // Destroyed at once, so that the next case does not run with two buttons answering to the
        // same head.
        Engine::Object::DestroyImmediate(&button->sceneObject());
    }
}

// Follows one full cycle. The order matters: the animator is on only during the clip, the push
// button is freed only once the clip is over, and the glow changes after that.
TEST_F(ButtonTest, RisingPlaysOnceWithOneSoundThenBrightensAndFreesThePushButton) {
    MakeButton();
    const Entity entity = EntityOf(button->sceneObject());
    EXPECT_FALSE(cap->enabled());
    EXPECT_FALSE(animator->enabled());
    HeadAt(0.5f);
    Steps(5);
    EXPECT_TRUE(animator->enabled()) << "on while the clip plays";
    EXPECT_FALSE(button->IsOpen());
    EXPECT_FALSE(cap->enabled()) << "not before the button is out";
    // Together with the five steps before, this outlasts the 0.5 s clip, so the rise has ended by
    // now.
    For(0.6f);
    EXPECT_TRUE(button->IsOpen());
    EXPECT_TRUE(cap->enabled());
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(SoundsOf(entity), 1u) << "requested every frame, the sound starts once";
    // Long enough for the gradual brightening to reach its end value, which is compared exactly.
    For(5.0f);
    EXPECT_EQ(renderer->material()->GetColor("_EmissionColor"), Engine::Color(3, 3, 3, 3));

    HeadAt(2.0f);
    // 0.7 s covers the 0.5 s closing clip with some room to spare.
    For(0.7f);
    EXPECT_FALSE(button->IsOpen());
    EXPECT_FALSE(cap->enabled());
    // One more than after the rise: closing also starts its sound just once.
    EXPECT_EQ(SoundsOf(entity), 2u);
    For(5.0f);
    EXPECT_EQ(renderer->material()->GetColor("_EmissionColor"), Engine::Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(ButtonTest, InAHeadsetCountedCollidersOpenItAndTheLastLeavingStartsTheCountdown) {
    struct Case {
        const char* name;
        std::vector<std::string> script; // "a+" enters, "a-" leaves, "a x" is destroyed, a number waits
        bool open;
        bool countingDown;
    };
    // A wait of 2.7 s is the 2 s countdown, the 0.5 s closing clip and 0.2 s to spare. The 3 s
    // after coming back would outlast a countdown still running from before, so staying open shows
    // that it was cancelled. The last wait of 1 s ends inside the countdown, hence open and
    // counting down at once.
    const Case cases[] = {
        {"a hand in opens it", {"a+", "1"}, true, false},
        {"leaving and back within 2 s keeps it open", {"a+", "1", "a-", "1.5", "a+", "3"}, true, false},
        {"leaving for 2 s closes it", {"a+", "1", "a-", "2.7"}, false, false},
        {"with two in, one leaving starts nothing", {"a+", "b+", "1", "a-", "3"}, true, false},
        {"the second leaving starts the countdown", {"a+", "b+", "1", "a-", "3", "b-", "1"}, true, true},
        {"which then closes it", {"a+", "b+", "1", "a-", "3", "b-", "2.7"}, false, false},
        {"another layer does not count", {"r+", "1"}, false, false},
        {"something that never counted leaving starts nothing", {"a+", "1", "r-", "3"}, true, false},
        {"one destroyed inside goes with the next to leave", {"a+", "b+", "1", "b x", "a-", "2.7"}, false, false},
    };
    // The headset is switched on before any button is made; the assertion makes sure that the
    // cases really run in headset mode, where the triggers count.
    Engine::XRManager::AddLoader("Headset Loader");
    Engine::XRManager::InitializeLoader();
    ASSERT_TRUE(user->IsVR());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeButton();
        // Handles and not plain pointers, because a script may destroy one of these; the handle
        // then gives null and the clean-up below passes over it.
        const Engine::Handle<SceneObject> a(Hand("A", HandLayer)), b(Hand("B", HandLayer)), rock(Hand("Rock", 0));
        for (const std::string& step : c.script) {
            const char key = step[0];
            SceneObject* who = key == 'a' ? a.Get() : key == 'b' ? b.Get() : key == 'r' ? rock.Get() : nullptr;
            // Tested before the null check, since a waiting step names no object either. The whole
            // step is parsed, so "2.7" waits 2.7 s.
            if (key >= '0' && key <= '9') For(std::stof(step));
            else if (who == nullptr) ADD_FAILURE() << "no " << step;
            else if (step[1] == '+') button->OnTriggerEnter(*who->GetComponent<Engine::Collider>());
            else if (step[1] == '-') button->OnTriggerExit(*who->GetComponent<Engine::Collider>());
            else Engine::Object::DestroyImmediate(who);
        }
        EXPECT_EQ(button->IsOpen(), c.open);
        EXPECT_EQ(button->IsCountingDown(), c.countingDown);
        Engine::Object::DestroyImmediate(&button->sceneObject());
        // The objects of a case go with it, so the next script starts with nothing inside the
        // trigger.
        for (const Engine::Handle<SceneObject>& o : {a, b, rock})
            if (SceneObject* live = o.Get()) Engine::Object::DestroyImmediate(live);
    }
}

// Each mode is given the input that would open the button in the other one, and neither may react.
// The headset is added while the button already exists, so the mode has to be read as it runs and
// not just once at the start.
TEST_F(ButtonTest, TheFlatScreenIgnoresTheTriggerAndTheHeadsetTheDistance) {
    MakeButton();
    SceneObject* a = Hand("A", HandLayer);
    button->OnTriggerEnter(*a->GetComponent<Engine::Collider>());
    For(1.0f);
    EXPECT_FALSE(button->IsOpen());

    Engine::XRManager::AddLoader("Headset Loader");
    Engine::XRManager::InitializeLoader();
    // The collider from the first half was never taken out. That the button stays closed here also
    // shows that its entry was not counted while the flat screen was in use.
    HeadAt(0.2f);
    For(1.0f);
    EXPECT_FALSE(button->IsOpen());
}

// Follows the whole chain: the cap's press event calls OnButtonTriggerEnter on the button, whose
// own event calls PlayNextDoorState on a cell door. Only the last link is checked, so a break
// anywhere makes it fail.
TEST_F(ButtonTest, APressOfThePushButtonRaisesTheButtonsPressedCalls) {
    MakeButton();
    SceneObject* cellObject = Node("Cell Door");
    cellObject->AddComponent<Engine::AnimationPlayer>();
    auto* cell = cellObject->AddComponent<MechanicalCellDoor>();
    cell->_opening = Keep(Engine::AnimationClip::Create("Cell Opening", 1.0f));
    cell->_closing = Keep(Engine::AnimationClip::Create("Cell Closing", 1.0f));
    // The 0 is stored with the call and becomes timeToStartAt, so the clip starts from its
    // beginning.
    button->_ButtonPressedEvent.Add(*cell, "PlayNextDoorState", 0.0f);
    cap->_pressEvent.Add(*button, "OnButtonTriggerEnter");
    HeadAt(0.5f);
    For(1.0f);
    // A cap that is still switched off would make the press below prove nothing, hence a fatal
    // check.
    ASSERT_TRUE(cap->enabled());
    // Pushes the cap 3 cm back from its original position by hand; one step is then enough for the
    // press to be noticed.
    cap->transform().SetPosition(cap->OriginalPosition() + Vector3(0, 0, -0.03f));
    Steps(1);
    EXPECT_TRUE(cell->IsMoving());
}

// ---- The cell door and the frame's lights -----------------------------------------------------------

class CellDoorTest : public MechanismsTest {
protected:
    // Builds a door with everything it can use, along with a frame whose lights hang on its opened
    // event. Tests that need something missing take it away afterwards.
    MechanicalCellDoor* MakeDoor() {
        SceneObject* object = Node("Cell Door");
        object->AddComponent<Verrin::Entities::EntityBehavior>();
        player = object->AddComponent<Engine::AnimationPlayer>();
        animator = object->AddComponent<Engine::Animator>();
        source = object->AddComponent<Engine::AudioSource>();
        particles = Node("Dust", {}, object);
        particles->SetActive(false);
        door = object->AddComponent<MechanicalCellDoor>();
        door->_opening = Keep(Engine::AnimationClip::Create("Cell Opening", 2.0f));
        door->_closing = Keep(Engine::AnimationClip::Create("Cell Closing", 2.0f));
        // The asset is kept as well, so that a test can compare its clip with the one on the audio
        // source.
        door->_audioClipMoving = moving = Sound("Grinding");
        door->_audioClipClose = Sound("Clank");
        door->_extraSound = Sound("Chains");
        door->_OpeningParticles = particles;

        auto* mesh = Keep(new Engine::Mesh());
        mesh->AddBlendShape("On");
        mesh->AddBlendShape("Off");
        SceneObject* frameObject = Node("Frame");
        frame = frameObject->AddComponent<MechanicalDoorFrame>();
        for (const char* name : {"Side Light", "Top Light"}) {
            auto* light = Node(name, {}, frameObject)->AddComponent<Engine::SkinnedMeshRenderer>();
            light->SetSharedMesh(mesh);
            lights.push_back(light);
        }
        frame->_warningLightSide = lights[0];
        frame->_warningLightTop = lights[1];
        // Dynamic: the bool that the door raises is passed on, so opening turns the lights on and
        // closing turns them off.
        door->_DoorOpenedEvent.AddDynamic(*frame, "SwitchLights");
        Steps(1);
        return door;
    }
    // Each light's on and off shapes.
    std::vector<float> Lights() const {
        // The order is side on, side off, top on, top off, so {100, 0, 100, 0} means both are lit
        // and {0, 100, 0, 100} both dark.
        std::vector<float> weights;
        for (auto* light : lights) {
            weights.push_back(light->GetBlendShapeWeight(0));
            weights.push_back(light->GetBlendShapeWeight(1));
        }
        return weights;
    }

    MechanicalCellDoor* door = nullptr;
    Engine::AnimationPlayer* player = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::AudioSource* source = nullptr;
    Verrin::Audio::AudioClipAsset* moving = nullptr;
    SceneObject* particles = nullptr;
    MechanicalDoorFrame* frame = nullptr;
    std::vector<Engine::SkinnedMeshRenderer*> lights;
};

// The clips last 2 s and play at the default speed. The waits of 1.0 and 1.1 s put the ignored
// request in the middle of the opening and the checks just after its end.
TEST_F(CellDoorTest, EachRequestMovesItTheOtherWayAndItsEventSwitchesTheLights) {
    MakeDoor();
    const Entity entity = EntityOf(door->sceneObject());
    EXPECT_EQ(door->ActiveState(), MechanicalCellDoor::States::Close);
    EXPECT_FALSE(animator->enabled()) << "off until it moves";

    door->PlayNextDoorState(0.0f);
    EXPECT_TRUE(door->IsMoving());
    EXPECT_EQ(door->ActiveState(), MechanicalCellDoor::States::Moving);
    EXPECT_TRUE(particles->activeSelf());
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(source->isPlaying());
    // The moving sound loops on the door's own source and spawns no entity, which is why the count
    // below is 1 and not 2.
    EXPECT_EQ(source->clip(), moving->GetAudioClipData().AudioClip.Get());
    EXPECT_EQ(SoundsOf(entity), 1u) << "the extra sound";
    For(1.0f);
    // Had this been taken up as a closing move, the down routine would be running.
    door->PlayNextDoorState(0.0f);
    EXPECT_FALSE(door->DownRoutine()) << "a request while it moves is ignored";
    For(1.1f);
    EXPECT_EQ(door->ActiveState(), MechanicalCellDoor::States::Open);
    EXPECT_FALSE(door->IsMoving());
    EXPECT_FALSE(door->UpRoutine());
    EXPECT_FALSE(source->isPlaying());
    // The clip is taken off the source as well, not merely stopped.
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(SoundsOf(entity), 2u) << "and the closing clank";
    EXPECT_EQ(Lights(), (std::vector<float>{100, 0, 100, 0}));

    door->PlayNextDoorState(0.0f);
    EXPECT_TRUE(door->DownRoutine());
    For(2.1f);
    EXPECT_EQ(door->ActiveState(), MechanicalCellDoor::States::Close);
    EXPECT_EQ(Lights(), (std::vector<float>{0, 100, 0, 100}));
}

// Half of the 2 s clip leaves 1 s to play: still moving after 0.9 s, arrived after 1.1 s.
TEST_F(CellDoorTest, AStartTimeOfAHalfStartsTheClipHalfWay) {
    MakeDoor();
    door->PlayNextDoorState(0.5f);
    ASSERT_NE(door->AnimState(), nullptr);
    // Read before any step has run, so the start time must be set by the request itself.
    EXPECT_DOUBLE_EQ(door->AnimState()->normalizedTime(), 0.5);
    For(0.9f);
    EXPECT_TRUE(door->IsMoving());
    For(0.2f);
    EXPECT_EQ(door->ActiveState(), MechanicalCellDoor::States::Open) << "half the clip's two seconds";
}

// The safety stop on the bars: a ball of a listed layer falls onto them while the door closes.
TEST_F(CellDoorTest, AClosingDoorThatHitsAListedLayerReopensFromWhereItStoppedAndAnotherLayerClosesOn) {
    struct Case { int layer; bool reopens; float x; };
    // The second door stands 5 m to the side, clear of what the first case leaves in the scene.
    for (const Case c : {Case{HandLayer, true, 0.0f}, Case{3, false, 5.0f}}) {
        MakeDoor();
        door->sceneObject().transform().SetPosition({c.x, 0, 0});
        SceneObject* bars = Box("Bars", {c.x, 1, 0}, {1, 0.2f, 1});
        bars->transform().SetParent(&door->sceneObject().transform(), true);
        bars->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
        auto* stop = bars->AddComponent<Verrin::WildWeave::TESSERA::Prototypes::DoorCollisionDetection>();
        stop->_layersToCollideWith = Engine::LayerMask(1 << HandLayer);
        stop->_mechanicalCellDoor = door;
        // The door has to be opened fully first, because only a closing move can be interrupted.
        door->PlayNextDoorState(0.0f);
        For(2.1f);
        ASSERT_EQ(door->ActiveState(), MechanicalCellDoor::States::Open);
        door->PlayNextDoorState(0.0f);
        ASSERT_TRUE(door->DownRoutine()) << "closing";
        For(0.5f);
        // The ball starts 0.3 m above the middle of the bars and falls at 3 m/s, so it meets them
        // within 0.1 s, well inside the 0.3 s waited below.
        Engine::RigidBody* ball = Ball("Ball", {c.x, 1.3f, 0}, 0.05f);
        ball->sceneObject().SetLayer(c.layer);
        ball->SetVelocity({0, -3, 0});
        For(0.3f);
        if (c.reopens) {
            EXPECT_FALSE(door->DownRoutine()) << "the close stopped";
            EXPECT_TRUE(door->UpRoutine()) << "and it opens";
            ASSERT_NE(door->AnimState(), nullptr);
            // It had closed a little over a quarter of the way, so it opens from near three quarters.
            EXPECT_GT(door->AnimState()->normalizedTime(), 0.6);
            // Starting above 0.6 leaves less than 0.4 x 2 s = 0.8 s of the opening clip, so this
            // wait is enough. Had the door started again from 0, it would still be moving.
            For(0.8f);
            EXPECT_EQ(door->ActiveState(), MechanicalCellDoor::States::Open) << "the rest of the opening clip";
        } else {
            EXPECT_TRUE(door->DownRoutine()) << "layer " << c.layer << " does not stop it";
            // With the 0.5 and 0.3 s before, this makes 2.8 s, more than the 2 s clip needs.
            For(2.0f);
            EXPECT_EQ(door->ActiveState(), MechanicalCellDoor::States::Close);
        }
    }
}

// No step runs after the request, so the arrival has to happen within the call. The lights show
// that the event is raised on this path too.
TEST_F(CellDoorTest, WithoutAClipItLogsAndArrivesAtOnce) {
    MakeDoor();
    door->_opening = Engine::Handle<Engine::AnimationClip>();
    Engine::LogCapture log;
    door->PlayNextDoorState(0.0f);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no clip"));
    EXPECT_EQ(door->ActiveState(), MechanicalCellDoor::States::Open);
    EXPECT_FALSE(door->IsMoving());
    EXPECT_EQ(Lights(), (std::vector<float>{100, 0, 100, 0}));
}

// A door that took on the Moving state before its routine failed to start would ignore every later
// request. So the refused request must leave it closed and still, and the same request must work
// once the door is on again.
TEST_F(CellDoorTest, ARequestToASwitchedOffDoorLeavesItFreeToMoveLater) {
    MakeDoor();
    door->SetEnabled(false);
    Engine::LogCapture log;
    door->PlayNextDoorState(0.0f);
    EXPECT_FALSE(door->IsMoving()) << "no move started, so none is waited for";
    EXPECT_EQ(door->ActiveState(), MechanicalCellDoor::States::Close);
    door->SetEnabled(true);
    door->PlayNextDoorState(0.0f);
    For(2.1f);
    EXPECT_EQ(door->ActiveState(), MechanicalCellDoor::States::Open);
}

TEST_F(CellDoorTest, ALightWithoutItsShapesIsLoggedAndTheOtherStillSwitches) {
    MakeDoor();
    // The new mesh has no shapes at all, and it is given to the side light, the first one that
    // SwitchLights visits; the top light switching shows that the loop goes on.
    lights[0]->SetSharedMesh(Keep(new Engine::Mesh()));
    Engine::LogCapture log;
    frame->SwitchLights(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no on and off blend shapes"));
    EXPECT_EQ(lights[1]->GetBlendShapeWeight(0), 100.0f);
}

// ---- The trigger relay -----------------------------------------------------------------------------

class RelayTarget final : public Engine::SceneComponent {
public:
    int heard = 0;
    void Hear() { ++heard; }
};

TEST_F(MechanismsTest, TheRelayForwardsEntriesOfItsLayersOnly) {
    // The stored call finds Hear by its name, so the type needs a field table; registering once
    // keeps a repeated run from adding it twice.
    Engine::FieldTables::RegisterOnce("MechanismsTests.RelayTarget",
                                      [] { Engine::FieldTableBuilder<RelayTarget>("Test.RelayTarget").Method("Hear", &RelayTarget::Hear).Register(); });
    auto* relay = Node("Relay")->AddComponent<OnTriggerEnterBroadcaster>();
    relay->_layerMask = Engine::LayerMask(1 << HandLayer);
    auto* target = Node("Target")->AddComponent<RelayTarget>();
    relay->_OnTriggerEnterEvent.Add(*target, "Hear");
    std::vector<std::string> colliders;
    // The second path of the relay: code listeners get the collider itself, so both the stored
    // call and this list are checked for each layer.
    relay->OnTriggerEnterEvent().Add(Engine::Delegate<void(Engine::Collider&)>::FromLambda(
        this, [&colliders](Engine::Collider& c) { colliders.push_back(c.sceneObject().name()); }));
    struct Case {
        int layer;
        int heard;
    };
    // Layer 9 lies right next to the listed 8, which catches a mask that is compared as a number
    // instead of by its bit.
    for (const Case c : {Case{HandLayer, 1}, Case{0, 0}, Case{HandLayer + 1, 0}}) {
        SCOPED_TRACE(c.layer);
        target->heard = 0;
        colliders.clear();
        SceneObject* other = Sphere("Other", {}, 0.1f);
        other->SetLayer(c.layer);
        relay->OnTriggerEnter(*other->GetComponent<Engine::Collider>());
        EXPECT_EQ(target->heard, c.heard);
        EXPECT_EQ(colliders.size(), static_cast<std::size_t>(c.heard));
        Engine::Object::DestroyImmediate(other);
    }
}

// ---- The sliding doors -----------------------------------------------------------------------------

class SlidingDoorTest : public MechanismsTest {
protected:
    void SetUp() override {
        MechanismsTest::SetUp();
        // The pool spawns the sources through the scene's container.
        SceneManager::RegisterScene("Hall", [](Engine::Scene&) {});
        ASSERT_TRUE(SceneManager::LoadScene("Hall"));
        // Done after loading, because the context is registered for the scene that is active now;
        // the base class clears the registry at the end.
        Verrin::Scene::SceneContextRegistry::Register(*SceneManager::GetActiveScene(), std::make_shared<Engine::DI::SceneContext>(nullptr));
        sourceTemplate = &Engine::ObjectTemplate::Create("Source")->root();
        // Spawned sources must stay silent until they are told to play, or Playing could count
        // them too early.
        sourceTemplate->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        spawner = std::make_shared<Verrin::Audio::AudioSpawner>(Verrin::Audio::AudioSpawner::References{sourceTemplate, {}, {}, {}, {}});
        thump = Keep(Engine::AudioClip::Create("Thump", 1000, 1, 1000));
    }
    // Three leaves, each turned so that its forward points where it slides.
    MechanicalDoor* MakeDoors() {
        SceneObject* object = Node("Doors");
        doors = object->AddComponent<MechanicalDoor>();
        // The differing turns give each leaf its own direction, so a slide along one shared axis
        // would be noticed.
        const float yaws[] = {-90.0f, 90.0f, 0.0f};
        for (int i = 0; i < 3; ++i) {
            SceneObject* leaf = Node("Leaf " + std::to_string(i), {static_cast<float>(i), 0, 0}, object);
            leaf->transform().SetRotation(Engine::Quaternion::Euler({0, yaws[i], 0}));
            // The start and the goal are left empty here; the door's Start fills them in during
            // the step at the end.
            doors->_doors.push_back(Door{&leaf->transform(), 1.5f, {}, {}});
            leaves.push_back(&leaf->transform());
        }
        moving = Node("Dust", {}, object);
        moving->SetActive(false);
        burst = Node("Burst", {}, object)->AddComponent<Engine::ParticleSystem>();
        burst->Stop(); // only the closing burst
        doors->_Particles = moving;
        doors->_ParticlesFinal = burst;
        doors->_doorThumpClip = thump;
        doors->_layerMask = Engine::LayerMask(1 << HandLayer);
        doors->SetAudioSpawner(spawner);
        player = Sphere("Player", {0, 1, -2}, 0.3f);
        player->SetLayer(HandLayer);
        Steps(1);
        return doors;
    }
    // Calls the handler directly, so the player's position does not matter, only its layer.
    void Enter() { doors->OnTriggerCasterEnter(*player->GetComponent<Engine::Collider>()); }
    // Looks at every source in the scene, since the sounds come from pooled objects that the door
    // does not hand back.
    static int Playing(const Engine::AudioClip* clip) {
        int n = 0;
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->clip() == clip && source->isPlaying()) ++n;
        return n;
    }

    SceneObject* sourceTemplate = nullptr;
    std::shared_ptr<Verrin::Audio::AudioSpawner> spawner;
    Engine::AudioClip* thump = nullptr;
    MechanicalDoor* doors = nullptr;
    std::vector<Engine::Transform*> leaves;
    SceneObject* moving = nullptr;
    Engine::ParticleSystem* burst = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(SlidingDoorTest, TheTriggerOpensThemOnlyWhenClosedAndClosesThemOnlyWhenOpen) {
    MakeDoors();
    // Noted before the first move, because the shaking turns the leaves and their forward would no
    // longer point at the goal.
    std::vector<Vector3> starts, goals;
    std::vector<Engine::Quaternion> rotations;
    for (Engine::Transform* leaf : leaves) {
        starts.push_back(leaf->position());
        goals.push_back(leaf->position() + leaf->forward() * 1.5f);
        rotations.push_back(leaf->localRotation());
    }
    Enter();
    EXPECT_EQ(doors->DoorState(), MechanicalDoor::_State::Opening);
    EXPECT_TRUE(moving->activeSelf());
    // Half of the default 4 s. The leaves move 1.5 m in that time, or 0.375 m/s, so the tolerance
    // of 0.05 m allows for a few steps. A second Enter that restarted or reversed the slide would
    // show up here.
    For(2.0f);
    Enter();
    EXPECT_EQ(doors->DoorState(), MechanicalDoor::_State::Opening) << "entering while they open does nothing";
    for (std::size_t i = 0; i < leaves.size(); ++i)
        EXPECT_NEAR(Vector3::Distance(leaves[i]->position(), (starts[i] + goals[i]) * 0.5f), 0.0f, 0.05f) << "linear: half-way";
    For(2.0f);
    EXPECT_EQ(doors->DoorState(), MechanicalDoor::_State::Open);
    EXPECT_FALSE(moving->activeSelf());
    EXPECT_EQ(Playing(thump), 3) << "one thump per arriving leaf";
    for (std::size_t i = 0; i < leaves.size(); ++i) EXPECT_NEAR(Vector3::Distance(leaves[i]->position(), goals[i]), 0.0f, 1e-4f);

    For(1.5f); // the thumps end
    Enter();
    EXPECT_EQ(doors->DoorState(), MechanicalDoor::_State::Closing);
    // Just past the 4 s of the slide, so that the thumps still sound and the burst's particles are
    // still alive when they are counted.
    For(4.02f);
    EXPECT_EQ(doors->DoorState(), MechanicalDoor::_State::Closed);
    EXPECT_EQ(Playing(thump), 3);
    EXPECT_EQ(burst->particleCount(), 3 * 150) << "a burst per arriving leaf";
    // Outlasts the 0.3 s settle shakes, which have to end before the rotations are compared.
    For(0.5f);
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        EXPECT_NEAR(Vector3::Distance(leaves[i]->position(), starts[i]), 0.0f, 1e-4f);
        EXPECT_NEAR(Engine::Quaternion::Angle(leaves[i]->localRotation(), rotations[i]), 0.0f, 0.01f)
            << "the overlapping settle shakes leave the leaf straight";
    }
}

TEST_F(SlidingDoorTest, OtherLayersAndAStoppedDoorIgnoreTheTrigger) {
    MakeDoors();
    player->SetLayer(0);
    Enter();
    EXPECT_EQ(doors->DoorState(), MechanicalDoor::_State::Closed);
    player->SetLayer(HandLayer);
    Enter();
    For(1.0f);
    // A quarter of the way along the opening slide, so the leaf is neither at its start nor at its
    // goal.
    const Vector3 where = leaves[0]->position();
    doors->ForceStop();
    // Longer than the 3 s that were left. A slide still alive would arrive in this time, set the
    // state to Open and play a thump, and all three are checked.
    For(4.0f);
    EXPECT_EQ(doors->DoorState(), MechanicalDoor::_State::Stopped);
    EXPECT_EQ(leaves[0]->position(), where) << "stopped where it was";
    Enter();
    EXPECT_EQ(doors->DoorState(), MechanicalDoor::_State::Stopped);
    EXPECT_EQ(Playing(thump), 0);
}

// The slide and its completion do not depend on the sound: the door still reaches Open, with the
// thump clip set but no player to play it.
TEST_F(SlidingDoorTest, WithoutTheAudioPlayerNothingSounds) {
    MakeDoors();
    doors->SetAudioSpawner(nullptr);
    Enter();
    For(4.1f);
    EXPECT_EQ(doors->DoorState(), MechanicalDoor::_State::Open);
    EXPECT_EQ(Playing(thump), 0);
}

} // namespace MechanismsTests
