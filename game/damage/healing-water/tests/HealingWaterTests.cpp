// The healing water on the real physics: hands of fifteen finger-bone colliders dipped into a trigger
// that forwards through a TriggerBroadcaster, the fingers' component and the user's health.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/input/XRManager.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/damage/fingers/FingerHealthDismemberment.h"
#include "game/damage/fingers/testing/FingerHandsScene.h"
#include "game/damage/health/EntityHealthBehavior.h"
#include "game/damage/healing-water/HealingWater.h"
#include "game/damage/shield/ShieldManager.h"
#include "game/damage/shield/ShieldParticlesEffect.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/HealthComponent.h"
#include "game/tower-services/TriggerBroadcaster.h"
#include "packages/common/types/Finger.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/rendering/ApplyWetPlaneLitDecalEvent.h"
#include "packages/scene/user/UserRigManager.h"

namespace Verrin::WildWeave::Damage {
namespace {

using Common::Finger;
using Engine::SceneObject;
using Engine::Vector3;
using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Components::Interaction::IsInteractedComponent;

constexpr float HealthPerSecond = 0.5f;

template <class TEvent>
struct Heard {
    std::vector<std::pair<TEvent, Entity>> events;
    Heard() {
        ::Verrin::Entities::Events::EntityEvents::SubscribeTo<TEvent>(
            Engine::Delegate<void(TEvent&, Entity)>::FromLambda(this, [this](TEvent& e, Entity target) { events.emplace_back(e, target); }));
    }
    ~Heard() { ::Verrin::Entities::Events::EntityEvents::ClearListeners<TEvent>(); }
};

class HealingWaterTest : public Testing::FingerHandsScene {
protected:
    struct Pool {
        HealingWater* water = nullptr;
        SceneObject* indicator = nullptr;
        Entity entity;
    };

    void SetUp() override {
        FingerHandsScene::SetUp();
        Engine::Time::SetFixedDeltaTime(0.02f);
    }

    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    }

    // Plays in virtual reality: a headset loader runs and the scene's rig manager says so (it has no
    // rig for the loader, so it makes none).
    static void PlayInVR() {
        Engine::XRManager::AddLoader("Test Loader");
        Engine::XRManager::InitializeLoader();
        SceneObject::Create("Rig Manager")->AddComponent<Scene::User::UserRigManager>();
    }

    // A pool at `at`: water 1 m deep below y = 0 around it, 0.1 m wide in x and 1 m in z, its surface
    // facing up, its indicator a child.
    Pool MakePool(const char* name, Vector3 at = Vector3::zero()) {
        Pool pool;
        SceneObject* object = EntityObject(name);
        object->transform().SetPosition(at);
        pool.entity = object->GetComponent<::Verrin::Entities::EntityBehavior>()->Entity();
        pool.indicator = SceneObject::Create(std::string(name) + " Indicator", &object->transform());
        SceneObject* surface = SceneObject::Create("Surface", &object->transform());
        surface->transform().SetLocalRotation(Engine::Quaternion::Euler(-90, 0, 0));
        SceneObject* trigger = SceneObject::Create("Water", &object->transform());
        trigger->transform().SetLocalPosition({0, -0.5f, 0});
        auto* box = trigger->AddComponent<Engine::BoxCollider>();
        box->SetSize({0.1f, 1.0f, 1.0f});
        box->SetIsTrigger(true);
        trigger->AddComponent<::WildWeave::TowerServices::TriggerBroadcaster>()->SetTarget(object);
        pool.water = object->AddComponent<HealingWater>();
        pool.water->SetHealthPerSecond(HealthPerSecond);
        pool.water->SetObjectToDisable(pool.indicator);
        pool.water->SetWaterPlaneReference(&surface->transform());
        pool.water->SetWaterPlaneColor(Engine::Color(0.5f, 0.6f, 0.7f, 1));
        container->Inject(*pool.water);
        object->SetActive(true);
        return pool;
    }

