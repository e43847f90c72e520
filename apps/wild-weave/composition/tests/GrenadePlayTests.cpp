// The holy grenade of the crypt's start room as the runner plays it on the headset: the right hand
// picks it up and pulls its pin with the index trigger, the fuse ticks, and the blast (with a flash that
// removes itself) makes the crate beside it weightless for six seconds, after which it falls again.
#include <gtest/gtest.h>

#include <vector>

#include "DungeonLevels.h"
#include "GameBoot.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/explosive/ExplosiveTicker.h"
#include "game/explosive/grenade/GrenadePin.h"
#include "game/explosive/grenade/HolyGrenade.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/attributes/GrabInteractAttribute.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace GrenadePlayTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::ZeroGravityComponent;
using Verrin::Input::InputSource;
using Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::HolyGrenade;

class GrenadePlayTest : public GameTest::DungeonGame {};

} // namespace

TEST_F(GrenadePlayTest, AHeldHolyGrenadesPinIsPulledByInteractItExplodesAndTheCrateBesideItFloatsForSixSeconds) {
    Boot(true);
    ASSERT_GT(LoadMuralLevelWith<HolyGrenade>(0), 0) << "the start room holds a holy grenade";
    const std::vector<HolyGrenade*> grenades = Engine::SceneManager::FindObjectsOfType<HolyGrenade>();
    ASSERT_FALSE(grenades.empty());
    HolyGrenade& grenade = *grenades.front();
    Engine::SceneObject* crate = Engine::SceneObject::Find("Prison Crate");
    ASSERT_NE(crate, nullptr);
    auto* crateBody = crate->GetComponent<Engine::RigidBody>();
    Entity crateEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*crate, crateEntity));
    const Engine::Handle<HolyGrenade> live(&grenade);
    Engine::SceneObject& object = grenade.sceneObject();
    auto* pin = object.GetComponentInChildren<WildWeave::GrenadePin>();
    ASSERT_NE(pin, nullptr);
    const auto* ticker = object.GetComponent<Verrin::WildWeave::Explosive::ExplosiveTicker>();
    auto* interact = object.GetComponent<Verrin::Interaction::Attributes::GrabInteractAttribute>();
    EXPECT_TRUE(crateBody->useGravity());

    // The player reaches down for it: the grenade is where the right hand is, and the grip closes.
    const auto grabHandler = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    auto* body = object.GetComponent<Engine::RigidBody>();
    body->SetPosition(grabHandler->Transform().position());
    object.transform().SetPosition(grabHandler->Transform().position());
    Frame();
    Controller(InputSource::RightHand).buttons = Engine::HeadsetButton::PrimaryHandTrigger;
    Frames(3);
    ASSERT_TRUE(grabHandler->IsGrabbing());
    EXPECT_EQ(grabHandler->Grabbed(), object.GetComponent<Verrin::Interaction::Interactables::Grabbable>());
    EXPECT_FALSE(ticker->HasQueuedTicking());

    // The index trigger pulls the pin: it flies off and the fuse starts; letting go of the trigger
    // switches the input off, so the next press does nothing.
    Controller(InputSource::RightHand).buttons = Engine::HeadsetButton::PrimaryHandTrigger | Engine::HeadsetButton::PrimaryIndexTrigger;
    Frames(2);
    EXPECT_TRUE(pin->HasBeenPulled());
    EXPECT_EQ(pin->transform().parent(), nullptr);
    Frames(2);
    EXPECT_TRUE(ticker->IsTicking());
    Controller(InputSource::RightHand).buttons = Engine::HeadsetButton::PrimaryHandTrigger;
    Frames(2);
    EXPECT_FALSE(interact->IsEnabled());

    // The grenade is let go and set down beside the crate, away from the player, while the fuse ticks.
    Controller(InputSource::RightHand).buttons = 0;
    Frames(2);
    ASSERT_FALSE(grabHandler->IsGrabbing());
    const Vector3 beside = crate->transform().position() + Vector3(0.8f, -0.15f, 0.0f);
    body->SetVelocity(Vector3::zero());
    body->SetPosition(beside);
    object.transform().SetPosition(beside);
    bool exploded = false;
    for (int frame = 0; frame < 60 * 10 && !exploded; ++frame) {
        Frame();
        exploded = live.Get() == nullptr;
    }
    ASSERT_TRUE(exploded) << "the fuse ran out";
    // Its flash is an effect of its own that removes itself.
    const Engine::Handle<Engine::SceneObject> blast(Engine::SceneObject::Find("Holy Blast(Clone)"));
    EXPECT_NE(blast.Get(), nullptr);

    // The crate beside it floats: weightless, its gravity off, it stays where it is lifted to; six
    // seconds after the blast it falls again.
    EXPECT_TRUE(crateEntity.Has<ZeroGravityComponent>());
    EXPECT_FALSE(crateBody->useGravity());
    For(1.0f);
    const Vector3 lifted = crate->transform().position() + Vector3(0.0f, 1.0f, 0.0f);
    crateBody->SetVelocity(Vector3::zero());
    crateBody->SetAngularVelocity(Vector3::zero());
    crateBody->SetPosition(lifted);
    crate->transform().SetPosition(lifted);
    For(1.0f);
    EXPECT_NEAR(crate->transform().position().y, lifted.y, 0.05f) << "floating";
    EXPECT_EQ(blast.Get(), nullptr) << "the flash is gone";
    For(3.5f);
    EXPECT_TRUE(crateEntity.Has<ZeroGravityComponent>());
    EXPECT_FALSE(crateBody->useGravity());
    For(0.7f);
    EXPECT_FALSE(crateEntity.Has<ZeroGravityComponent>());
    EXPECT_TRUE(crateBody->useGravity());
    const float before = crate->transform().position().y;
    For(0.3f);
    EXPECT_LT(crate->transform().position().y, before - 0.2f) << "falling";
}

} // namespace GrenadePlayTests
