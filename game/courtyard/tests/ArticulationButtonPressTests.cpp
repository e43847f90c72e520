// The articulation push button: how far the cap must go, how the hold-back spaces presses and
// releases, that IsEnabled silences it, and the flat screen's simulated press on a real articulation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Delegate.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/testing/PhysicsFixture.h"
#include "engine/tween/Tween.h"
#include "game/courtyard/ArticulationButtonPress.h"
#include "game/courtyard/ArticulationConstantForce.h"
#include "game/courtyard/FieldTables.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"

namespace ArticulationButtonPressTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsInteractedComponent;
using WildWeave::ArticulationButtonPress;
using WildWeave::ArticulationConstantForce;

// The target of the button's stored calls.
class PressLog final : public Engine::SceneComponent {
public:
    // Static, because the stored calls, the lambdas and the spawn listener all write here, which
    // gives one list in the order things happened. It outlives a test, so SetUp has to clear it.
    static inline std::vector<std::string> heard;
    void Pressed() { heard.push_back("press calls"); }
    void Released() { heard.push_back("release calls"); }
};

// Drives a cap by setting its position and reads back, in order, what the button raised: sound,
// stored calls, code events. A physics step is 0.02 s, so one second of holding is 50 steps.
class ArticulationButtonPressTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        WildWeave::RegisterCourtyardFieldTables();
        // The stored calls name their methods by string, so PressLog needs its field table before
        // MakeButton adds "Pressed" and "Released". SetUp runs for each test, and RegisterOnce
        // keeps the later runs from registering the table again.
        Engine::FieldTables::RegisterOnce("ArticulationButtonPressTests", [] {
            Engine::FieldTableBuilder<PressLog>("Test.PressLog").Method("Pressed", &PressLog::Pressed).Method("Released", &PressLog::Released).Register();
        });
        PressLog::heard.clear();
        clip = Engine::AudioClip::Create("click", 100, 1, 1000);
        sound = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
        Verrin::Entities::Events::EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnListener());
    }
    // Notes the source of every spawned entity (a started sound's is whoever it is spawned by).
    Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)> SpawnListener() {
        // SetUp and TearDown each build their own delegate here, so both have to go through this
        // method to pass the same owner and the same lambda. The null check keeps spawns out of
        // the log while no button exists.
        return Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>::FromLambda(
            this, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity source) { if (button != nullptr && source == buttonEntity) heard().push_back("sound"); });
    }
    // Unsubscribing comes first because the listener captures this fixture, which is gone once the
    // test ends. The sound goes before the clip it was made from, and the engine's reset comes
    // last.
    void TearDown() override {
        // The entity framework's listeners outlive the engine's reset.
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnListener());
        Engine::Object::DestroyImmediate(sound);
        Engine::Object::DestroyImmediate(clip);
        PhysicsFixture::TearDown();
    }
    static std::vector<std::string>& heard() { return PressLog::heard; }

    // A cap with no body of its own, moved by hand, its calls and events noted in order.
    ArticulationButtonPress* MakeButton(bool useDelay) {
        SceneObject* cap = Node("Cap", {0, 1, 0});
        cap->AddComponent<Verrin::Entities::EntityBehavior>();
        auto* log = cap->AddComponent<PressLog>();
        button = cap->AddComponent<ArticulationButtonPress>();
        button->_useDelay = useDelay;
        button->_buttonPressSound = sound;
        // Stored calls and code events are both noted, so the tests also pin their order: "press
        // calls" before "down", "release calls" before "up".
        button->_pressEvent.Add(*log, "Pressed");
        button->_releaseEvent.Add(*log, "Released");
        button->ButtonDownEvent().Add(Engine::Action::FromLambda(this, [] { heard().push_back("down"); }));
        button->ButtonUpEvent().Add(Engine::Action::FromLambda(this, [] { heard().push_back("up"); }));
        buttonEntity = cap->GetComponent<Verrin::Entities::EntityBehavior>()->Entity();
        // The button gets one step before a test pushes it, since PushTo measures its depth from
        // OriginalPosition().
        Steps(1);
        return button;
    }
    // In is towards world -z, and depth 0 puts the cap back at its original place. With no body on
    // the cap, the physics step leaves it where it was put.
    void PushTo(float depth) { button->transform().SetPosition(button->OriginalPosition() - Vector3(0, 0, depth)); }
    // The cap held at `depth` for `seconds`.
    void Hold(float depth, float seconds) {
        PushTo(depth);
        // Adding 0.5 rounds to the nearest step. 2.6 s is 130 steps, and a quotient that came out
        // as 129.9999 would otherwise be cut to 129.
        Steps(static_cast<int>(seconds / Engine::Time::fixedDeltaTime() + 0.5f));
    }
    // The swap empties the log, so each call returns what was heard since the one before.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(heard());
        return out;
    }

    Engine::AudioClip* clip = nullptr;
    Verrin::Audio::AudioClipAsset* sound = nullptr;
    // Owned by its scene object. The loops set it to null after destroying the cap, so that the
    // spawn listener stops matching before the next button is made.
    ArticulationButtonPress* button = nullptr;
    Entity buttonEntity;
};