    // A hand of fifteen finger bones (kinematic spheres of radius 3 cm) and a palm. Finger f hangs at
    // x = (f - 1) x 0.1 m (left) or (1 - f) x 0.1 m (right), at z = -0.2 (left) or 0.2 (right); its bones
    // from the knuckle down at 0.2, 0.1 and 0 m above the hand's height, so lowering the hand dips them
    // tip first. Only the index fingers (x = 0) are over the water.
    Interaction::Hand::HandColliders* MakeHand(Input::InputSource source) {
        const bool isLeft = source == Input::InputSource::LeftHand;
        SceneObject* hand = SceneObject::Create(isLeft ? "Left Colliders" : "Right Colliders");
        hand->SetActive(false);
        std::vector<Engine::Collider*> bones;
        for (int f = 0; f < 5; ++f)
            for (int b = 0; b < 3; ++b) {
                SceneObject* bone = SceneObject::Create("bone " + std::to_string(f) + "." + std::to_string(b), &hand->transform());
                const float x = 0.1f * static_cast<float>(isLeft ? f - 1 : 1 - f);
                bone->transform().SetLocalPosition({x, 0.2f - 0.1f * static_cast<float>(b), isLeft ? -0.2f : 0.2f});
                auto* sphere = bone->AddComponent<Engine::SphereCollider>();
                sphere->SetRadius(0.03f);
                bone->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
                bones.push_back(sphere);
            }
        SceneObject* palm = SceneObject::Create("palm", &hand->transform());
        palm->transform().SetLocalPosition({0, 0.3f, 0});
        auto* palmBox = palm->AddComponent<Engine::BoxCollider>();
        palmBox->SetSize({0.05f, 0.05f, 0.05f});
        palm->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
        auto* colliders = hand->AddComponent<Interaction::Hand::HandColliders>();
        colliders->SetFingerColliders(bones);
        colliders->SetPalmColliders({palmBox});
        auto handContainer = Engine::DI::DiContainer::Create();
        handContainer->Bind<Input::InputSource>().FromInstance(source);
        handContainer->Inject(*colliders);
        hand->SetActive(true);
        Lower(*colliders, 0); // 1 bone in: 1, 2 bones: 2, all 3: 3
        return colliders;
    }
    // Puts the hand at the height where `bonesIn` of each finger's bones are under water.
    static void Lower(Interaction::Hand::HandColliders& hand, int bonesIn) {
        const float heights[] = {0.5f, -0.05f, -0.15f, -0.25f};
        hand.CollidersContainerParent()->SetPosition({0, heights[bonesIn], 0});
        Steps(2);
    }

