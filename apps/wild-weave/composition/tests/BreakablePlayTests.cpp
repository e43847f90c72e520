// The courtyard's holy grenade and breakable crate as the runner plays them on the headset: the right
// hand picks up a grenade, pulls its pin with the index trigger and throws it at the crate; the blast
// breaks the crate into its planks and pushes the loose crate beside it away, and the planks shrink
// away some seconds later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/breakables/BreakableObject.h"
#include "game/courtyard/breakables/FracturableObject.h"
#include "game/explosive/ExplosiveTicker.h"
#include "game/explosive/grenade/GrenadePin.h"
#include "game/explosive/grenade/HolyGrenade.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/locomotion/ILocomotionManager.h"

namespace BreakablePlayTests {

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Input::InputSource;
using Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::HolyGrenade;

class BreakablePlayTest : public GameTest::GameBoot {
protected:
    static void GoToTheCourtyard() {
        Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::LoadCourtyardSceneEvent{});
        for (int frame = 0; frame < 400 && Engine::SceneManager::GetActiveScene()->name() != WildWeave::CourtyardSceneName; ++frame)
            Frame();
        ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::CourtyardSceneName);
        For(1.5f);
    }
    static SceneObject* Named(const char* name) {
        SceneObject* found = SceneObject::Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The player walks up to two metres from `aim`; the right hand reaches the grenade and closes, the
    // index trigger pulls the pin, the fuse is cooked for six of its seven and a half seconds, and an
    // underarm toss (the hand swings and lets go, the grenade leaving with the hand's speed) lands it
    // just short of `aim`, on the player's side. Plays on until it goes off; answers where it was then.
    static Vector3 ThrowCookedGrenade(SceneObject& grenadeObject, Vector3 aim) {
        Scene().Resolve<Verrin::Locomotion::ILocomotionManager>()->SetPosition(aim + Vector3(2.0f, 0.0f, 0.0f),
                                                                               Engine::Quaternion::identity());
        Frames(2);
        const auto grabHandler = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
        auto* body = grenadeObject.GetComponent<Engine::RigidBody>();
        const Engine::Handle<SceneObject> grenade(&grenadeObject);
        auto* pin = grenadeObject.GetComponentInChildren<WildWeave::GrenadePin>();
        const auto* ticker = grenadeObject.GetComponent<Verrin::WildWeave::Explosive::ExplosiveTicker>();
        EXPECT_NE(pin, nullptr);
        if (pin == nullptr) return {};
        body->SetPosition(grabHandler->Transform().position());
        grenadeObject.transform().SetPosition(grabHandler->Transform().position());
        Frame();
        Controller(InputSource::RightHand).buttons = Engine::HeadsetButton::PrimaryHandTrigger;
        Frames(3);
        EXPECT_TRUE(grabHandler->IsGrabbing());
        EXPECT_EQ(grabHandler->Grabbed(), grenadeObject.GetComponent<Verrin::Interaction::Interactables::Grabbable>());

        Controller(InputSource::RightHand).buttons = Engine::HeadsetButton::PrimaryHandTrigger | Engine::HeadsetButton::PrimaryIndexTrigger;
        Frames(2);
        EXPECT_TRUE(pin->HasBeenPulled());
        Frames(2);
        EXPECT_TRUE(ticker->IsTicking());
        Controller(InputSource::RightHand).buttons = Engine::HeadsetButton::PrimaryHandTrigger;
        Frame();

        For(6.0f);
        EXPECT_TRUE(grabHandler->IsGrabbing()) << "held while the fuse cooks";
        const Vector3 hand{0.2f, 1.2f, 0.3f};
        const Vector3 from = grabHandler->Transform().position();
        const Vector3 target = aim + Vector3(0.6f, -0.2f, 0.0f);
        constexpr float Flight = 0.6f;
        const Vector3 swing = (target - from) / Flight + Vector3(0.0f, 0.5f * 9.81f * Flight, 0.0f);
        Vector3 at = hand;
        for (int i = 0; i < 3; ++i) {
            at += swing * FrameDelta;
            Move(InputSource::RightHand, at, swing);
            Frame();
        }
        Controller(InputSource::RightHand).buttons = 0;
        Frame();
        EXPECT_FALSE(grabHandler->IsGrabbing());
        EXPECT_NEAR((body->velocity() - swing).magnitude(), 0.0f, 0.5f) << "thrown with the hand's speed, not dropped";
        Move(InputSource::RightHand, hand);

        Vector3 blast;
        for (int frame = 0; frame < 60 * 4 && grenade.Get() != nullptr; ++frame) {
            blast = body->position();
            Frame();
        }
        EXPECT_EQ(grenade.Get(), nullptr) << "the fuse ran out";
        return blast;
    }
};

} // namespace

