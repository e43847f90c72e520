#pragma once
// The arc-and-dash locomotion mode. While the locomotion button is held a ballistic arc leaves the hand
// and lands on the navigation mesh; waypoints are dropped along the ground as the aim moves, and on
// release the play-space container dashes from waypoint to waypoint, waiting between steps.
// playerRoot is the user root's parent, taken at once or on the user's LoadedEvent; that subscription
// lasts until the component is destroyed, so a load while the mode is disabled still counts.
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/input/actions/InputSource.h"
#include "packages/locomotion/ILocomotion.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Locomotion {

class Telepath : public Engine::SceneComponent, public ILocomotion, public Engine::IInjectableComponent {
public:
    enum class InterruptMode { CancelPath = 0, NewPath = 1 };

    struct PathKeypoint {
        Engine::Handle<Engine::SceneObject> PointDisplay;
        // Where the head pivot lands, on the floor.
        Engine::Vector3 PointPosition;
        Engine::Vector3 MarkerPosition;
    };

    static constexpr float CONST_requiredYDistanceFromNavmesh = 1.0f;
    static constexpr float CONST_requiredXZDistanceFromNavmesh = 0.1f;
    static constexpr float CONST_hoverHeight = 0.01f;
    static constexpr float CONST_pivotDistance = 0.132f;

    // Settings
    float TimeBetweenTeleports = 1.0f;
    float TimeDelayForFirst = 0.1f;
    float DistanceBetweenPoints = 1.5f;
    float MinDistanceForLastPoint = 0.4f;
    float DashSpeed = 15.0f;
    float HitDistance = 0.5f;
    float HitCoolDown = 0.5f;
    int32_t MaxTelepathPoints = 30;
    // Erase settings
    float _eraseDistanceFromLast = 0.25f;
    float _eraseAngle = 15.0f;
    // Arc settings
    int32_t numSteps = 90;
    float timeDelta = 0.05f;
    float speed = 3.0f;
    Engine::Vector3 gravity{0.0f, -2.0f, 0.0f};
    bool useArcRoll = false;
    float arcRollDelta = 0.375f;
    float rotationLerp = 7.0f;

    // Slow-down while waiting: looking away from the path, moving the head.
    bool SlowSpeedOnGazeAway = true;
    float FullSpeedAngle = 30.0f;
    float SlowSpeedAngle = 90.0f;
    Engine::AnimationCurve GazeSlowDownCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float GazeSlowDownMultiplier = 0.8f;
    float GazeSlowDownLerpSpeed = 5.0f;
    bool SlowSpeedOnMovement = true;
    float FullMovementThreshold = 0.5f;
    float FullSlowDownMovementThreshold = 5.0f;
    Engine::AnimationCurve MovementSlowdownCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float MovementSlowDownMultiplier = 0.8f;
    float MovementSlowDownLerpSpeed = 5.0f;

    // References (scene data); any may be absent.
    Engine::Handle<Engine::LineRenderer> ArcRaycast;
    Engine::Handle<Engine::LineRenderer> PathLine;
    Engine::Handle<Engine::LineRenderer> NextPathLine;
    Engine::Handle<Engine::SceneObject> RaycastMarker;
    Engine::Handle<Engine::SceneObject> RaycastCross;
    Engine::Handle<Engine::SceneObject> BlockedCross;
    Engine::Handle<Engine::ObjectTemplate> KeypointMarker;
    Engine::Handle<Engine::ObjectTemplate> KeypointCircle;
    Engine::Color Success{0, 1, 0, 1};
    Engine::Color MarkerSuccess{0, 1, 0, 1};
    Engine::Color Failure{1, 0, 0, 1};
    Engine::Color Warning{1, 0.6f, 0, 1};
    Engine::Handle<Engine::Material> NormalPathLine;
    Engine::Handle<Engine::Material> WarningPathLine;
    // Haptic strength over the waiting progress.
    Engine::AnimationCurve Curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    int32_t FloorMask = -1;
    int32_t ArcMask = -1;
    int32_t ArcMaskOffLimits = 0;
    InterruptMode _interruptMode = InterruptMode::CancelPath;

    // Events, raised only when they have listeners.
    Engine::CallbackList<void(Input::InputSource, Engine::Vector3, int)> WaypointAdded;
    Engine::CallbackList<void(Input::InputSource)> BeforeTransitionChargeEvent;
    Engine::CallbackList<void(int, Input::InputSource, bool, float)> ApplyHapticFeedback;

