// One physics step of a courtyard of 20 articulated props on immovable bases, four each of a button
// (a sprung prismatic cap), a knob (a damped revolute dial), a lever (a driven revolute bar within
// limits), a door (a revolute leaf within limits) and a bell (a spherical bob below a revolute yoke):
// at rest (left to fall asleep), and pushed, every prop's moving link given a force every step so
// that all stay awake and their drives and limits work. Reports time and heap allocations per step.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace ArticulatedPropBenchmarks {

using namespace Engine;

namespace {

constexpr int kProps = 20;

struct Prop {
    ArticulationBody* moving; // the link a hand would push
    Vector3 push; // the force it gets every step when pushed
};

SceneObject* Part(const char* name, Vector3 position, Vector3 size, Transform* parent) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

ArticulationBody* Base(Vector3 at) {
    auto* root = Part("Base", at, Vector3(0.3f, 0.3f, 0.1f), nullptr)->AddComponent<ArticulationBody>();
    root->SetImmovable(true);
    return root;
}

ArticulationDrive Drive(float lower, float upper, float stiffness, float damping, float target = 0.0f) {
    ArticulationDrive d;
    d.lowerLimit = lower;
    d.upperLimit = upper;
    d.stiffness = stiffness;
    d.damping = damping;
    d.target = target;
    return d;
}

Prop Button(Vector3 at) {
    ArticulationBody* base = Base(at);
    auto* cap = Part("Cap", at + Vector3(0, 0, 0.1f), Vector3(0.1f, 0.1f, 0.02f), &base->transform())
                    ->AddComponent<ArticulationBody>();
    cap->SetJointType(ArticulationJointType::Prismatic);
    cap->SetAnchorRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()));
    cap->SetLinearLockX(ArticulationDofLock::LimitedMotion);
    cap->SetMass(0.1f);
    cap->SetUseGravity(false);
    cap->SetXDrive(Drive(-0.04f, 0.0f, 200.0f, 5.0f));
    return {cap, Vector3(0, 0, -20.0f)};
}

Prop Knob(Vector3 at) {
    ArticulationBody* base = Base(at);
    auto* dial = Part("Dial", at + Vector3(0, 0, 0.1f), Vector3(0.08f, 0.08f, 0.05f), &base->transform())
                     ->AddComponent<ArticulationBody>();
    dial->SetJointType(ArticulationJointType::Revolute);
    dial->SetAnchorRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()));
    dial->SetTwistLock(ArticulationDofLock::LimitedMotion);
    dial->SetMass(0.2f);
    dial->SetXDrive(Drive(-135.0f, 135.0f, 0.0f, 0.5f));
    return {dial, Vector3(0, 3.0f, 0)};
}

Prop Lever(Vector3 at) {
    ArticulationBody* base = Base(at);
    auto* bar = Part("Bar", at + Vector3(0, 0.3f, 0.1f), Vector3(0.05f, 0.6f, 0.05f), &base->transform())
                    ->AddComponent<ArticulationBody>();
    bar->SetJointType(ArticulationJointType::Revolute);
    bar->SetAnchorPosition(Vector3(0, -0.3f, 0));
    bar->SetTwistLock(ArticulationDofLock::LimitedMotion);
    bar->SetXDrive(Drive(-45.0f, 45.0f, 50.0f, 5.0f));
    return {bar, Vector3(0, 0, 15.0f)};
}

Prop Door(Vector3 at) {
    ArticulationBody* base = Base(at);
    auto* leaf = Part("Leaf", at + Vector3(0.5f, 0, 0.1f), Vector3(1.0f, 2.0f, 0.05f), &base->transform())
                     ->AddComponent<ArticulationBody>();
    leaf->SetJointType(ArticulationJointType::Revolute);
    leaf->SetAnchorPosition(Vector3(-0.5f, 0, 0));
    leaf->SetAnchorRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::up()));
    leaf->SetTwistLock(ArticulationDofLock::LimitedMotion);
    leaf->SetMass(20.0f);
    leaf->SetXDrive(Drive(0.0f, 100.0f, 0.0f, 20.0f));
    return {leaf, Vector3(0, 0, 60.0f)};
}

Prop Bell(Vector3 at) {
    ArticulationBody* base = Base(at);
    auto* yoke = Part("Yoke", at + Vector3(0, -0.2f, 0.1f), Vector3(0.3f, 0.1f, 0.1f), &base->transform())
                     ->AddComponent<ArticulationBody>();
    yoke->SetJointType(ArticulationJointType::Revolute);
    yoke->SetAnchorPosition(Vector3(0, 0.1f, 0));
    yoke->SetMass(2.0f);
    yoke->SetXDrive(Drive(0.0f, 0.0f, 0.0f, 0.2f));
    SceneObject* bobObject = SceneObject::Create("Bob", &yoke->transform());
    bobObject->transform().SetPosition(at + Vector3(0, -0.6f, 0.1f));
    bobObject->AddComponent<SphereCollider>()->SetRadius(0.1f);
    auto* bob = bobObject->AddComponent<ArticulationBody>();
    bob->SetJointType(ArticulationJointType::Spherical);
    bob->SetAnchorPosition(Vector3(0, 0.35f, 0));
    bob->SetMass(0.5f);
    return {bob, Vector3(8.0f, 0, 4.0f)};
}

void BM_StepArticulatedCourtyard(benchmark::State& state) {
    const bool pushed = state.range(0) != 0;
    Application::Reset();
    Physics::Reset();
    Physics::SetAutoSimulation(false);
    Prop (*const kinds[])(Vector3) = {Button, Knob, Lever, Door, Bell};
    std::vector<Prop> props;
    for (int i = 0; i < kProps; ++i)
        props.push_back(kinds[i % 5](Vector3(static_cast<float>(i % 5) * 3.0f, 2.5f, static_cast<float>(i / 5) * 3.0f)));
    const float dt = Time::fixedDeltaTime();
    auto step = [&] {
        if (pushed)
            for (const Prop& p : props) p.moving->AddForce(p.push);
        Physics::Simulate(dt);
    };
    // Settle (at rest: until asleep) and warm the world's buffers.
    for (int i = 0; i < 300; ++i) step();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) step();
    }
    int sleeping = 0;
    for (const Prop& p : props) sleeping += p.moving->IsSleeping() ? 1 : 0;
    state.counters["props"] = kProps;
    state.counters["sleeping"] = sleeping;
    Application::Reset();
    Physics::Reset();
}
BENCHMARK(BM_StepArticulatedCourtyard)->ArgName("pushed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace ArticulatedPropBenchmarks
