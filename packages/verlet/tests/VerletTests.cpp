// Verlet chains stepped by the frame loop: their recorded positions on scripted physics steps, the
// rest distance, the scale that stops a chain, the pushes, the bone chain, the main-thread rope, the
// scene-file tables, and a chain disabled while its step's jobs still run.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/NativeContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/testing/EngineFixture.h"
#include "packages/verlet/FieldTables.h"
#include "packages/verlet/VerletBehaviors.h"
#include "packages/verlet/VerletJobs.h"
#include "packages/verlet/VerletRope.h"
#include "packages/verlet/VerletSimulation.h"
#include "packages/verlet/VerletSimulationExtensions.h"

namespace VerletTests {

using namespace Engine;
using Verrin::Verlet::ArmatureVerletBehavior;
using Verrin::Verlet::ConstraintsJob;
using Verrin::Verlet::SimpleRopeBehavior;
using Verrin::Verlet::VerletRope;
using Verrin::Verlet::VerletSimulation;
using Verrin::Verlet::VerletSimulationExtensions;

namespace {

// Used both as the fixed step and as the frame length, so one frame is meant to run one physics
// step.
constexpr float kStep = 0.02f;

// Compares per axis, so a failure names the component that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class VerletTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Time::SetFixedDeltaTime(kStep);
        // A round gravity keeps the expected numbers simple: -10 × 0.02² is -0.004 per step.
        Physics::SetGravity({0.0f, -10.0f, 0.0f});
    }
    void TearDown() override {
        // Undone here so that a test that switches the jobs to inline does not affect the next
        // one.
        JobSystem::SetInlineForTests(false);
        EngineFixture::TearDown();
    }

    // A rope of `count` particles `spacing` apart hanging from `position`.
    VerletSimulation* Rope(int count, float spacing, Vector3 position = {0.0f, 2.0f, 0.0f}, int iterations = 100) {
        SceneObject* object = SceneObject::Create("Rope");
        object->transform().SetPosition(position);
        // Adding the component to an inactive object delays OnEnable until the behaviour and
        // iterations are set; otherwise the chain would start with the default ten particles.
        object->SetActive(false);
        auto* simulation = object->AddComponent<VerletSimulation>();
        auto behavior = std::make_shared<SimpleRopeBehavior>();
        behavior->_particleCount = count;
        behavior->_initialDistance = spacing;
        simulation->SetBehavior(behavior);
        simulation->SetIterations(iterations);
        object->SetActive(true);
        return simulation;
    }
    // Returns a copy, so the values stay as they were while the simulation moves on.
    static std::vector<Vector3> Positions(const VerletSimulation& simulation) {
        std::vector<Vector3> out;
        for (const Vector3& p : simulation.Particles()) out.push_back(p);
        return out;
    }
};

// Also with the jobs on the workers: run again under ThreadSanitizer.
class VerletThreadedTest : public VerletTest {};

// Disables a chain from its own physics-step callback, after the chain has scheduled that step's jobs.
class Disabler final : public SceneComponent {
public:
    // Has to stay behind the chain in the order, or the chain would be disabled before it
    // schedules and there would be no running job to wait for.
    static constexpr int ExecutionOrder = 100;
    Handle<VerletSimulation> target;
    int atStep = 0;
    int steps = 0;
    void FixedUpdate() override {
        // Counting starts at 1, so the default `atStep` of 0 never disables anything.
        if (++steps != atStep) return;
        if (VerletSimulation* simulation = target.Get()) simulation->SetEnabled(false);
    }
};

} // namespace

TEST_F(VerletTest, ARopeStartsAtRestWithItsRestDistanceOverTheParticleCount) {
    VerletSimulation* rope = Rope(10, 0.1f);
    // Nine gaps of 0.1 make 0.9, and 0.9 / 10 is 0.09.
    EXPECT_NEAR(rope->particleDistance(), 0.09f, 1e-6f) << "0.9 of the spacing: divided by the count, not the segments";
    const std::vector<Vector3> at = Positions(*rope);
    ASSERT_EQ(at.size(), 10u);
    for (int i = 0; i < 10; ++i) ExpectNear(at[static_cast<std::size_t>(i)], {0.0f, 2.0f - 0.1f * static_cast<float>(i), 0.0f}, 1e-6f, "initial");
}

