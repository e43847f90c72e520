/*
 * Resolves UserEntities from a container set up by UserInstaller, which copies a hand template per
 * side under a rig and takes each hand's entity from the copy's proxy. Probe components on the
 * templates record what was injected and whether it came before Awake. Installing only sets up the
 * bindings; the hands and any failure come with the first Resolve.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/wiring/IInjectable.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/interaction/HandEntity.h"
#include "packages/interaction/UserHandInstaller.h"
#include "packages/interaction/UserInstaller.h"

using namespace Verrin::Interaction;
using Verrin::Common::Hand;
using Verrin::Entities::Entity;
using Verrin::Entities::UserEntities;

namespace {

// Sits on a hand template and receives the hand from the hand's own container.
class HandProbe : public Engine::SceneComponent, public Verrin::Common::IInjectable {
public:
    // Filled from the container of the hand this copy sits on, so each probe should see its own
    // hand's entity.
    void InjectMembers(Engine::DI::Injector& in) override { in(hand); }
    // Keeps what was known on waking; a default value here would mean that injection came after
    // Awake.
    void Awake() override { handAtAwake = hand; }
    static void CopyFields(const HandProbe&, HandProbe&) {}

    HandEntity hand;
    HandEntity handAtAwake;
};

// The hand rig's proxy: makes its entity on demand, one per copy.
class HandRigProxy : public Verrin::Entities::EntityProxy {
public:
    ::Verrin::Entities::Entity Entity() override {
        // Created on first request and then kept, so repeated calls give the same entity.
        if (_entity.IsNull()) _entity = ::Verrin::Entities::Entity::CreateEmpty();
        return _entity;
    }
    void SetEntity(::Verrin::Entities::Entity value) override { _entity = value; }
    ::Verrin::Entities::Entity GetEntityWithoutCreating() const override { return _entity; }
    // Copies nothing on purpose: a copied entity would be shared by template and copy, whereas
    // each copy has to make its own.
    static void CopyFields(const HandRigProxy&, HandRigProxy&) {}

private:
    ::Verrin::Entities::Entity _entity;
};

class UserInstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test left in the application before this rig is built; TearDown()
        // does the same afterwards.
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        // Both test components are registered with their copy function, which instantiating a
        // template with them on it relies on.
        Engine::ComponentTypes::Register<HandProbe>(&HandProbe::CopyFields);
        Engine::ComponentTypes::Register<HandRigProxy>(&HandRigProxy::CopyFields);
        left = MakeHandTemplate("LeftHand");
        right = MakeHandTemplate("RightHand");
        rig = Engine::SceneObject::Create("Rig");
        installer = rig->AddComponent<UserInstaller>();
        // The order counts: the first template becomes the left hand and the second the right.
        installer->SetHandPrefabs({left, right});
        installer->SetParentRigTransform(&rig->transform());
        container = Engine::DI::DiContainer::Create();
        container->Bind<Entity>().FromInstance(user);
    }
    void TearDown() override { Engine::Application::Reset(); }

    // With withProxy false the template has no source for an entity, which is the case the error
    // test needs.
    static Engine::ObjectTemplate* MakeHandTemplate(const char* name, bool withProxy = true) {
        Engine::ObjectTemplate* hand = Engine::ObjectTemplate::Create(name);
        if (withProxy) hand->root().AddComponent<HandRigProxy>();
        hand->root().AddComponent<UserHandInstaller>();
        hand->root().AddComponent<HandProbe>();
        return hand;
    }

    // Looks below the rig and returns null when there is no such child, so a test can also check
    // that a hand is absent.
    Engine::SceneObject* HandObject(const char* name) const {
        Engine::Transform* found = rig->transform().Find(name);
        return found == nullptr ? nullptr : &found->sceneObject();
    }

    const Entity user = Entity::CreateEmpty();
    Engine::ObjectTemplate* left = nullptr;
    Engine::ObjectTemplate* right = nullptr;
    Engine::SceneObject* rig = nullptr;
    UserInstaller* installer = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container;
};

} // namespace

TEST_F(UserInstallerTest, FillsUserEntitiesFromTheRigAndEachHandsContext) {
    container->Install(*installer);
    auto entities = container->Resolve<UserEntities>();
    ASSERT_NE(entities, nullptr);
    EXPECT_EQ(entities->User, user);
    EXPECT_FALSE(entities->LeftHand.IsNull());
    EXPECT_FALSE(entities->RightHand.IsNull());
    EXPECT_NE(entities->LeftHand, entities->RightHand);
    // The hands must have entities of their own and not fall back on the user's entity, which is
    // bound in the same container.
    EXPECT_NE(entities->LeftHand, user);
    EXPECT_EQ(container->Resolve<UserEntities>(), entities) << "one shared instance";

    // Each hand is one copy of its template under the rig, woken after its context was filled.
    Engine::SceneObject* leftObject = HandObject("LeftHand(Clone)");
    Engine::SceneObject* rightObject = HandObject("RightHand(Clone)");
    ASSERT_NE(leftObject, nullptr);
    ASSERT_NE(rightObject, nullptr);
    // Still two after the second Resolve above, so resolving again makes no further hands.
    EXPECT_EQ(rig->transform().childCount(), 2u);
    EXPECT_TRUE(leftObject->activeInHierarchy());
    // Asked without creating, so the check cannot make the very entity it looks for.
    EXPECT_EQ(leftObject->GetComponent<HandRigProxy>()->GetEntityWithoutCreating(), entities->LeftHand);
    EXPECT_EQ(rightObject->GetComponent<HandRigProxy>()->GetEntityWithoutCreating(), entities->RightHand);
    HandProbe* leftProbe = leftObject->GetComponent<HandProbe>();
    EXPECT_EQ(leftProbe->hand, HandEntity(entities->LeftHand));
    // Equal to the injected hand, so the entity was there before the copy woke.
    EXPECT_EQ(leftProbe->handAtAwake, HandEntity(entities->LeftHand));
    EXPECT_EQ(rightObject->GetComponent<HandProbe>()->hand, HandEntity(entities->RightHand));

    // Each hand can also be resolved as an Entity with its side as the id.
    EXPECT_EQ(*container->Resolve<Entity>(Hand::Left), entities->LeftHand);
    EXPECT_EQ(entities->GetHand(Hand::Right), entities->RightHand);
    // The templates stay untouched.
    EXPECT_TRUE(left->root().GetComponent<HandRigProxy>()->GetEntityWithoutCreating().IsNull());
}

TEST_F(UserInstallerTest, AHandRigWithoutAProxyIsReportedAndNotResolved) {
    Engine::LogCapture log;
    // Replaces the pair from SetUp(): a good left hand and a right one without a proxy.
    installer->SetHandPrefabs({left, MakeHandTemplate("BareHand", false)});
    container->Install(*installer);
    // Install() itself passes; the missing proxy comes to light only when the hands are made.
    EXPECT_THROW(container->Resolve<UserEntities>(), std::exception);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The hand rig 'BareHand(Clone)' has no entity proxy"));
}

TEST_F(UserInstallerTest, AMissingHandTemplateFailsTheResolveAndLeavesNoHalfMadeHand) {
    // The left template is valid and the right one null, so the failure concerns the second hand
    // only.
    installer->SetHandPrefabs({left, nullptr});
    container->Install(*installer);
    EXPECT_THROW(container->Resolve<UserEntities>(), std::exception);
    EXPECT_EQ(HandObject("RightHand(Clone)"), nullptr);
}
