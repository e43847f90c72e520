/*
 * Runs a ShieldManager on a real entity with a real particle effect and reads the outcome from the
 * effect's first ripple. The fixture builds a chain of player, child and grandchild, so the tests
 * can damage entities at different distances from the manager. Since a hit sets the ripple's age
 * to exactly 0 and each frame raises it, a test first lets a frame pass and then looks for that 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/damage/shield/ShieldManager.h"
#include "game/damage/shield/ShieldParticlesEffect.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace Verrin::WildWeave::Damage {
namespace {

using Engine::Vector3;
using Engine::Vector4;
using ::Verrin::Entities::Entity;

class ShieldManagerTest : public WildWeave::Tests::UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        ::Verrin::Entities::Components::ParentEntityComponent::OnInitialize();
        effectObject = Engine::SceneObject::Create("Shield Particles");
        effect = effectObject->AddComponent<ShieldParticlesEffect>();
        // One level gives just 12 directions, which keeps the setup cheap. The ripples do not
        // depend on the number of particles.
        effect->SetIcosphereIterations(1);

        Engine::SceneObject* userObject = EntityObject("User");
        player = userObject->GetComponent<::Verrin::Entities::EntityBehavior>()->Entity();
        manager = userObject->AddComponent<ShieldManager>();
        manager->SetParticlesEffect(effect);
        auto container = Engine::DI::DiContainer::Create();
        container->Bind<Scene::User::IUserInfo>().FromInstance(std::static_pointer_cast<Scene::User::IUserInfo>(user));
        container->Inject(*manager);
        // The object is activated only after the effect is assigned and the user info injected,
        // because the manager ignores damage and frames while either is null.
        userObject->SetActive(true);

        child = Entity::CreateEmpty();
        // The subscription covers the player and its direct children, so child lies just inside
        // its reach and grandchild just outside.
        child.MakeChildOf(player);
        grandchild = Entity::CreateEmpty();
        grandchild.MakeChildOf(child);
        // The head turned to look along +x.
        head->transform().SetLocalRotation(Engine::Quaternion::Euler(0, 90, 0));
        LoadUser();
    }
    // The amount, 10, reaches OnShieldHit as the force and leaves the ripple unchanged, so the
    // tests have no need to vary it.
    static void Damage(Entity target) { target.Event(::WildWeave::EntityDamagedEvent(::WildWeave::DamageType::Kinetic, 10)).Invoke(); }
    // Comparing with 0 exactly is sound here: OnShieldHit writes the literal 0, and any frame with
    // time in it moves the age away from it.
    bool Rippled() const { return effect->Ripples()[0].w == 0.0f; }
    void Settle() {
        Engine::FrameLoop::Step(0.1f); // every ripple ages
    }

    Engine::SceneObject* effectObject = nullptr;
    ShieldParticlesEffect* effect = nullptr;
    ShieldManager* manager = nullptr;
    Entity player, child, grandchild;
};

TEST_F(ShieldManagerTest, DamageToThePlayerOrADirectChildRipplesAtTheHeadsForwardDirection) {
    Settle();
    Damage(player);
    ASSERT_TRUE(Rippled());
    const Vector4 ripple = effect->Ripples()[0];
    // Forward is +z before the turn, and a yaw of 90 degrees brings it to +x.
    EXPECT_NEAR(ripple.x, 1.0f, 1e-5f);
    EXPECT_NEAR(ripple.y, 0.0f, 1e-5f);
    EXPECT_NEAR(ripple.z, 0.0f, 1e-5f);

    // Without another frame the age would still be 0 from the player's hit, and the check on the
    // child would pass whatever happened.
    Settle();
    Damage(child);
    EXPECT_TRUE(Rippled());
}

TEST_F(ShieldManagerTest, DamageToAGrandchildOrAnotherEntityMakesNoRipple) {
    Settle();
    Damage(grandchild);
    EXPECT_FALSE(Rippled());
    // An entity with no tie to the player. No Settle is needed in between, since the grandchild's
    // damage left the age above 0.
    Damage(Entity::CreateEmpty());
    EXPECT_FALSE(Rippled());
}

TEST_F(ShieldManagerTest, WhileDisabledItHearsNoDamage) {
    Settle();
    manager->SetEnabled(false);
    Damage(player);
    EXPECT_FALSE(Rippled());
    // Enabling again has to subscribe anew, which works only if OnDisable has cleared _listening.
    manager->SetEnabled(true);
    Damage(player);
    EXPECT_TRUE(Rippled());
}

TEST_F(ShieldManagerTest, TheSphereFollowsTheHeadEachFrame) {
    root->transform().SetPosition({3, 0, -2});
    Engine::FrameLoop::Step(0.02f);
    // Exact equality is expected because the manager copies the head's position without any
    // smoothing.
    EXPECT_EQ(effectObject->transform().position(), head->transform().position());
}

} // namespace
} // namespace Verrin::WildWeave::Damage