using Heard = std::vector<std::string>;

// The limit itself counts: 0.019 raises nothing, 0.02 raises the full sequence. Each push is held
// for 0.1 s, five steps, so a button that raised on each step would show up as repeated entries.
TEST_F(ArticulationButtonPressTest, TheCapCountsAsPressedFromThePressDistanceOn) {
    struct Case {
        float depth;
        Heard heard;
    };
    const Case cases[] = {
        {0.019f, {}},
        {0.02f, {"sound", "press calls", "down"}},
        {0.05f, {"sound", "press calls", "down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        MakeButton(true);
        Hold(c.depth, 0.1f);
        EXPECT_EQ(Take(), c.heard) << "once, however long the cap stays down";
        // A new cap for each case, so that no hold-back from the last press reaches into the next
        // one.
        Engine::Object::DestroyImmediate(&button->sceneObject());
        button = nullptr;
    }
}

// Times run from the first push. In the first case the return at 0.5 s and the push at 1.0 s both
// fall in the hold-back, so just the sound is heard again. In the third the push comes at 0.5 +
// 2.6 = 3.1 s and presses, though the return at 0.5 s was dropped and is not made up for later. In
// the second the release at 4.0 s is raised and does not hold back the press 0.5 s after it.
TEST_F(ArticulationButtonPressTest, TheHoldBackSpacesPressesAndReleases) {
    struct Case {
        const char* name;
        bool useDelay;
        float firstHold;  // seconds the first push is held
        float pause;      // seconds out before the second push
        Heard heard;
    };
    const Case cases[] = {
        {"two quick pushes: two sounds, one press, no release", true, 0.5f, 0.5f,
         {"sound", "press calls", "down", "sound"}},
        {"a push held 4 s releases, and the next presses at once", true, 4.0f, 0.5f,
         {"sound", "press calls", "down", "release calls", "up", "sound", "press calls", "down"}},
        {"a second push 3 s after the first presses again", true, 0.5f, 2.6f,
         {"sound", "press calls", "down", "sound", "press calls", "down"}},
        {"without the hold-back every push and return raises", false, 0.5f, 0.5f,
         {"sound", "press calls", "down", "release calls", "up", "sound", "press calls", "down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeButton(c.useDelay);
        Hold(0.03f, c.firstHold);
        Hold(0.0f, c.pause);
        Hold(0.03f, 0.2f);
        EXPECT_EQ(Take(), c.heard);
        Engine::Object::DestroyImmediate(&button->sceneObject());
        button = nullptr;
    }
}

// The cap is pushed at 0 s, comes back at 0.2 s and the button goes off at 0.4 s. If the hold-back
// stood still while off, the push after 4 s would give a sound and no press.
TEST_F(ArticulationButtonPressTest, AHoldBackRunsOutWhileTheButtonIsSwitchedOff) {
    MakeButton(true);
    Hold(0.03f, 0.2f);
    Hold(0.0f, 0.2f);
    button->SetEnabled(false);
    Steps(200); // 4 s off
    button->SetEnabled(true);
    Steps(1);
    // Drops what was heard so far, so that the comparison below covers the last push alone.
    Take();
    Hold(0.03f, 0.1f);
    EXPECT_EQ(Take(), (Heard{"sound", "press calls", "down"}));
}

// Made without the hold-back, so the silence can come from IsEnabled alone. The push of 0.05 is
// well past the press distance of 0.02.
TEST_F(ArticulationButtonPressTest, WhileNotIsEnabledNothingIsRaised) {
    MakeButton(false);
    button->SetIsEnabled(false);
    Hold(0.05f, 0.2f);
    Hold(0.0f, 0.2f);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(button->HasDoneFirstPress());
}

// A button on a real articulation: an immovable root and a cap on a prismatic joint along z, held out
// against its limit by a constant force.
class ArticulatedButtonTest : public ArticulationButtonPressTest {
protected:
    void MakeArticulatedButton() {
        SceneObject* housing = Node("Housing", {0, 1, 0});
        root = housing->AddComponent<Engine::ArticulationBody>();
        root->SetImmovable(true);
        SceneObject* cap = Node("Cap", {0, 1, 0}, housing);
        cap->AddComponent<Engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.02f});
        cap->AddComponent<Verrin::Entities::EntityBehavior>();
        cap->AddComponent<PressLog>();
        body = cap->AddComponent<Engine::ArticulationBody>();
        body->SetJointType(Engine::ArticulationJointType::Prismatic);
        body->SetAnchorRotation(Engine::Quaternion::Euler({0, -90, 0})); // the joint's x along the cap's z
        body->SetLinearLockX(Engine::ArticulationDofLock::LimitedMotion);
        Engine::ArticulationDrive drive;
        // The cap can travel 0.04 inwards, twice the press distance, so a simulated press has room
        // to reach it. The upper limit of 0 is the rest position.
        drive.lowerLimit = -0.04f;
        drive.upperLimit = 0.0f;
        body->SetXDrive(drive);
        body->SetUseGravity(false);
        body->SetMass(0.1f);
        force = cap->AddComponent<ArticulationConstantForce>();
        force->SetForce({0, 0, 2});
        button = cap->AddComponent<ArticulationButtonPress>();
        button->_root = root;
        button->ButtonDownEvent().Add(Engine::Action::FromLambda(this, [] { heard().push_back("down"); }));
        buttonEntity = cap->GetComponent<Verrin::Entities::EntityBehavior>()->Entity();
        // Ten steps let the outward force settle the cap against its limit before a test reads its
        // rest position.
        Steps(10);
    }
    // The component is removed first, so that adding it counts as a new interaction even when the
    // last one is still on the entity.
    void Interact() {
        buttonEntity.Remove<IsInteractedComponent>();
        buttonEntity.Add(IsInteractedComponent(Entity::Null));
    }

    Engine::ArticulationBody* root = nullptr;
    Engine::ArticulationBody* body = nullptr;
    ArticulationConstantForce* force = nullptr;
};

TEST_F(ArticulatedButtonTest, AnInteractionTurnsTheForceRoundOnceAndTheCapPressesTheButton) {
    MakeArticulatedButton();
    const float rest = button->transform().position().z;
    EXPECT_NEAR(rest, 0.0f, 0.005f) << "held out at its limit";
    Interact();
    Steps(5);
    Interact(); // a second interaction while the first runs starts nothing
    EXPECT_TRUE(button->IsSimulatingPress());
    Steps(3);
    EXPECT_NEAR(force->Force().z, -50.0f, 0.01f) << "pushed in at the simulated force";
    // 5 + 3 + 20 steps make 0.56 s since the first interaction, beyond the 0.4 s that the
    // simulated press takes.
    Steps(20); // past 0.25 s + 0.15 s
    EXPECT_FALSE(button->IsSimulatingPress());
    EXPECT_EQ(force->Force(), Vector3(0, 0, 2)) << "turned back exactly";
    EXPECT_EQ(Take(), (Heard{"down"})) << "the normal detection saw the cap go in";
    Steps(50);
    EXPECT_NEAR(button->transform().position().z, rest, 0.005f) << "and come back out";
}

// Goes off three steps into a simulated press, while the force is still turned round. The force
// component is then disabled, yet its value has to be put back, or the cap would be pushed inwards
// once the button is on again.
TEST_F(ArticulatedButtonTest, SwitchedOffItsPartsAreOffAndASimulatedPressStillTurnsBack) {
    MakeArticulatedButton();
    Interact();
    Steps(3);
    button->SetEnabled(false);
    EXPECT_FALSE(force->enabled());
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(root->enabled());
    EXPECT_FALSE(button->GetComponent<Engine::Collider>()->enabled());
    Steps(30);
    EXPECT_EQ(force->Force(), Vector3(0, 0, 2)) << "the simulation ran on and put the force back";
    Interact();
    Steps(3);
    EXPECT_EQ(force->Force(), Vector3(0, 0, 2)) << "a switched-off button does not listen";

    button->SetEnabled(true);
    EXPECT_TRUE(force->enabled() && body->enabled() && root->enabled());
    EXPECT_TRUE(button->GetComponent<Engine::Collider>()->enabled());
}

} // namespace ArticulationButtonPressTests
