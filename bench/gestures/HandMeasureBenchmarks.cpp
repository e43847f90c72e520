// The hand and user measures a gesture of the magic reads each frame, on the newest frame of a full
// 900-frame history whose rig stands turned and moved in the world: the most active hand (both hands'
// activities with their palms), both hands' extendedness and raised amount, the right palm and the
// gaze carried to the world, a point ahead of the head, and the right hand's mean velocity over the
// last 0.2 s (18 frames). A frame is appended before each evaluation, so every variable computes;
// only the evaluation is timed. allocs/op counts the allocations of the evaluations only.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "bench/user/RecordedUser.h"
#include "bench/support/AllocationCounter.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/variables/hands/HandExtendednessVariable.h"
#include "packages/gestures/variables/hands/HandPoseVariableExtensions.h"
#include "packages/gestures/variables/hands/HandRaisedAmountVariable.h"
#include "packages/gestures/variables/hands/MostActiveHandVariable.h"
#include "packages/gestures/variables/transforms/PoseVariableExtensions.h"
#include "packages/gestures/variables/transforms/TransformByPoseVariable.h"
#include "packages/gestures/variables/transforms/TransformDirectionVariable.h"
#include "packages/gestures/variables/user/User.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace HandMeasureBenchmarks {

namespace {

using namespace Verrin::Gestures;
using Verrin::Common::Hand;
using Verrin::Scene::User::UserInfo;
using Verrin::Scene::User::Testing::UserRig;


// In a play space moved and turned, the right hand sweeps up and down in front of the chest.
struct Recorded : Bench::RecordedUser {
    Recorded()
        : RecordedUser([](UserRig& rig, int frame) {
              rig.playSpace->transform().SetPosition({3, 0, -2});
              rig.playSpace->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
              rig.left->transform().SetLocalPosition({-0.3f, 1.0f, 0.3f});
              const float phase = 0.05f * static_cast<float>(frame + 1);
              rig.right->transform().SetLocalPosition({0.3f, 1.2f + 0.2f * (phase - static_cast<int>(phase)), 0.4f});
          }) {}
};

struct Measures {
    std::shared_ptr<MostActiveHandVariable> mostActive = std::make_shared<MostActiveHandVariable>();
    VariablePtr<float> activity = mostActive->Activity();
    VariablePtr<float> leftExtendedness = HandExtendednessVariableExtensions::Extendedness(Hand::Left);
    VariablePtr<float> rightExtendedness = HandExtendednessVariableExtensions::Extendedness(Hand::Right);
    VariablePtr<float> leftRaised = HandRaisedAmountVariableExtensions::RaisedAmount(Hand::Left);
    VariablePtr<float> rightRaised = HandRaisedAmountVariableExtensions::RaisedAmount(Hand::Right);
    VariablePtr<Verrin::Common::PoseData> palmInWorld = TransformByPoseVariableExtensions::TransformedBy(
        HandPoseVariableExtensions::Palm(Hand::Right), User::PlaySpace());
    VariablePtr<Verrin::Common::Direction> gazeInWorld =
        TransformDirectionVariableExtensions::ToWorldDirection(User::Gaze());
    VariablePtr<Verrin::Common::Position> ahead = PoseVariableExtensions::ExtendedForwardBy(User::Head(), 0.3f);
    VariablePtr<Engine::Vector3> rightVelocity = HandPoseVariableExtensions::AverageVelocity(Hand::Right, 0.2f);

    float Evaluate(const UserFrame& frame) const {
        float sum = mostActive->GetValue(frame) == Hand::Right ? 1.0f : 0.0f;
        sum += activity->GetValue(frame);
        sum += leftExtendedness->GetValue(frame) + rightExtendedness->GetValue(frame);
        sum += leftRaised->GetValue(frame) + rightRaised->GetValue(frame);
        sum += palmInWorld->GetValue(frame).Position.y;
        sum += gazeInWorld->GetValue(frame).x;
        sum += ahead->GetValue(frame).z;
        sum += rightVelocity->GetValue(frame).y;
        return sum;
    }
};

void BM_HandMeasuresOnANewFrame(benchmark::State& state) {
    Recorded recorded;
    const Measures measures;
    float sum = measures.Evaluate(recorded.history.GetFrame(0.0f));
    Bench::TimeOnNewFrames(state, recorded, [&] { sum += measures.Evaluate(recorded.history.GetFrame(0.0f)); });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_HandMeasuresOnANewFrame)->UseManualTime();

} // namespace

} // namespace HandMeasureBenchmarks
