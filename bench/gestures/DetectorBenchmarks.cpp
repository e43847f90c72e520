// The circular-motion estimate and the ready-made detectors over a full 900-frame history at 90
// frames per second, the right hand circling in front of the chest and the head nodding, poses and
// velocities from a raw pose action as on a headset. Each iteration evaluates on a frame whose
// timestamp differs from the one before (the newest and the one before it, in turn), so every call
// computes as it does on each new frame of play. Reports time and allocations per call.
//
// The circle's frames per turn set how far back the estimate reads: 40 per turn finds each turn 13
// frames on (27 frames read), 133 per turn after 41 (83, the most it reads); a hand moving straight
// on finds none (42). The head test walks the last 2 s (181 frames).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/detectors/DidMoveHandStraightFromChest.h"
#include "packages/gestures/detectors/DidRaiseHandUp.h"
#include "packages/gestures/detectors/IsNoddingHead.h"
#include "packages/gestures/variables/transforms/PoseCircularMotionVariable.h"
#include "packages/gestures/variables/user/User.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserInfoInstaller.h"
#include "packages/scene/user/testing/UserRig.h"

namespace DetectorBenchmarks {

namespace {

using namespace Verrin::Gestures;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Hand;

constexpr float Dt = 1.0f / 90.0f;
constexpr float Pi = 3.14159265f;

struct Recorded {
    std::shared_ptr<InputTest::TestPose> pose = std::make_shared<InputTest::TestPose>();
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    std::shared_ptr<RuntimeUserHistory> history = std::make_shared<RuntimeUserHistory>();

    // framesPerTurn 0: the hand moves straight on.
    explicit Recorded(float framesPerTurn) {
        Engine::Application::Reset();
        container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Input::IInputAction_Pose>().WithId("default/RawPose").FromInstance(pose);
        container->Install<Verrin::Scene::User::UserInfoInstaller>();
        user = container->Resolve<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        history->SetUserInfo(user);
        const Vector3 centre(0.1f, 1.3f, 0.4f);
        const float radius = 0.2f;
        for (int i = 0; i < RuntimeUserHistory::DefaultMaxFrameCount; ++i) {
            Engine::FrameLoop::Step(Dt);
            if (framesPerTurn > 0.0f) {
                const float theta = 2.0f * Pi * static_cast<float>(i) / framesPerTurn;
                const float omega = 2.0f * Pi / (framesPerTurn * Dt);
                rig.right->transform().SetLocalPosition(centre + radius * Vector3(std::cos(theta), std::sin(theta), 0));
                pose->Report(Verrin::Input::InputSource::RightHand,
                             radius * omega * Vector3(-std::sin(theta), std::cos(theta), 0));
            } else {
                rig.right->transform().SetLocalPosition(centre + Vector3(0.001f * static_cast<float>(i), 0, 0));
                pose->Report(Verrin::Input::InputSource::RightHand, {0.09f, 0, 0});
            }
            // A nod of 10 degrees each way, a swing every 0.2 s.
            const float pitch = 10.0f * std::sin(2.0f * Pi * static_cast<float>(i) / 36.0f);
            rig.head->transform().SetLocalRotation(Quaternion::Euler(pitch, 0, 0));
            history->Tick();
        }
    }
    ~Recorded() { Engine::Application::Reset(); }

    // The newest frame and the one before it, in turn.
    const UserFrame& Frame(int iteration) const {
        const UserFrame& newest = history->GetFrame(0.0f);
        return (iteration & 1) != 0 ? history->GetFrameAt(newest.Index - 1) : newest;
    }
};

void BM_CircularMotion(benchmark::State& state) {
    const Recorded recorded(static_cast<float>(state.range(0)));
    auto circle = PoseCircularMotionVariableExtensions::CircularMotion(User::RightHand());
    float sum = circle->GetValue(recorded.Frame(1)).Direction.magnitude();
    int iteration = 0;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) sum += circle->GetValue(recorded.Frame(iteration++)).Direction.magnitude();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_CircularMotion)->Arg(40)->Arg(133)->Arg(0);

// A detector judged each frame, and every value of its tree read as well (the published values are
// cached, so the judgement shares their computation), so that the figure is the whole tree's and not
// only the first comparison's that decides on this motion.
float ReadAll(DidMoveHandStraightFromChest& detector, const UserFrame& frame) {
    return detector.HandExtendedness()->GetValue(frame) + detector.MinDistanceFromChest()->GetValue(frame) +
           detector.HandPathStraightnessRelativeToChest()->GetValue(frame) +
           detector.HandVelocity()->GetValue(frame).x;
}
float ReadAll(DidRaiseHandUp& detector, const UserFrame& frame) {
    return detector.HandRaisedAmountMin()->GetValue(frame) + detector.HandRaisedAmountMax()->GetValue(frame) +
           detector.MinVelocity()->GetValue(frame) + detector.HandPalmUpSimilarity()->GetValue(frame);
}

template <class Detector>
void BM_Detector(benchmark::State& state) {
    const Recorded recorded(40.0f);
    Detector detector(Hand::Right);
    // The first evaluation builds the tree.
    float sum = detector.Evaluate(recorded.Frame(1)) ? 1.0f : 0.0f;
    int iteration = 0;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            const UserFrame& frame = recorded.Frame(iteration++);
            sum += detector.Evaluate(frame) ? 1.0f : 0.0f;
            sum += ReadAll(detector, frame);
        }
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Detector<DidMoveHandStraightFromChest>);
BENCHMARK(BM_Detector<DidRaiseHandUp>);

void BM_NoddingHead(benchmark::State& state) {
    const Recorded recorded(40.0f);
    IsNoddingHead nodding;
    nodding.SetUserHistory(recorded.history);
    int detected = nodding.GetState() ? 1 : 0;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) detected += nodding.GetState() ? 1 : 0;
    }
    benchmark::DoNotOptimize(detected);
}
BENCHMARK(BM_NoddingHead);

} // namespace

} // namespace DetectorBenchmarks
