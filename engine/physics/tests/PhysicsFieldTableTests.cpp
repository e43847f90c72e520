// The physics components read from a scene file: every table's fields reach the components.
#include <gtest/gtest.h>

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/testing/PhysicsFixture.h"

namespace PhysicsFieldTableTests {

using namespace Engine;

// Reads scene text against the registered physics tables, with one material available as an asset.
// The simulation fixture beneath it lets a test also step the scene it has built.
class PhysicsFiles : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // Runs for every test in the process, so registration has to tolerate being repeated.
        RegisterPhysicsFieldTables();
        ice = PhysicMaterial::Create("Ice");
        // Resolves the single id "Ice"; for any other id the null return becomes a read error, as
        // the 'Lava' case shows. The lambda captures the fixture, so the options must not be used
        // after it is gone.
        options.findAsset = [this](std::string_view id) -> Object* { return id == "Ice" ? ice : nullptr; };
    }
    void TearDown() override {
        Object::DestroyImmediate(ice);
        PhysicsFixture::TearDown();
    }
    // The scene comes from memory and the file name is just a label. Problems in the text do not
    // throw but are gathered in the plan's errors, so a test has to look there before building.
    std::shared_ptr<const ScenePlan> Read(std::string_view text) { return SceneReader::ReadScene(text, "physics.json", options); }

    PhysicMaterial* ice = nullptr;
    SceneReadOptions options;
};

// Goes through both stages: Read turns the text into a plan, and Build creates the objects and
// components from it. The values differ from one another where they could be mixed up, and the
// getters are compared exactly.
TEST_F(PhysicsFiles, FieldsReachTheComponents) {
    auto plan = Read(R"({ "objects": [ { "name": "Crate", "components": [
        { "type": "Engine.RigidBody", "fields": { "mass": 3, "drag": 0.5, "useGravity": false, "isKinematic": true,
            "constraints": ["FreezePositionX", "FreezeRotation"], "interpolation": "Interpolate",
            "collisionDetectionMode": "ContinuousSpeculative", "includeLayers": ["Default"] } },
        { "type": "Engine.BoxCollider", "enabled": false, "fields": { "center": [0, 1, 0], "size": [2, 2, 2],
            "isTrigger": true, "contactOffset": 0.02, "sharedMaterial": "Ice" } },
        { "type": "Engine.CapsuleCollider", "fields": { "radius": 0.25, "height": 2, "direction": 2 } } ] },
      { "name": "Arm", "components": [ { "type": "Engine.ArticulationBody", "fields": { "jointType": "Revolute",
            "twistLock": "LimitedMotion", "xDrive": { "stiffness": 100, "upperLimit": 45, "driveType": "Target" },
            "mass": 2 } } ] } ] })");
    // Reports every read error by its text, which says more than a failed Build or a missing
    // component later on.
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    SceneObject* crate = SceneObject::Find("Crate", true);
    ASSERT_NE(crate, nullptr);
    RigidBody* body = crate->GetComponent<RigidBody>();
    EXPECT_EQ(body->mass(), 3.0f);
    EXPECT_EQ(body->drag(), 0.5f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(body->isKinematic());
    // A list of flag names is combined with a bitwise or into one value.
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::ContinuousSpeculative);
    // Layer names become a mask: "Default" is layer 0, so the result is 1 << 0 = 1.
    EXPECT_EQ(body->includeLayers(), 1);
    BoxCollider* box = crate->GetComponent<BoxCollider>();
    // "enabled" stands beside "fields" in the text, not inside it, so it takes a separate route to
    // the component.
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(box->center(), Vector3(0, 1, 0));
    EXPECT_EQ(box->size(), Vector3(2, 2, 2));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->contactOffset(), 0.02f);
    // Compares pointers: the id must lead to the very material that findAsset returned.
    EXPECT_EQ(box->sharedMaterial(), ice);
    CapsuleCollider* capsule = crate->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->radius(), 0.25f);
    EXPECT_EQ(capsule->direction(), 2);
    ArticulationBody* arm = SceneObject::Find("Arm", true)->GetComponent<ArticulationBody>();
    EXPECT_EQ(arm->jointType(), ArticulationJointType::Revolute);
    EXPECT_EQ(arm->twistLock(), ArticulationDofLock::LimitedMotion);
    // The drive is a nested object whose members are read one by one into the struct.
    EXPECT_EQ(arm->xDrive().stiffness, 100.0f);
    EXPECT_EQ(arm->xDrive().upperLimit, 45.0f);
    EXPECT_EQ(arm->xDrive().driveType, ArticulationDriveType::Target);
    EXPECT_EQ(arm->mass(), 2.0f);
}