// With no relaxation passes every particle falls freely: v' = v × (1 - damping) + g × step², from rest.
TEST_F(VerletTest, WithoutPassesTheChainFallsUnderGravityAndDampingOnScriptedSteps) {
    // Zero iterations make ConstraintsJob return before it pins the root, so the first particle
    // falls like the others.
    VerletSimulation* rope = Rope(4, 0.25f, {1.0f, 3.0f, -2.0f}, 0);
    rope->SetDamping(0.5f);
    const std::vector<Vector3> start = Positions(*rope);
    float velocity = 0.0f, fallen = 0.0f;
    for (int step = 1; step <= 5; ++step) {
        Frames(1, kStep);
        // The same recurrence as SimulateJob: the velocity goes -0.004, -0.006, -0.007, and the
        // total fall -0.004, -0.010, -0.017.
        velocity = velocity * 0.5f + -10.0f * kStep * kStep;
        fallen += velocity;
        const std::vector<Vector3> at = Positions(*rope);
        for (std::size_t i = 0; i < at.size(); ++i)
            ExpectNear(at[i], start[i] + Vector3(0.0f, fallen, 0.0f), 1e-5f, "step " + std::to_string(step));
    }
}

// A hanging chain keeps its root, leaves it along the root's up axis and holds its rest length.
TEST_F(VerletTest, TheConstraintsPinTheRootAndLeaveItAlongItsUpAxis) {
    const Quaternion tilted = Quaternion::Euler(0.0f, 0.0f, 90.0f); // up is world -X
    NativeArray<Vector3> positions(6, Allocator::Temp);
    // The start is neither at the root nor at the rest distance (0.3 against 0.2), so the job has
    // to pin the chain and shorten it.
    for (int i = 0; i < 6; ++i) positions[i] = Vector3(0.3f * static_cast<float>(i), -0.1f, 0.2f);
    // Stiffness 0 leaves the bending corrections at zero, so the second and third particles stay
    // exactly where each pass places them.
    ConstraintsJob job{positions, 0.2f, 0.0f, {1.0f, 1.0f, 1.0f}, tilted, 50};
    job.Execute();
    const Vector3 up = tilted * Vector3::up();
    const Vector3 root(1.0f, 1.0f, 1.0f);
    ExpectNear(positions[1], root + up * 0.2f, 1e-5f, "first segment");
    ExpectNear(positions[2], root + up * 0.4f, 1e-5f, "second segment");
    // Starts at 2 because the first segments are placed outright; the remaining ones only converge
    // over the 50 passes, hence the wider tolerance.
    for (int i = 2; i < 5; ++i) EXPECT_NEAR(Vector3::Distance(positions[i], positions[i + 1]), 0.2f, 1e-3f) << i;
    positions.Dispose();

    NativeArray<Vector3> untouched(3, Allocator::Temp);
    untouched[0] = {5.0f, 5.0f, 5.0f};
    // Stiffness and root would move the particles if even one pass ran.
    ConstraintsJob idle{untouched, 0.2f, 1.0f, root, Quaternion::identity(), 0};
    idle.Execute();
    EXPECT_EQ(untouched[0], Vector3(5.0f, 5.0f, 5.0f)) << "no passes: nothing moves";
    untouched.Dispose();
}

