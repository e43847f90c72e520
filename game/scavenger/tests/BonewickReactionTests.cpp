#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/scavenger/BonewickReactionWhenPickedUp.h"
#include "game/skull/Skull.h"
#include "game/tower/GameManager.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace ScavengerTests {
namespace {

using Scavenger_Update::BonewickReactionWhenPickedUp;
using Verrin::Interaction::Interactables::Grabbable;

class BonewickReactionTest : public InteractionTests::InteractionScene {
protected:
    void SetUp() override {
        InteractionScene::SetUp();
        Verrin::Common::CoroutineStarter::Initialize(); // the skull's start delay runs on the timers
        first = Engine::AudioClip::Create("first line", 16000, 1, 16000);
        second = Engine::AudioClip::Create("second line", 16000, 1, 16000);
        Engine::SceneManager::RegisterScene("Tower", [this](Engine::Scene& scene) {
            Engine::SceneObject* manager = scene.CreateSceneObject("Game Manager");
            manager->AddComponent<::WildWeave::GameManager>();
            Engine::SceneObject* bonewick = scene.CreateSceneObject("Bonewick");
            auto* voice = bonewick->AddComponent<Engine::AudioSource>();
            voice->SetPlayOnAwake(false);
            bonewick->AddComponent<::WildWeave::Skull>()->SetMainAudioSource(voice);
            Pickup(scene, "Key", first);
            Pickup(scene, "Silent Book", nullptr);
            Pickup(scene, "Candle", second);
        });
        Engine::SceneManager::RegisterScene("Cellar", [this](Engine::Scene& scene) { Pickup(scene, "Key", first); });
    }

    // Loads the scene alone, with a hand of its own.
    void Load(const std::string& scene) {
        ASSERT_TRUE(Engine::SceneManager::LoadScene(scene));
        hand = Hand("Hand", Engine::Vector3::zero());
        Steps(1); // the skull's first frame gives the game manager its reference
    }

    static void Pickup(Engine::Scene& scene, const std::string& name, Engine::AudioClip* clip) {
        Engine::SceneObject* object = scene.CreateSceneObject(name);
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        object->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        object->AddComponent<Grabbable>();
        object->AddComponent<BonewickReactionWhenPickedUp>()->SetBonewickReaction(clip);
    }

    // Picks the object up and lets go of it again.
    void PickUp(const std::string& name) {
        Engine::SceneObject* object = Engine::SceneObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(hand->Grab(*object->GetComponent<Grabbable>())) << name;
        hand->Release();
    }

    // What the skull says once a line asked for now has had its start delay.
    static Engine::AudioClip* Spoken() {
        Steps(8);
        ::WildWeave::GameManager* manager = ::WildWeave::GameManager::Instance();
        ::WildWeave::Skull* skull = manager != nullptr ? ::WildWeave::Skull::Of(manager->referenceManager()) : nullptr;
        return skull != nullptr ? skull->CurrentClip() : nullptr;
    }

    Engine::AudioClip* first = nullptr;
    Engine::AudioClip* second = nullptr;
    InteractionTests::TestGrabHandler* hand = nullptr;
};

// Nothing before the cabinet is opened; after it, a pick-up without a line uses nothing up and the next
// one with a line is spoken; from then on no pick-up speaks for the rest of the run, also in another
// scene and after the cabinet is opened again. A scene without a game manager speaks nothing and keeps
// the line.
TEST_F(BonewickReactionTest, TheFirstPickUpAfterTheCabinetOpenedSpeaksItsLineOnceARun) {
    Load("Cellar");
    BonewickReactionWhenPickedUp::SetDetectPickup(true);
    PickUp("Key");
    EXPECT_FALSE(BonewickReactionWhenPickedUp::HasPickedUp()) << "no game manager: nothing is used up";
    EXPECT_TRUE(BonewickReactionWhenPickedUp::DetectPickup());

    BonewickReactionWhenPickedUp::SetDetectPickup(false);
    Load("Tower");
    PickUp("Key");
    EXPECT_EQ(Spoken(), nullptr) << "the cabinet is still closed";
    EXPECT_FALSE(BonewickReactionWhenPickedUp::HasPickedUp());

    BonewickReactionWhenPickedUp::SetDetectPickup(true); // the cabinet opened with its key
    PickUp("Silent Book");
    EXPECT_EQ(Spoken(), nullptr);
    EXPECT_FALSE(BonewickReactionWhenPickedUp::HasPickedUp()) << "an object without a line keeps it";
    EXPECT_TRUE(BonewickReactionWhenPickedUp::DetectPickup());

    PickUp("Candle");
    EXPECT_EQ(Spoken(), second);
    EXPECT_TRUE(BonewickReactionWhenPickedUp::HasPickedUp());
    EXPECT_FALSE(BonewickReactionWhenPickedUp::DetectPickup());

    BonewickReactionWhenPickedUp::SetDetectPickup(true);
    PickUp("Key");
    EXPECT_EQ(Spoken(), second) << "the one line of the run is used up";

    Load("Tower");
    BonewickReactionWhenPickedUp::SetDetectPickup(true);
    PickUp("Key");
    EXPECT_EQ(Spoken(), nullptr) << "the new scene's skull says nothing either";
    EXPECT_TRUE(BonewickReactionWhenPickedUp::HasPickedUp());
}

TEST_F(BonewickReactionTest, ADisabledReactionDoesNotHearThePickUp) {
    Load("Tower");
    BonewickReactionWhenPickedUp::SetDetectPickup(true);
    Engine::SceneObject::Find("Key")->GetComponent<BonewickReactionWhenPickedUp>()->SetEnabled(false);
    PickUp("Key");
    EXPECT_EQ(Spoken(), nullptr);
    EXPECT_FALSE(BonewickReactionWhenPickedUp::HasPickedUp());
    PickUp("Candle");
    EXPECT_EQ(Spoken(), second);
}

} // namespace
} // namespace ScavengerTests