TEST_F(BreakablePlayTest, AThrownHolyGrenadeBreaksTheCrateIntoPlanksPushesTheLooseCrateAndThePlanksShrinkAway) {
    Boot(true);
    GoToTheCourtyard();
    SceneObject* crate = Named("Breakable Crate");
    SceneObject* loose = Named("Loose Crate");
    SceneObject* grenadeObject = Named("Courtyard Holy Grenade");
    ASSERT_TRUE(crate != nullptr && loose != nullptr && grenadeObject != nullptr);
    ASSERT_NE(crate->GetComponent<WildWeave::BreakableObject>(), nullptr);
    const Engine::Handle<SceneObject> whole(crate);
    std::vector<Engine::Handle<SceneObject>> planks;
    for (const char* name : {"Plank Left", "Plank Right", "Plank Top", "Plank Bottom"}) {
        SceneObject* plank = crate->transform().Find(name) != nullptr ? &crate->transform().Find(name)->sceneObject() : nullptr;
        ASSERT_NE(plank, nullptr) << name;
        EXPECT_FALSE(plank->activeSelf()) << name << " waits inside the whole";
        planks.emplace_back(plank);
    }
    const Vector3 crateAt = crate->transform().position();
    const Vector3 looseAt = loose->transform().position();

    Vector3 blast;
    ASSERT_NO_FATAL_FAILURE(blast = ThrowCookedGrenade(*grenadeObject, crateAt));
    EXPECT_LT((blast - crateAt).magnitude(), 1.5f) << "it went off beside the crate";

    // The whole is gone and its planks are out, flying from the blast; the loose crate beside it is
    // pushed away from the blast.
    EXPECT_EQ(whole.Get(), nullptr);
    EXPECT_EQ(SceneObject::Find("Breakable Crate"), nullptr);
    for (const Engine::Handle<SceneObject>& plank : planks) {
        ASSERT_NE(plank.Get(), nullptr);
        EXPECT_TRUE(plank.Get()->activeInHierarchy()) << plank.Get()->name();
        EXPECT_EQ(plank.Get()->transform().parent(), nullptr) << "out of the whole, at the scene's root";
        EXPECT_GT(plank.Get()->GetComponent<Engine::RigidBody>()->velocity().magnitude(), 0.5f) << plank.Get()->name();
    }
    For(0.5f);
    EXPECT_GT(Vector3::Dot(loose->transform().position() - looseAt, looseAt - blast), 0.05f) << "moved away";

    // Five seconds after the break the planks shrink, and half a second after they have shrunk they are gone.
    For(4.3f);
    for (const Engine::Handle<SceneObject>& plank : planks) {
        ASSERT_NE(plank.Get(), nullptr);
        EXPECT_NEAR(plank.Get()->transform().localScale().x, 1.0f, 1e-3f) << "not yet";
    }
    For(0.75f);
    for (const Engine::Handle<SceneObject>& plank : planks) {
        ASSERT_NE(plank.Get(), nullptr);
        EXPECT_LT(plank.Get()->transform().localScale().x, 0.01f) << "shrunk";
    }
    For(0.65f);
    for (const Engine::Handle<SceneObject>& plank : planks) EXPECT_EQ(plank.Get(), nullptr) << "shrunk away";
}

TEST_F(BreakablePlayTest, AHolyGrenadeBesideTheUrnKnocksOffItsLidButNotYetItsHandleAndTheUrnStands) {
    Boot(true);
    GoToTheCourtyard();
    SceneObject* urn = Named("Fracturable Urn");
    SceneObject* grenadeObject = Named("Second Courtyard Holy Grenade");
    ASSERT_TRUE(urn != nullptr && grenadeObject != nullptr);
    ASSERT_NE(urn->GetComponent<WildWeave::FracturableObject>(), nullptr);
    const auto part = [urn](const char* name) {
        Engine::Transform* found = urn->transform().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found == nullptr ? Engine::Handle<SceneObject>() : Engine::Handle<SceneObject>(&found->sceneObject());
    };
    const Engine::Handle<SceneObject> lid = part("Lid"), handle = part("Handle"), ring = part("Handle Ring");
    const Engine::Handle<SceneObject> shardA = part("Lid Shard A"), shardB = part("Lid Shard B"), handleShard = part("Handle Shard");
    ASSERT_TRUE(lid.Get() && handle.Get() && ring.Get() && shardA.Get() && shardB.Get() && handleShard.Get());
    const Engine::Handle<SceneObject> whole(urn);
    const Vector3 urnAt = urn->transform().position();

    // The blast takes 40 of the urn's resistance of 100: health 0.6, past the lid's 0.7, not the handle's 0.3.
    Vector3 blast;
    ASSERT_NO_FATAL_FAILURE(blast = ThrowCookedGrenade(*grenadeObject, urnAt));
    EXPECT_LT((blast - urnAt).magnitude(), 1.5f) << "it went off beside the urn";
    Frame();
    ASSERT_NE(whole.Get(), nullptr) << "the urn stands";
    EXPECT_FALSE(lid.Get()->activeSelf());
    for (const Engine::Handle<SceneObject>& shard : {shardA, shardB}) {
        EXPECT_TRUE(shard.Get()->activeSelf());
        EXPECT_EQ(shard.Get()->transform().parent(), nullptr) << "broken off to the scene's root";
    }
    EXPECT_TRUE(handle.Get()->activeSelf());
    EXPECT_TRUE(ring.Get()->activeSelf());
    EXPECT_FALSE(handleShard.Get()->activeSelf());
    For(2.0f);
    EXPECT_NE(shardA.Get(), nullptr) << "the pieces stay";
}

} // namespace BreakablePlayTests