TEST_F(VerletTest, ARootScaledToZeroSchedulesNothingAndKeepsTheParticles) {
    VerletSimulation* rope = Rope(5, 0.1f);
    // Lets the chain gain some velocity first, so that standing still afterwards is due to the
    // scale and not to a chain at rest.
    Frames(2, kStep);
    const std::vector<Vector3> before = Positions(*rope);
    // Only X is zero, since the rest distance is scaled by X alone.
    rope->transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    Frames(3, kStep);
    EXPECT_TRUE(rope->jobHandle().IsCompleted());
    // Exact equality: FixedUpdate returns before integrating, so not even gravity acts.
    EXPECT_EQ(Positions(*rope), before);
    // The chain picks up again without being enabled anew. Five particles 0.1 apart give 0.4 / 5 =
    // 0.08, and scale 2 makes that 0.16.
    rope->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    // Several steps are needed for the chain to settle at the longer distance.
    Frames(40, kStep);
    EXPECT_NEAR(Vector3::Distance(rope->Particles()[3], rope->Particles()[4]), 2.0f * 0.08f, 2e-3f)
        << "the rest distance follows the X scale";
}

TEST_F(VerletTest, PushesMoveParticlesByTheFrameTime) {
    VerletSimulation* rope = Rope(3, 0.5f, {0.0f, 0.0f, 0.0f});
    // A frame has to pass before deltaTime is read, as the pushes are scaled by it.
    Frames(1, kStep);
    const float dt = Time::deltaTime();
    LogCapture log;
    struct Case {
        int index;
        bool moves;
    };
    // The two indices just outside a three-particle chain, then its last valid one.
    for (const Case c : {Case{-1, false}, Case{3, false}, Case{2, true}}) {
        const std::vector<Vector3> before = Positions(*rope);
        VerletSimulationExtensions::AddForceAtBoneIndex(*rope, c.index, {1.0f, 0.0f, 0.0f});
        std::vector<Vector3> expected = before;
        // A force of 1 along X moves the particle by exactly the frame time.
        if (c.moves) expected[static_cast<std::size_t>(c.index)] += Vector3(dt, 0.0f, 0.0f);
        EXPECT_EQ(Positions(*rope), expected) << c.index;
        EXPECT_EQ(log.Contains(LogType::Error, "Index is outside of the particle array length."), !c.moves) << c.index;
        // Without clearing, an error from an earlier case would still be found in the next.
        log.Clear();
    }

    // The cone: a particle at its origin takes the whole push, one behind the origin none, one half-way
    // along the axis half of it.
    rope->Particles()[0] = {0.0f, 0.0f, 0.0f};
    // Directly behind the origin the angle is 180 degrees, far beyond the limit of 35, so the
    // angle weight is 0 although the distance weight is not.
    rope->Particles()[1] = {0.0f, 0.0f, -0.5f};
    // On the axis the angle weight is 1, and 1 of 2 units out the distance weight is 0.5; the
    // smaller one counts.
    rope->Particles()[2] = {0.0f, 0.0f, 1.0f};
    VerletSimulationExtensions::AddForceInCone(*rope, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, 2.0f, 35.0f);
    ExpectNear(rope->Particles()[0], {0.0f, 0.0f, 2.0f * dt}, 1e-6f, "at the origin");
    ExpectNear(rope->Particles()[1], {0.0f, 0.0f, -0.5f}, 1e-6f, "behind");
    ExpectNear(rope->Particles()[2], {0.0f, 0.0f, 1.0f + 2.0f * 0.5f * dt}, 1e-6f, "half-way out");
}

