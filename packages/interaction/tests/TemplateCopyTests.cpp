// A hand made from an object template: its grab handler, touch handler, hand colliders and grab trigger
// point at the copy's own palm, triggers and colliders, never at the template's.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/interaction/grabbing/BasicGrabTrigger.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/grabbing/testing/GrabTestSupport.h"
#include "packages/interaction/hand/HandCollider.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/interaction/handlers/TouchHandler.h"

namespace TemplateCopyTests {

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using namespace Verrin::Interaction;

class TemplateCopyTest : public GrabbingTests::GrabScene {};

} // namespace

TEST_F(TemplateCopyTest, AHandCopyPointsIntoItsOwnTree) {
    Engine::ObjectTemplate* hand = Engine::ObjectTemplate::Create("Hand");
    SceneObject& root = hand->root();
    SceneObject* palm = SceneObject::Create("Palm", &root.transform());
    palm->transform().SetLocalPosition({0, 0, 0.05f});
    auto* trigger = palm->AddComponent<Handlers::BasicGrabTrigger>();
    trigger->SetOverrideShouldDisableHandCollisionOnGrab(false);
    SceneObject* tip = SceneObject::Create("Tip", &root.transform());
    auto* tipCollider = tip->AddComponent<Engine::SphereCollider>();
    auto* grabHandler = root.AddComponent<Handlers::UserGrabHandler>();
    grabHandler->SetIsLeftHand(true);
    grabHandler->SetCenterPalmTransform(&palm->transform());
    grabHandler->SetGrabTriggers({trigger});
    root.AddComponent<Handlers::TouchHandler>()->SetCenterPalmTransform(&palm->transform());
    auto* colliders = root.AddComponent<Hand::HandColliders>();
    colliders->SetFingerColliders({tipCollider});

    SceneObject* copy = Engine::Instantiate(*hand, Vector3(2, 1, 0), Engine::Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    const Vector3 copyPalm(2, 1, 0.05f);
    auto* copiedHandler = copy->GetComponent<Handlers::UserGrabHandler>();
    EXPECT_TRUE(copiedHandler->IsMirrored());
    EXPECT_EQ(copiedHandler->Transform().position(), copyPalm);
    auto* copiedTrigger = copy->transform().Find("Palm")->sceneObject().GetComponent<Handlers::BasicGrabTrigger>();
    ASSERT_NE(copiedTrigger, nullptr);
    EXPECT_FALSE(copiedTrigger->ShouldDisableHandCollisionOnGrab());
    // The handler grabs through the copy's trigger: its grab transform follows it.
    EXPECT_EQ(copiedHandler->GrabTransform().position(), copyPalm);
    EXPECT_EQ(copy->GetComponent<Handlers::TouchHandler>()->Transform().position(), copyPalm);
    // The copy's colliders are set up as the copy wakes; the template's never are.
    const std::vector<Hand::HandCollider*> set = copy->GetComponent<Hand::HandColliders>()->Colliders();
    ASSERT_EQ(set.size(), 1u);
    EXPECT_NE(&set[0]->sceneObject(), tip);
    EXPECT_EQ(tip->GetComponent<Hand::HandCollider>(), nullptr);
}

} // namespace TemplateCopyTests