    float Health() const { return userEntity.Get<::WildWeave::HealthComponent>().Current(); }
};

TEST_F(HealingWaterTest, TheFingerOfEachBoneColliderTypeIsTheTypeDividedByThree) {
    for (int type = 0; type <= 15; ++type) {
        SCOPED_TRACE(type);
        Finger finger = Finger::Count;
        EXPECT_EQ(HealingWater::TryGetFingerFrom(type, finger), type < 15);
        if (type < 15) {
            EXPECT_EQ(finger, static_cast<Finger>(type / 3));
        }
    }
    Finger finger = Finger::Count;
    EXPECT_FALSE(HealingWater::TryGetFingerFrom(-1, finger));
}

TEST_F(HealingWaterTest, AMissingFingerHealsOnlyWhileAllThreeOfItsBonesAreInTheWater) {
    PlayInVR();
    Wake();
    Pool pool = MakePool("Pool");
    auto* left = MakeHand(Input::InputSource::LeftHand);
    SetHealth(0.0f); // every finger gone

    Lower(*left, 1);
    EXPECT_EQ(pool.water->NumberOfBonesSubmerged(Finger::Index), 1);
    EXPECT_EQ(pool.water->NumberOfBonesSubmerged(Finger::Thumb), 0);
    Lower(*left, 2);
    EXPECT_EQ(pool.water->NumberOfBonesSubmerged(Finger::Index), 2);
    EXPECT_FALSE(pool.water->IsHealing());
    EXPECT_FLOAT_EQ(Health(), 0.0f);

    Lower(*left, 3);
    EXPECT_EQ(pool.water->NumberOfBonesSubmerged(Finger::Index), 3);
    // The first step heals 0.5 x 0.02; the index finger grows back at once (first, as it is held),
    // and a present finger in the water heals nothing more.
    EXPECT_NEAR(Health(), HealthPerSecond * 0.02f, 1e-5f);
    ASSERT_EQ(fingers->AttachedFingers().size(), 1u);
    EXPECT_EQ(fingers->AttachedFingers()[0]->FingerIndex, static_cast<int>(Finger::Index));
    EXPECT_FALSE(pool.water->IsHealing());
    Steps(10);
    EXPECT_NEAR(Health(), HealthPerSecond * 0.02f, 1e-5f);

    // The index finger is lost again: it heals while held, and stops when one bone leaves.
    SetHealth(0.0f);
    EXPECT_TRUE(pool.water->IsHealing());
    Lower(*left, 2);
    EXPECT_EQ(pool.water->NumberOfBonesSubmerged(Finger::Index), 2);
    EXPECT_FALSE(pool.water->IsHealing());
    Lower(*left, 0);
    EXPECT_EQ(pool.water->NumberOfBonesSubmerged(Finger::Index), 0);
}

TEST_F(HealingWaterTest, BonesOfTheSameFingerOfBothHandsAddUp) {
    PlayInVR();
    Wake();
    Pool pool = MakePool("Pool");
    auto* left = MakeHand(Input::InputSource::LeftHand);
    auto* right = MakeHand(Input::InputSource::RightHand);
    SetHealth(0.0f);
    Lower(*left, 2);
    EXPECT_FALSE(pool.water->IsHealing());
    Lower(*right, 1);
    EXPECT_EQ(pool.water->NumberOfBonesSubmerged(Finger::Index), 3);
    EXPECT_GT(Health(), 0.0f);
    EXPECT_EQ(fingers->AttachedFingers()[0]->FingerIndex, static_cast<int>(Finger::Index));
}

TEST_F(HealingWaterTest, OnAFlatScreenItHealsExactlyWhileThePoolIsInteractedWithUpToFullHealthAndWithoutAHealEvent) {
    Wake();
    Pool pool = MakePool("Pool");
    Heard<::WildWeave::EntityHealedEvent> healed;
    SetHealth(0.5f);
    Steps(5);
    EXPECT_FLOAT_EQ(Health(), 0.5f);

    pool.entity.Add(IsInteractedComponent(userEntity));
    EXPECT_TRUE(pool.water->InteractionActive());
    Steps(10);
    EXPECT_NEAR(Health(), 0.5f + 10 * HealthPerSecond * 0.02f, 1e-4f);
    pool.entity.Remove<IsInteractedComponent>();
    EXPECT_FALSE(pool.water->InteractionActive());
    const float stopped = Health();
    Steps(5);
    EXPECT_FLOAT_EQ(Health(), stopped);

    pool.entity.Add(IsInteractedComponent(userEntity));
    Steps(100);
    EXPECT_FLOAT_EQ(Health(), 1.0f);
    EXPECT_EQ(fingers->AttachedFingers().size(), 5u);
    EXPECT_TRUE(healed.events.empty());
}

TEST_F(HealingWaterTest, WhatStaysInTheWaterWithAnEntityIsMarkedWetBelowTheSurface) {
    MakePool("Pool", {0, 0.3f, 0});
    Heard<Rendering::ApplyWetPlaneLitDecalEvent> wet;
    SceneObject* crate = EntityObject("Crate");
    crate->transform().SetPosition({0, 0, 0});
    crate->AddComponent<Engine::SphereCollider>()->SetRadius(0.04f);
    crate->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
    crate->SetActive(true);
    const Entity crateEntity = crate->GetComponent<::Verrin::Entities::EntityBehavior>()->Entity();
    SceneObject::Create("Bare")->AddComponent<Engine::SphereCollider>()->SetRadius(0.04f); // no body: no contact
    Steps(5);
    ASSERT_GE(wet.events.size(), 3u);
    for (const auto& [event, target] : wet.events) EXPECT_EQ(target, crateEntity);
    const Rendering::ApplyWetPlaneLitDecalEvent& event = wet.events.back().first;
    EXPECT_NEAR(event.Plane.normal().y, 1.0f, 1e-5f);
    EXPECT_NEAR(event.Plane.distance(), -0.3f, 1e-5f);
    EXPECT_EQ(event.Color, Engine::Color(0.5f, 0.6f, 0.7f, 1));
}

TEST_F(HealingWaterTest, OnlyTheNearestPoolToTheHeadShowsItsIndicator) {
    LoadUser();
    Pool a = MakePool("A", {0, 0, 0});
    Pool b = MakePool("B", {5, 0, 0});
    Pool c = MakePool("C", {10, 0, 0});
    const auto shown = [&] {
        return std::string(a.indicator->activeSelf() ? "A" : "") + (b.indicator->activeSelf() ? "B" : "") +
               (c.indicator->activeSelf() ? "C" : "");
    };
    EXPECT_EQ(shown(), ""); // hidden when made
    root->transform().SetPosition({4, 0, 0});
    Steps(1);
    EXPECT_EQ(shown(), "B");
    EXPECT_EQ(HealingWater::ClosestInstance(), b.water);
    root->transform().SetPosition({11, 0, 0});
    Steps(1);
    EXPECT_EQ(shown(), "C");
    // Equally near: the first enabled wins.
    root->transform().SetPosition({2.5f, 0, 0});
    Steps(1);
    EXPECT_EQ(shown(), "A");
}

TEST_F(HealingWaterTest, WithTheHeadUnknownTheIndicatorsStayAsTheyAre) {
    Pool a = MakePool("A");
    Steps(3);
    EXPECT_FALSE(a.indicator->activeSelf());
    EXPECT_EQ(HealingWater::ClosestInstance(), nullptr);
}

// The whole way on the real neighbours: damage through the health behaviour takes fingers and ripples
// the shield around the head; the water gives the dipped finger back first.
TEST_F(HealingWaterTest, DamageTakesFingersAndRipplesTheShieldAndTheWaterGivesTheDippedFingerBackFirst) {
    PlayInVR();
    userEntity.Set(::WildWeave::DamageResistanceComponent{});
    userObject->AddComponent<::WildWeave::EntityHealthBehavior>();
    auto* shield = SceneObject::Create("Shield Particles")->AddComponent<ShieldParticlesEffect>();
    shield->SetIcosphereIterations(2);
    auto* manager = userObject->AddComponent<ShieldManager>();
    manager->SetParticlesEffect(shield);
    container->Inject(*manager);
    Wake();
    LoadUser();
    Pool pool = MakePool("Pool");
    auto* left = MakeHand(Input::InputSource::LeftHand);
    Steps(1);

    const Entity enemy = Entity::CreateEmpty();
    ::WildWeave::EntityDamageExtensions::DirectDamage(enemy, userEntity, 50.0f, ::WildWeave::DamageType::Kinetic);
    EXPECT_FLOAT_EQ(Health(), 0.5f);
    EXPECT_EQ(fingers->AttachedFingers().size(), 3u);
    EXPECT_EQ(shield->Ripples()[0], Engine::Vector4(0, 0, 1, 0)); // the head looks along +z
    Steps(2);
    EXPECT_NEAR(shield->Ripples()[0].w, 0.04f, 1e-5f);

    ::WildWeave::EntityDamageExtensions::DirectDamage(enemy, userEntity, 80.0f, ::WildWeave::DamageType::Kinetic);
    EXPECT_FLOAT_EQ(Health(), 0.0f);
    EXPECT_TRUE(fingers->AttachedFingers().empty());
    EXPECT_FLOAT_EQ(shield->Ripples()[0].w, 0.0f);

    Lower(*left, 3);
    ASSERT_EQ(fingers->AttachedFingers().size(), 1u);
    EXPECT_EQ(fingers->AttachedFingers()[0]->FingerIndex, static_cast<int>(Finger::Index));
    EXPECT_FALSE(pool.water->IsHealing());
}

} // namespace
} // namespace Verrin::WildWeave::Damage