TEST_F(VerletTest, ABoneChainFollowsItsParticlesAndPointsAlongThem) {
    SceneObject* rootObject = SceneObject::Create("Chain");
    rootObject->transform().SetPosition({0.0f, 2.0f, 0.0f});
    // Kept inactive until the bones are assigned, because Initialize reads them when the component
    // is enabled.
    rootObject->SetActive(false);
    auto* simulation = rootObject->AddComponent<VerletSimulation>();
    auto armature = std::make_shared<ArmatureVerletBehavior>();
    Transform* parent = &rootObject->transform();
    for (int i = 0; i < 4; ++i) {
        SceneObject* bone = SceneObject::Create("Bone " + std::to_string(i), parent);
        // World positions, so the bones sit at heights 2.0, 1.8, 1.6 and 1.4 although each one is
        // a child of the one before.
        bone->transform().SetPosition({0.0f, 2.0f - 0.2f * static_cast<float>(i), 0.0f});
        armature->_bones.emplace_back(&bone->transform());
        parent = &bone->transform();
    }
    simulation->SetBehavior(armature);
    rootObject->SetActive(true);
    // Four bones have three next bones, so the last has no direction.
    ASSERT_EQ(armature->boneDirections().size(), 3u);
    // The bones are unrotated at this point, so bone space and world space agree.
    ExpectNear(armature->boneDirections()[0], Vector3::down(), 1e-6f, "down to the next bone");

    Frames(60, kStep);
    for (int i = 0; i < 4; ++i)
        ExpectNear(armature->_bones[static_cast<std::size_t>(i)]->position(), simulation->Particles()[i], 1e-5f, "bone on particle");
    // Bones 0..2 are pinned straight up from the root by the bending pass; bone 2 points at bone 3.
    const Vector3 toNext = (simulation->Particles()[3] - simulation->Particles()[2]).normalized();
    // The noted direction is down in the bone's own space, so turning it by the bone's rotation
    // must give the direction to the next particle.
    ExpectNear(armature->_bones[2]->rotation() * Vector3::down(), toNext, 1e-4f, "bone 2 turned toward bone 3");
}

// The after-physics completion would come too late for a chain disabled by a later script of the same
// step: the arrays go only once that step's jobs are done, with nothing logged.
TEST_F(VerletThreadedTest, DisablingWhileTheStepsJobsRunWaitsForThemBeforeFreeing) {
    // Covers both ways a job can still be pending when the chain is disabled.
    for (const bool inlineJobs : {true, false}) {
        SCOPED_TRACE(inlineJobs ? "jobs run when completed" : "jobs on the workers");
        JobSystem::SetInlineForTests(inlineJobs);
        // Taken before the rope exists, so the later counts show only what this chain allocates
        // and frees.
        const int64_t live = NativeContainers::LiveCount(Allocator::Persistent);
        VerletSimulation* rope = Rope(200, 0.05f);
        // The two arrays are the current and the previous positions.
        EXPECT_EQ(NativeContainers::LiveCount(Allocator::Persistent), live + 2);
        auto* disabler = SceneObject::Create("Disabler")->AddComponent<Disabler>();
        disabler->target = Handle<VerletSimulation>(rope);
        // Two ordinary steps come first, the third is interrupted, and the remaining frames run
        // with the chain disabled.
        disabler->atStep = 3;
        LogCapture log;
        Frames(5, kStep);
        EXPECT_FALSE(rope->enabled());
        EXPECT_EQ(rope->Particles().Count(), 0);
        // Back to the starting count means both arrays were freed by disabling alone, without
        // destroying the object.
        EXPECT_EQ(NativeContainers::LiveCount(Allocator::Persistent), live);
        // Freeing the arrays under a running job is expected to show up here as a logged error or
        // exception.
        EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception), 0u);

        // Enabled again it starts over from its initial shape.
        rope->SetEnabled(true);
        EXPECT_EQ(rope->Particles().Count(), 200);
        // The last particle starts at 2 - 0.05 × 199 = -7.95, however far the earlier steps had
        // moved it.
        ExpectNear(rope->Particles()[199], {0.0f, 2.0f - 0.05f * 199.0f, 0.0f}, 1e-5f, "initial shape");
        // Destroying the enabled chain must free its arrays as well, and clears the scene for the
        // second round.
        Object::DestroyImmediate(&rope->sceneObject());
        Object::DestroyImmediate(&disabler->sceneObject());
        EXPECT_EQ(NativeContainers::LiveCount(Allocator::Persistent), live);
    }
}

