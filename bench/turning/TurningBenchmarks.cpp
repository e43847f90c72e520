// The play space's turning, one tick a frame, the user root turned about the head: smooth turning with
// the stick held right; a snap step that takes 0.5 s, kept going by a new step each frame. Reports time
// and allocations per tick.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "packages/input/actions/Base_InputAction_Boolean.h"
#include "packages/input/actions/Base_InputAction_Vector2.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/locomotion/LocomotionInputActions.h"
#include "packages/locomotion/LocomotionSaveData.h"
#include "packages/locomotion/PlaySpaceRotation.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace {

namespace Ids = Verrin::Input::InputActionIds;
using Verrin::Input::InputSource;
using Verrin::Locomotion::PlaySpaceRotation;

class IdleButton final : public Verrin::Input::Base_InputAction_Boolean {
public:
    bool GetState(InputSource) const override { return false; }
    bool GetDown(InputSource) const override { return false; }
    bool GetUp(InputSource) const override { return false; }
    InputSource LastSource() const override { return InputSource::RightHand; }
};

class HeldStick final : public Verrin::Input::Base_InputAction_Vector2 {
public:
    Engine::Vector2 GetState(InputSource) const override { return {0.8f, 0.1f}; }
    InputSource LastSource() const override { return InputSource::RightHand; }
};

// A loaded user standing in a play space, and the turning service made by a container with the
// locomotion record and the three turning actions.
class TurningScene {
public:
    TurningScene(bool smooth, float snapDuration) {
        Engine::Application::Reset();
        const auto rig = Verrin::Scene::User::Testing::UserRig::Make(*_user);
        rig.head->transform().SetLocalPosition({0.5f, 1.6f, 0.2f});
        rig.Load(*_user);
        _container = Engine::DI::DiContainer::Create();
        _container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(_user);
        _container->Bind<Verrin::Locomotion::LocomotionSaveData>().AsSingle();
        _container->Bind<Verrin::Input::IInputAction_Boolean>().WithId(Ids::SnapRotationLeft).FromInstance(_left);
        _container->Bind<Verrin::Input::IInputAction_Boolean>().WithId(Ids::SnapRotationRight).FromInstance(_right);
        _container->Bind<Verrin::Input::IInputAction_Vector2>().WithId(Ids::SmoothRotation).FromInstance(_stick);
        Verrin::Locomotion::BindLocomotionInputActions(*_container);
        _container->Resolve<Verrin::Locomotion::LocomotionSaveData>()->SetSmoothRotation(smooth);
        PlaySpaceRotation::Settings settings;
        settings._rotateDuration = snapDuration;
        rotation = _container->Instantiate<PlaySpaceRotation>(settings);
        Engine::FrameLoop::Step(1.0f / 90.0f); // the frame's unscaled delta every tick reads
    }
    ~TurningScene() {
        rotation.reset();
        _container.reset();
        Engine::Application::Reset();
    }

    std::shared_ptr<PlaySpaceRotation> rotation;

private:
    std::shared_ptr<Verrin::Scene::User::UserInfo> _user = std::make_shared<Verrin::Scene::User::UserInfo>();
    std::shared_ptr<IdleButton> _left = std::make_shared<IdleButton>();
    std::shared_ptr<IdleButton> _right = std::make_shared<IdleButton>();
    std::shared_ptr<HeldStick> _stick = std::make_shared<HeldStick>();
    std::shared_ptr<Engine::DI::DiContainer> _container;
};

void BM_SmoothTurningTick(benchmark::State& state) {
    TurningScene scene(true, 0.0f);
    scene.rotation->Tick();
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        scene.rotation->Tick();
        benchmark::ClobberMemory();
    }
    state.counters["rotating"] = scene.rotation->IsRotating() ? 1 : 0;
}
BENCHMARK(BM_SmoothTurningTick);

void BM_SnapTurningTick(benchmark::State& state) {
    TurningScene scene(false, 0.5f);
    scene.rotation->RotateRight();
    scene.rotation->Tick();
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        scene.rotation->Rotate(0.4f); // less than one tick's step: the target stays ahead
        scene.rotation->Tick();
        benchmark::ClobberMemory();
    }
    state.counters["rotating"] = scene.rotation->IsRotating() ? 1 : 0;
}
BENCHMARK(BM_SnapTurningTick);

} // namespace
