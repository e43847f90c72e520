// The crystal's button: a click on every press, the activation only once the crystal has been held long enough.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Delegate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/PushButton.h"
#include "game/dungeon/vocryst/VocrystActivateEvent.h"
#include "game/dungeon/vocryst/VocrystButtonPress.h"
#include "game/entities/AudioClipComponents.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace VocrystButtonPressTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsInteractedComponent;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code::VocrystActivateEvent;
using Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code::VocrystButtonPress;
using Spawned = Verrin::Entities::Spawning::EntitySpawnedEvent;

namespace {

// Builds a crystal with a button child and a hand to grab it, and listens for the two results of a
// press: activations on the crystal's entity and newly spawned sound entities. The tests move time
// and press the button, then compare the two tallies.
class VocrystButtonPressTest : public InteractionTests::InteractionScene {
protected:
    void SetUp() override {
        InteractionScene::SetUp();
        click = Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create("click", 100, 1, 1000));
        crystal = Prepared("Crystal", {0, 1, 0});
        crystal->AddComponent<Verrin::Entities::EntityBehavior>();
        crystal->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        crystal->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        grabbable = crystal->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        // The button has to be a child of the crystal, because the component under test finds the
        // grabbable and the entity by searching up its parents.
        SceneObject* button = Node("Button", {0, 1.1f, 0}, crystal);
        button->AddComponent<Engine::BoxCollider>()->SetSize({0.02f, 0.02f, 0.02f});
        // Sits on the same object as the component under test, whose Awake looks for it there.
        pushButton = button->AddComponent<WildWeave::PushButton>();
        press = button->AddComponent<VocrystButtonPress>();
        press->_buttonPressAudio = click;
        // Comes after all the parts are in place: the button's Awake looks up the push button, the
        // grabbable and the entity proxy once and does not search again.
        crystal->SetActive(true);
        entity = crystal->GetComponent<Verrin::Entities::EntityBehavior>()->Entity();
        hand = Hand("Hand", {0, 1, 0});
        // Listens on this one entity, so the count also shows that the event reached the crystal.
        Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<VocrystActivateEvent>(
            entity, Engine::Delegate<void(VocrystActivateEvent&)>::FromLambda(this, [this](VocrystActivateEvent&) { ++activations; }));
        // Spawn events are heard for all entities here, so the filter on the audio component keeps
        // other spawns out of the click list.
        EntityEvents::SubscribeTo<Spawned>(Engine::Delegate<void(Spawned&, Entity, Entity)>::FromLambda(this, [this](Spawned&, Entity target, Entity) {
            if (target.Has<WildWeave::AudioClipComponent>()) clicks.push_back(target);
        }));
    }
    void TearDown() override {
        // The listener captures this fixture and must not remain after it is gone.
        EntityEvents::ClearListeners<Spawned>();
        Engine::Object::DestroyImmediate(click);
        InteractionScene::TearDown();
    }
    // A flat-screen press of the button: held in, then let go.
    void PressTheButton() {
        // Both changes happen without a frame step between them, so a press adds nothing to the
        // time the crystal has been held.
        entity.Add(IsInteractedComponent());
        entity.Remove<IsInteractedComponent>();
    }
    static void Seconds(float s) {
        // Steps whole frames of 0.1 seconds. Adding 0.5 rounds to the nearest count, so 0.6 gives
        // 6 steps even if the division lands just below 6.
        for (int i = 0; i < static_cast<int>(s / 0.1f + 0.5f); ++i) Engine::FrameLoop::Step(0.1f);
    }

    Verrin::Audio::AudioClipAsset* click = nullptr;
    SceneObject* crystal = nullptr;
    Verrin::Interaction::Interactables::Grabbable* grabbable = nullptr;
    WildWeave::PushButton* pushButton = nullptr;
    VocrystButtonPress* press = nullptr;
    InteractionTests::TestGrabHandler* hand = nullptr;
    Entity entity;
    int activations = 0;
    // Sound entities in the order they were spawned, one expected for each press.
    std::vector<Entity> clicks;
};

// One row of the table: an optional grab, a wait, an optional release, then a single press and
// whether it should activate.
struct PressCase {
    const char* name;
    bool grab;
    float heldFor;  // seconds between the grab and the press
    bool releaseFirst;
    bool activates;
};

// Takes the parameters through WithParamInterface because the scene fixture is already a test
// class.
class VocrystButtonPressCaseTest : public VocrystButtonPressTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(VocrystButtonPressCaseTest, EveryPressClicksAndOnlyACrystalHeldLongEnoughIsActivated) {
    const PressCase& c = GetParam();
    if (c.grab) ASSERT_TRUE(hand->Grab(*grabbable));
    // The wait also runs when nothing was grabbed, which shows that passing time alone does not
    // allow activation.
    Seconds(c.heldFor);
    // The release follows the wait, so in that row the delay has already run out and letting go
    // must take the permission back.
    if (c.releaseFirst) hand->Release();
    PressTheButton();
    EXPECT_EQ(activations, c.activates ? 1 : 0);
    // Has to be an assertion that ends the test, since the next line reads the first element.
    ASSERT_EQ(clicks.size(), 1u);
    // The click is placed at the button but must name the crystal's entity as its spawner.
    EXPECT_EQ(clicks[0].Get<Verrin::Entities::Components::SpawnedByComponent>().Entity, entity);
}

// The rows rely on the default delay of 0.5 seconds: 0.4 and 0.6 lie one frame step to either side
// of it.
INSTANTIATE_TEST_SUITE_P(Presses, VocrystButtonPressCaseTest,
                         ::testing::Values(PressCase{"NeverHeld", false, 1.0f, false, false},
                                           PressCase{"JustGrabbed", true, 0.0f, false, false},
                                           PressCase{"HeldTooShort", true, 0.4f, false, false},
                                           PressCase{"HeldLongEnough", true, 0.6f, false, true},
                                           PressCase{"LetGoBeforeThePress", true, 1.0f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first hold of 1.0 second is long enough to allow a press, so the release has to cancel that.
// After the second grab a press at 0.3 seconds is refused and one at 0.6 seconds activates.
TEST_F(VocrystButtonPressTest, AGrabAfterLettingGoStartsTheDelayAgain) {
    ASSERT_TRUE(hand->Grab(*grabbable));
    Seconds(1.0f);
    hand->Release();
    ASSERT_TRUE(hand->Grab(*grabbable));
    Seconds(0.3f);
    PressTheButton();
    EXPECT_EQ(activations, 0);
    Seconds(0.3f);
    PressTheButton();
    EXPECT_EQ(activations, 1);
    // The refused press clicked as well.
    EXPECT_EQ(clicks.size(), 2u);
}

} // namespace
} // namespace VocrystButtonPressTests