TEST_F(VerletTest, TheMainThreadRopeLaysUpwardAndHangsFromItsRoot) {
    SceneObject* object = SceneObject::Create("Rope");
    object->transform().SetPosition({0.0f, 1.0f, 0.0f});
    // Inactive while the fields are set, since OnEnable reads the count and distance to lay the
    // particles.
    object->SetActive(false);
    auto* rope = object->AddComponent<VerletRope>();
    rope->_particleCount = 8;
    rope->_particleDistance = 0.1f;
    rope->_iterations = 20;
    rope->_windStrength = 0.0f;
    object->SetActive(true);
    ASSERT_EQ(rope->particles().size(), 8u);
    // Seven gaps of 0.1 above the root at height 1.
    ExpectNear(rope->particles()[7].Position, {0.0f, 1.7f, 0.0f}, 1e-6f, "laid upward");

    // Turned after enabling: FixedUpdate reads the pose on each step, so the rope must follow
    // without being laid again.
    object->transform().SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f)); // up is world +Z
    Frames(30, kStep);
    ExpectNear(rope->particles()[0].Position, {0.0f, 1.0f, 0.0f}, 1e-5f, "root");
    ExpectNear(rope->particles()[1].Position, {0.0f, 1.0f, 0.1f}, 1e-5f, "along up");
    // The triple that starts at particle 1 bends particle 2 after it was placed, so the tolerance
    // is wider than for particle 1.
    ExpectNear(rope->particles()[2].Position, {0.0f, 1.0f, 0.2f}, 1e-3f, "near up: the next triple bends it");
    // The free end began at 1.7, so ending below the root shows that it swung down.
    EXPECT_LT(rope->particles()[7].Position.y, 1.0f) << "the free end sags under gravity";
}

TEST_F(VerletTest, SceneFilesChooseTheBehaviourKind) {
    // The tables must be registered before the scene text is read, as the type names in it are
    // looked up there.
    Verrin::Verlet::RegisterVerletFieldTables();
    const std::string text = R"({ "scene": "Ropes", "objects": [
        { "name": "Plain", "position": [0, 3, 0], "components": [ { "type": "Verrin.Verlet.VerletSimulation",
            "fields": { "_iterations": 10, "_damping": 0.2,
                        "_behavior": { "type": "Verrin.Verlet.SimpleRopeBehavior", "_particleCount": 5, "_initialDistance": 0.2 } } } ] },
        { "name": "Stem", "position": [2, 0, 0], "components": [ { "type": "Verrin.Verlet.VerletSimulation",
            "fields": { "_bendingStiffness": 0.5,
                        "_behavior": { "type": "Verrin.Verlet.ArmatureVerletBehavior", "_bones": ["b0", "b1"] } } } ],
          "children": [ { "name": "B0", "id": "b0", "children": [ { "name": "B1", "id": "b1", "position": [0, 0.3, 0] } ] } ] },
        { "name": "Wind", "components": [ { "type": "Verrin.Verlet.VerletRope", "fields": { "_particleCount": 3, "_windStrength": 2 } } ] } ] })";
    auto plan = SceneReader::ReadScene(text, "ropes.json", {});
    // Lists each reading error by itself before the fatal check below ends the test.
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    ASSERT_TRUE(plan->ok());
    Scene& scene = SceneManager::CreateScene("Ropes");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    VerletSimulation* plain = SceneObject::Find("Plain")->GetComponent<VerletSimulation>();
    // The particles exist straight after Build, without a frame having run, so the components were
    // enabled with their fields already set.
    EXPECT_EQ(plain->Particles().Count(), 5);
    // Four gaps of 0.2 make 0.8, and 0.8 / 5 is 0.16.
    EXPECT_NEAR(plain->particleDistance(), 0.16f, 1e-6f);
    VerletSimulation* stem = SceneObject::Find("Stem")->GetComponent<VerletSimulation>();
    ASSERT_NE(dynamic_cast<ArmatureVerletBehavior*>(stem->behavior()), nullptr);
    // One particle per bone: the two ids resolved to objects that appear later in the text than
    // the component naming them.
    EXPECT_EQ(stem->Particles().Count(), 2);
    // The stem stands at X 2 and the second bone is 0.3 above the first, so the particle holds a
    // world position, not a local one.
    ExpectNear(stem->Particles()[1], {2.0f, 0.3f, 0.0f}, 1e-6f, "the second bone");
    EXPECT_EQ(SceneObject::Find("Wind")->GetComponent<VerletRope>()->particles().size(), 3u);
}

} // namespace VerletTests
