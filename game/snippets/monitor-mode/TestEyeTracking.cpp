/*
 * Keeps one shared flag outside the instances and lets each instance follow it by polling. The
 * load-time hook registers the console command, the command flips the flag, and Update compares it
 * with the instance's last seen value to switch the markers, then casts the gaze ray and places
 * them. Eye tracking runs from OnEnable to OnDisable whatever the flag says, so toggling changes
 * the display alone.
 */
#include "game/snippets/monitor-mode/TestEyeTracking.h"

#include <string>
#include <vector>

#include "engine/console/DevelopmentCommands.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/queries/GetEntities.h"
#include "packages/scene/user/UserHeadExtensions.h"

namespace Snippets {

namespace {
struct TestEyeTrackingStaticState {
    bool debugEyeTracking = false;
};

TestEyeTrackingStaticState& TestEyeTrackingStatics() {
    return Engine::EngineState::Get<TestEyeTrackingStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

bool TestEyeTracking::DebugEyeTracking() noexcept { return TestEyeTrackingStatics().debugEyeTracking; }

void TestEyeTracking::ToggleDebugEyeTracking() noexcept {
    TestEyeTrackingStatics().debugEyeTracking = !TestEyeTrackingStatics().debugEyeTracking;
}

using Engine::Vector3;

namespace {
void RegisterTestEyeTrackingCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<TestEyeTracking>(&TestEyeTracking::CopyFields), true);
    (void)registered;
}
} // namespace

TestEyeTracking::TestEyeTracking() { RegisterTestEyeTrackingCopy(); }

// The last seen flag is not copied: a copy starts from false and catches up in its first Update.
void TestEyeTracking::CopyFields(const TestEyeTracking& from, TestEyeTracking& to) {
    to._leftTarget = from._leftTarget;
    to._rightTarget = from._rightTarget;
}

void TestEyeTracking::OnAfterClone(const Engine::ComponentRemap& remap) {
    _leftTarget = remap.Map(_leftTarget.Get());
    _rightTarget = remap.Map(_rightTarget.Get());
}

void TestEyeTracking::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_eyeTrackingInput);
    in(_userInfo);
}

int32_t TestEyeTracking::GazeLayerMask() noexcept {
    // The three added bits make 1 + 8192 + 262144 = 270337; the OR leaves bits the query mask
    // already holds unchanged.
    return Verrin::Entities::Query::GetEntities::EntityLayerMaskWithoutUser() | (1 << 0) | (1 << 13) | (1 << 18);
}

bool TestEyeTracking::RegisterConsoleCommands() {
    return Engine::DevelopmentCommands::Register(ToggleCommand, "Shows or hides where the eyes look",
                                                 [](const std::vector<std::string>&) { ToggleDebugEyeTracking(); });
}

void TestEyeTracking::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::SubsystemRegistration, "TestEyeTracking.RegisterConsoleCommands",
                                        [] { RegisterConsoleCommands(); });
}

void TestEyeTracking::OnEnable() {
    if (_eyeTrackingInput && _eyeTrackingInput->StartEyeTracking()) return;
    Engine::Log::Error("Couldn't start eye tracking!", this);
    // Disabling from inside OnEnable runs OnDisable too, so StopEyeTracking is called even after a
    // start that failed.
    SetEnabled(false);
}

void TestEyeTracking::OnDisable() {
    if (_eyeTrackingInput) _eyeTrackingInput->StopEyeTracking();
}

void TestEyeTracking::Update() {
    // Markers are switched only on a change, so while the flag has stayed off since the start they
    // keep the active state they were given.
    if (TestEyeTrackingStatics().debugEyeTracking != _currentDebugEyeTracking) {
        _currentDebugEyeTracking = TestEyeTrackingStatics().debugEyeTracking;
        for (Engine::Transform* marker : {_leftTarget.Get(), _rightTarget.Get()})
            if (marker != nullptr) marker->sceneObject().SetActive(_currentDebugEyeTracking);
    }
    if (!TestEyeTrackingStatics().debugEyeTracking || !_userInfo) return;
    const Verrin::Scene::User::IUserHead* head = _userInfo->Head();
    Verrin::Common::RayData gaze;
    // Without a gaze ray the markers stay visible where they last were.
    if (head == nullptr || !Verrin::Scene::User::UserHeadExtensions::TryGetGazeRay(*head, gaze)) return;
    const Vector3 origin = gaze.Origin;
    const Vector3 direction = gaze.Direction;
    Engine::RaycastHit hit;
    // A wall 3 away gives distance 3 and marker scale 0.03; a miss gives 5 and 0.05.
    const float distance = Engine::Physics::Raycast(origin, direction, hit, MaxDistance, GazeLayerMask()) ? hit.distance
                                                                                                          : MissDistance;
    for (Engine::Transform* marker : {_leftTarget.Get(), _rightTarget.Get()}) {
        if (marker == nullptr) continue;
        marker->SetPosition(origin + direction * distance);
        // Scale grows with distance, so the markers look about equally large from the ray's origin
        // at near and far hits.
        marker->SetLocalScale(Vector3::one() * (distance * MarkerScalePerDistance));
    }
    Engine::Debug::DrawRay(origin, direction * distance, Engine::Color::green());
}

} // namespace Snippets