// Bodies are referred to by "id", not by "name". The positions satisfy both joints from the start:
// the segment's anchor is at 2.75 + 0.25 = 3, the hook's origin, and the weight's at 2.4 + 0.1 =
// 2.5, the segment's lower end. Nothing has to snap into place, so later movement is a real error.
TEST_F(PhysicsFiles, JointsTieTheBodiesTheFileNamesAndARopeSegmentHangsFromItsHook) {
    auto plan = Read(R"({ "objects": [
      { "name": "Hook", "id": "hook", "position": [0, 3, 0], "components": [
        { "type": "Engine.RigidBody", "fields": { "isKinematic": true } } ] },
      { "name": "Segment", "id": "segment", "position": [0, 2.75, 0], "components": [
        { "type": "Engine.BoxCollider", "fields": { "size": [0.05, 0.5, 0.05] } },
        { "type": "Engine.RigidBody", "fields": { "mass": 0.2 } },
        { "type": "Engine.ConfigurableJoint", "fields": { "connectedBody": "hook", "anchor": [0, 0.25, 0],
            "autoConfigureConnectedAnchor": false, "connectedAnchor": [0, 0, 0], "xMotion": "Locked",
            "yMotion": "Locked", "zMotion": "Locked", "angularXMotion": "Limited", "breakForce": 500,
            "enableCollision": true } } ] },
      { "name": "Weight", "position": [0, 2.4, 0], "components": [
        { "type": "Engine.BoxCollider", "fields": { "size": [0.2, 0.2, 0.2] } },
        { "type": "Engine.RigidBody", "fields": { "mass": 1 } },
        { "type": "Engine.FixedJoint", "fields": { "connectedBody": "segment", "anchor": [0, 0.1, 0] } } ] } ] })");
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    SceneObject* segment = SceneObject::Find("Segment", true);
    auto* joint = segment->GetComponent<ConfigurableJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), SceneObject::Find("Hook", true)->GetComponent<RigidBody>());
    EXPECT_EQ(joint->anchor(), Vector3(0, 0.25f, 0));
    EXPECT_FALSE(joint->autoConfigureConnectedAnchor());
    EXPECT_EQ(joint->xMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint->angularXMotion(), ConfigurableJointMotion::Limited);
    // The file does not mention this axis, so it must keep the component's default.
    EXPECT_EQ(joint->angularYMotion(), ConfigurableJointMotion::Free);
    // Far above the load: the joint carries 1.2 kg, about 12 N, so it will not break while the
    // scene runs.
    EXPECT_EQ(joint->breakForce(), 500.0f);
    EXPECT_TRUE(joint->enableCollision());
    auto* handle = SceneObject::Find("Weight", true)->GetComponent<FixedJoint>();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->connectedBody(), segment->GetComponent<RigidBody>());

    // The segment hangs from the hook with the weight on it.
    Steps(200);
    // A joint without its connected body would let the parts fall for 200 steps, far outside these
    // limits. The weight hangs below two joints and gets a slightly wider tolerance.
    EXPECT_NEAR(segment->transform().position().y, 2.75f, 0.02f);
    EXPECT_NEAR(SceneObject::Find("Weight", true)->transform().position().y, 2.4f, 0.03f);
}

// Nothing is built here; the errors come from reading alone. Four faults in three components must
// all be reported, so reading has to go on after the first.
TEST_F(PhysicsFiles, FlagsOutsideTheTableAndInheritedFieldsAreChecked) {
    auto plan = Read(R"({ "objects": [ { "name": "Crate", "components": [
        { "type": "Engine.RigidBody", "fields": { "constraints": 1 } },
        { "type": "Engine.SphereCollider", "fields": { "isTrigger": 1, "sharedMaterial": "Lava" } },
        { "type": "Engine.Collider" } ] } ] })");
    // Has to be an assertion, as the lines below index the list.
    ASSERT_EQ(plan->errors().size(), 4u);
    // This component is the last in the text but its error comes first: unusable types are
    // reported ahead of faults in field values.
    EXPECT_EQ(plan->errors()[0].message, "'Engine.Collider' cannot be added to an object (abstract, or it has no way to be made)");
    // A plain number is accepted in place of flag names, but its bits are checked, and bit 0
    // belongs to no constraint.
    EXPECT_EQ(plan->errors()[1].message, "1 has bits that are no flag of the enumeration");
    // The number 1 is not taken as true for a boolean field.
    EXPECT_EQ(plan->errors()[2].field, "isTrigger");
    EXPECT_EQ(plan->errors()[3].message, "no data asset has the id 'Lava'");
}

} // namespace PhysicsFieldTableTests