    // Container: UserInfo; the floats "TelepathArcSpeed" and "TelepathArcRotationLerp" when bound.
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetUserInfo(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    float RunSpeedMultiplier() const override { return _runSpeedMultiplier; }
    void SetRunSpeedMultiplier(float value) override { _runSpeedMultiplier = value; }
    float GlobalSpeedMultiplier() const override { return _globalSpeedMultiplier; }
    void SetGlobalSpeedMultiplier(float value) override { _globalSpeedMultiplier = value; }
    bool IsContinuous() const override { return false; }
    void Reset() override { ResetAll(); }
    void StartLocomoting(Common::ITransform& controller, Input::InputSource inputSource) override;
    void StopLocomoting(Common::ITransform& controller, Input::InputSource) override {
        StopTelepathing(controller, true);
    }
    void CancelLocomotion(Common::ITransform& controller, Input::InputSource) override {
        StopTelepathing(controller, false);
    }

    bool IsUserMoving() const { return isMoving || isDrawingPath || isDashing; }
    bool IsUserTransitioning() const { return isMoving || isDashing; }

    // State, read by tests and feedback components.
    const std::vector<PathKeypoint>& pathKeypoints() const noexcept { return _pathKeypoints; }
    int indexOfNextKeypoint() const noexcept { return _indexOfNextKeypoint; }
    bool IsDrawingPath() const noexcept { return isDrawingPath; }
    bool IsMoving() const noexcept { return isMoving; }
    bool IsDashing() const noexcept { return isDashing; }
    float NextKeypointTimer() const noexcept { return nextKeypointTimer; }
    Engine::Transform* PlayerRoot() const { return _playerRoot.Get(); }

    // Three debug lines of length `size` through the position, along the axes.
    static void DebugDrawCross(Engine::Vector3 position, Engine::Color colour, float duration, float size);

    // Nearest mesh point within yDistance of p, accepted when within xzDistance horizontally and
    // yDistance vertically.
    static bool SamplePositionHelper(Engine::Vector3 p, Engine::NavMeshHit& hit, float yDistance, float xzDistance);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

protected:
    virtual void StopTelepathing(Common::ITransform& controller, bool doTeleport);
    virtual void MoveExecute();

    // The path's state and helpers are shared with the variants of the mode.
    Engine::Vector3 HeadPivot() const;
    Engine::Vector3 PivotFoot() const;
    float UserScale() const;
    bool UserLoaded() const;
    void OnUserLoaded();
    void OnScaleChanged(float scale);
    Engine::NavMeshHit UpdateTrajectory();
    void ContinueTelepathing(bool forcePlacement);
    // The steps of one aiming frame: erase the newest waypoint when aimed back past it, then either
    // preview the way to the aim or place the next waypoint (`d` is the aim's distance from the last).
    void EraseNewestPointAimedBehind(Engine::Vector3 aim);
    void PreviewNextPoint(Engine::Vector3 aim);
    void PlaceNextPoint(Engine::Vector3 aim, float d, bool forcePlacement);
    void InstantiatePoint(Engine::Vector3 position, Engine::Vector3 markerPosition, bool wasForced);
    void ResetAll();
    void ShowWarning(Engine::Vector3 at);
    void ShowSuccess();
    // The line's material (its own copy) is scrolled to textureOffsetX, so its pattern runs on along the path.
    void DrawNextPathLine(Engine::Vector3 from, Engine::Vector3 to, float textureOffsetX);
    void SetArcColour(Engine::Color colour);
    bool CollideCheck(Engine::Vector3& point);
    void DestroyMarker(PathKeypoint& entry);
    void SetMarkerColour(Engine::Color colour);
    float CalculateMovementSlowDownSpeed();
    float CalculateGazeSlowDownSpeed();

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::vector<PathKeypoint> _pathKeypoints;
    Engine::Vector3 _lastKeypoint;
    int _indexOfNextKeypoint = 0;
    Engine::Handle<Engine::Transform> _keypointLookat;
    float nextKeypointTimer = Engine::Mathf::Infinity;
    bool isDrawingPath = false;
    bool isMoving = false;
    bool isDashing = false;
    Common::ITransform* _motionController = nullptr;
    std::vector<Engine::Vector3> _arcPositions;
    std::vector<Engine::Vector3> _pathLinePoints;
    Engine::Vector3 _playerStartOffset;
    Engine::Handle<Engine::Transform> _motionControllerLerp;
    float _timeOfLastFirstPoint = -Engine::Mathf::Infinity;
    float _collisionCooldownTime = 0.0f;
    float _previousGazeSlowdownMultiplier = 1.0f;
    float _previousMovementSlowdownMultiplier = 1.0f;
    Engine::Vector3 _prevPivot;
    bool _startedInside = false;
    Engine::Handle<Engine::Transform> _playerRoot;
    bool _hasClearedEraseDistance = false;
    Input::InputSource _currentInputSource = Input::InputSource::None;
    float _currentPathDistance = 0.0f;
    bool _hasPlayedTransitionAudio = false;
    Engine::Vector3 _originalGravity{0.0f, -2.0f, 0.0f};
    float _originalArcRayWidth = 1.0f;
    float _originalPathLineWidth = 1.0f;
    float _originalNextPathLineWidth = 1.0f;
    Engine::Vector3 _originalRayCastMarkerSize = Engine::Vector3::one();
    bool _loadedSubscribed = false;
    float _runSpeedMultiplier = 0.0f;
    float _globalSpeedMultiplier = 1.0f;
    Engine::NavMeshPath _path;
};

} // namespace Verrin::Locomotion
