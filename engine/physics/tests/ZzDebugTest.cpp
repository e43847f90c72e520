/*
 * Drives a revolute bar hanging off an immovable base towards a drive target of 30 for 30 steps,
 * printing joint position, velocity, force and the bar's height after each. It then changes the
 * bar's mass and prints the joint position before the change, after it and after one more step.
 * The test body holds no expectations of its own: its result is the printed trace.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <BulletDynamics/Featherstone/btMultiBody.h>
#include <btBulletDynamicsCommon.h>
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/tests/PhysicsTestSupport.h"
using namespace Engine;
class Dbg : public PhysicsTest::PhysicsFixture {};
TEST_F(Dbg, Drive) {
    SceneObject* base = Box("Base", Vector3::zero(), Vector3(0.2f, 0.2f, 0.2f));
    auto* root = base->AddComponent<ArticulationBody>();
    root->SetImmovable(true);
    SceneObject* barObject = SceneObject::Create("Bar", &base->transform());
    barObject->transform().SetLocalPosition(Vector3(0.5f, 0.0f, 0.0f));
    barObject->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.1f, 0.1f));
    auto* bar = barObject->AddComponent<ArticulationBody>();
    bar->SetJointType(ArticulationJointType::Revolute);
    // The bar's centre sits 0.5 along x from its parent, so an anchor at -0.5 puts the joint on
    // the parent's origin.
    bar->SetAnchorPosition(Vector3(-0.5f, 0.0f, 0.0f));
    bar->SetAnchorRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()));
    ArticulationDrive d; d.stiffness = 10000; d.damping = 500; d.target = 30;
    bar->SetXDrive(d);
    for (int i = 0; i < 30; ++i) { Steps(1); std::vector<float> f; bar->GetJointForces(f);
      auto* o = Detail::ArticulationAccess::LinkObject(*bar); auto* mb = Detail::ArticulationAccess::MultiBody(*bar);
      (void)o; (void)mb;
      printf("%d q=%f v=%f f=%f y=%f\n", i, bar->jointPosition()[0], bar->jointVelocity()[0], f.empty()?0:f[0], barObject->transform().position().y); }
    printf("before q=%f\n", bar->jointPosition()[0]);
    bar->SetMass(1.0f);
    printf("after set q=%f idx=%d\n", bar->jointPosition()[0], bar->index());
    Steps(1);
    printf("after step q=%f\n", bar->jointPosition()[0]);
}
