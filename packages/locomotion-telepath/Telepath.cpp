/*
 * Lets the user draw a path of waypoints with a thrown arc and then carries the play space along
 * it in short dashes. StartLocomoting opens a path, Update extends it through ContinueTelepathing
 * while isDrawingPath is set, and StopTelepathing either drops it or hands it to MoveExecute.
 * _pathKeypoints and _pathLinePoints grow and shrink together, with entry 0 being the spot where
 * the user stood, so travel begins at index 1. ResetAll returns the path state to empty and runs
 * on enabling, on a new start, on cancelling and on arrival.
 */
#include "packages/locomotion-telepath/Telepath.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/locomotion-telepath/ArcColours.h"
#include "packages/scene/user/UserInfo.h"

namespace Verrin::Locomotion {

using Engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

float HorizontalDistance(Vector3 a, Vector3 b) { return Flat(a - b).magnitude(); }

// The angle between two directions, 0 when either has no length.
float AngleOrZero(Vector3 a, Vector3 b) {
    if (a.magnitude() * b.magnitude() < 1e-15f) return 0.0f;
    return Vector3::Angle(a, b);
}

void SetActive(const Engine::Handle<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void ClearLine(const Engine::Handle<Engine::LineRenderer>& line) {
    if (Engine::LineRenderer* l = line.Get()) l->SetPositionCount(0);
}

} // namespace

// The user info has to be set before Awake and OnEnable run, because both skip their subscriptions
// when it is null.
void Telepath::InjectMembers(Engine::DI::Injector& in) {
    WW_ASSERT_MAIN_THREAD("Telepath::InjectMembers");
    std::shared_ptr<Scene::User::UserInfo> userInfo;
    in(userInfo);
    _userInfo = std::move(userInfo);
    in.Optional(speed, "TelepathArcSpeed");
    in.Optional(rotationLerp, "TelepathArcRotationLerp");
}

void Telepath::DebugDrawCross(Vector3 position, Engine::Color colour, float duration, float size) {
    WW_ASSERT_MAIN_THREAD("Telepath::DebugDrawCross");
    const float half = size * 0.5f;
    // Each line is centred on the position, so a size of 0.2 reaches 0.1 to either side along each
    // axis.
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()})
        Engine::Debug::DrawLine(position - axis * half, position + axis * half, colour, duration);
}

bool Telepath::SamplePositionHelper(Vector3 p, Engine::NavMeshHit& hit, float yDistance, float xzDistance) {
    WW_ASSERT_MAIN_THREAD("Telepath::SamplePositionHelper");
    if (!Engine::NavMesh::SamplePosition(p, hit, yDistance, Engine::NavMesh::AllAreas)) return false;
    return HorizontalDistance(hit.position, p) <= xzDistance && std::fabs(hit.position.y - p.y) <= yDistance;
}

bool Telepath::UserLoaded() const { return _userInfo != nullptr && _userInfo->IsLoaded(); }

// Falls back to 1 without user info, so distances multiplied by it keep their configured size.
float Telepath::UserScale() const { return _userInfo != nullptr ? _userInfo->Scale() : 1.0f; }

// Steps back from the head along its view direction, which gives a point that moves less than the
// head's own position when the user merely looks around. Returns the origin while no user or head
// is available.
Vector3 Telepath::HeadPivot() const {
    if (!UserLoaded() || _userInfo->Head() == nullptr) return Vector3::zero();
    const Common::ITransform& head = _userInfo->Head()->Transform();
    return head.position() - head.forward() * CONST_pivotDistance;
}

// Drops the pivot to the height of the play space, giving the place on the floor where the user
// stands inside it. Path starts, mesh checks and the start offset are all measured from here.
Vector3 Telepath::PivotFoot() const {
    const Vector3 pivot = HeadPivot();
    const Engine::Transform* root = _playerRoot.Get();
    return {pivot.x, root != nullptr ? root->position().y : pivot.y, pivot.z};
}

void Telepath::Awake() {
    Engine::SceneObject* lerp = Engine::SceneObject::Create("Motion controller lerp", &transform());
    _motionControllerLerp = &lerp->transform();
    // The values from here to the marker size are the unscaled originals. OnScaleChanged works
    // from them rather than from current values, so repeated scale changes don't compound, but
    // they must be recorded before it runs.
    _originalGravity = gravity;
    if (const Engine::LineRenderer* line = ArcRaycast.Get()) _originalArcRayWidth = line->widthMultiplier();
    if (const Engine::LineRenderer* line = PathLine.Get()) _originalPathLineWidth = line->widthMultiplier();
    if (const Engine::LineRenderer* line = NextPathLine.Get()) _originalNextPathLineWidth = line->widthMultiplier();
    if (const Engine::SceneObject* marker = RaycastMarker.Get())
        _originalRayCastMarkerSize = marker->transform().localScale();
    // The arc holds its start point plus one point per step. The check on numSteps keeps a
    // negative setting from turning into a huge unsigned size.
    _arcPositions.reserve(static_cast<std::size_t>(numSteps > 0 ? numSteps + 1 : 1));
    _pathLinePoints.reserve(static_cast<std::size_t>(MaxTelepathPoints > 0 ? MaxTelepathPoints : 1));
    _pathKeypoints.reserve(static_cast<std::size_t>(MaxTelepathPoints > 0 ? MaxTelepathPoints : 1));
    if (_userInfo == nullptr) return;
    if (_userInfo->IsLoaded()) {
        OnUserLoaded();
    } else {
        // The play space isn't known until the user has loaded, so the lookup waits for the event.
        // The flag tells OnDestroy that there is a subscription to remove.
        _userInfo->SubscribeLoadedEvent(Engine::Action::From<&Telepath::OnUserLoaded>(this));
        _loadedSubscribed = true;
    }
}

void Telepath::OnUserLoaded() {
    _loadedSubscribed = false;
    Engine::SceneObject* root = _userInfo != nullptr ? _userInfo->GameObject() : nullptr;
    // It is the parent of the user's object that gets moved, so the user's own offset inside the
    // play space is preserved.
    _playerRoot = root != nullptr ? root->transform().parent() : nullptr;
}

void Telepath::OnEnable() {
    if (_userInfo != nullptr) {
        _userInfo->SubscribeScaleChangedEvent(Scene::User::ScaleChangedHandler::From<&Telepath::OnScaleChanged>(this));
        // Scale changes aren't received while disabled, so the current scale is applied at once
        // instead of waiting for the next change.
        OnScaleChanged(_userInfo->Scale());
    }
    ResetAll();
}

void Telepath::OnDisable() {
    if (_userInfo == nullptr) return;
    _userInfo->UnsubscribeScaleChangedEvent(Scene::User::ScaleChangedHandler::From<&Telepath::OnScaleChanged>(this));
}

void Telepath::OnDestroy() {
    // Kept across disabling: a user that loads while the mode is off still gives it its play space.
    if (_userInfo == nullptr || !_loadedSubscribed) return;
    _userInfo->UnsubscribeLoadedEvent(Engine::Action::From<&Telepath::OnUserLoaded>(this));
    _loadedSubscribed = false;
}

// Only the vertical part of gravity is divided: -10 at scale 2 becomes -5. The guard avoids
// dividing by zero and keeps gravity from changing sign.
void Telepath::OnScaleChanged(float scale) {
    // A larger user throws a longer arc.
    if (scale > 0.0f) gravity = {_originalGravity.x, _originalGravity.y / scale, _originalGravity.z};
    if (Engine::LineRenderer* line = ArcRaycast.Get()) line->SetWidthMultiplier(_originalArcRayWidth * scale);
    if (Engine::LineRenderer* line = PathLine.Get()) line->SetWidthMultiplier(_originalPathLineWidth * scale);
    if (Engine::LineRenderer* line = NextPathLine.Get()) line->SetWidthMultiplier(_originalNextPathLineWidth * scale);
    if (Engine::SceneObject* marker = RaycastMarker.Get())
        marker->transform().SetLocalScale(_originalRayCastMarkerSize * scale);
    const Vector3 crossScale = Vector3::one() * scale;
    if (Engine::SceneObject* cross = RaycastCross.Get()) cross->transform().SetLocalScale(crossScale);
    if (Engine::SceneObject* cross = BlockedCross.Get()) cross->transform().SetLocalScale(crossScale);
}

void Telepath::Update() {
    if (!UserLoaded()) return;
    // Drawing and travelling exclude each other: a path isn't followed until StopTelepathing
    // clears isDrawingPath.
    if (isDrawingPath) {
        ContinueTelepathing(false);
    } else {
        MoveExecute();
    }
}

void Telepath::SetArcColour(Engine::Color colour) { SetArcLineColour(ArcRaycast, colour); }

void Telepath::SetMarkerColour(Engine::Color colour) { SetArcMarkerColour(RaycastMarker, colour); }

// Moves the smoothed aim towards the controller, walks the arc until it strikes something and
// returns a hit if that point is usable. On success the colours are left to the caller, which
// still has to decide between ShowSuccess and ShowWarning. On failure this method sets the failure
// colours itself and returns an empty hit.
Engine::NavMeshHit Telepath::UpdateTrajectory() {
    Engine::Transform* aim = _motionControllerLerp.Get();
    if (aim == nullptr || _motionController == nullptr) return {};
    // The share of the remaining turn made this frame. Clamping it to 1 makes a long frame land on
    // the controller's rotation instead of swinging past it.
    const float t = Engine::Mathf::Clamp01(Engine::Time::unscaledDeltaTime() * rotationLerp);
    aim->SetPositionAndRotation(_motionController->position(),
                                Engine::Quaternion::Lerp(aim->rotation(), _motionController->rotation(), t));

    const Vector3 p0 = aim->position();
    const Vector3 f = aim->forward();
    const Vector3 u = aim->up();
    _arcPositions.clear();
    _arcPositions.push_back(p0);
    Vector3 velocity = f * speed;
    Engine::RaycastHit hit;
    bool hitSomething = false;
    for (int i = 0; i < numSteps; ++i) {
        Vector3 step;
        if (useArcRoll) {
            // Without physics the direction rolls from forward to down: with 90 steps, step 45
            // blends the two equally.
            const float k = Engine::Mathf::Clamp01(static_cast<float>(i) / static_cast<float>(numSteps));
            step = Vector3::Lerp(f, -u, k) * arcRollDelta * arcRollDelta;
        } else {
            // Position is advanced before velocity. With a level speed of 10, gravity -10 and a
            // timeDelta of 0.05, the first step goes 0.5 forward and 0.0125 down, and the second
            // falls 0.0375.
            step = velocity * timeDelta + gravity * (0.5f * timeDelta * timeDelta);
            velocity += gravity * timeDelta;
        }
        const Vector3 previous = _arcPositions.back();
        _arcPositions.push_back(previous + step);
        // The first segment, at the hand, is never tested.
        if (i < 1) continue;
        // Off-limits layers are part of the mask so that they stop the arc. Left out, the arc
        // would pass through them and could land on ground behind.
        if (!Engine::Physics::Linecast(previous, previous + step, hit, ArcMask | ArcMaskOffLimits,
                                       Engine::QueryTriggerInteraction::Ignore))
            continue;
        hitSomething = true;
        const Engine::Collider* collider = hit.collider();
        // Layers are compared as bits: layer 8 becomes 256, which must be set in ArcMaskOffLimits
        // to count.
        const bool offLimits = collider != nullptr && ((1 << collider->sceneObject().layer()) & ArcMaskOffLimits) != 0;
        Engine::NavMeshHit meshHit;
        if (offLimits || !SamplePositionHelper(hit.point, meshHit, CONST_requiredYDistanceFromNavmesh, 0.01f)) break;
        // Turns the newest waypoint's marker towards the aim. The look target uses the marker's
        // own height, so it turns about the vertical without tilting.
        if (Engine::Transform* look = _keypointLookat.Get())
            look->LookAt({hit.point.x, look->position().y, hit.point.z}, Vector3::up());
        if (Engine::SceneObject* marker = RaycastMarker.Get()) {
            marker->SetActive(true);
            marker->transform().SetPosition(hit.point);
        }
        if (Engine::LineRenderer* arc = ArcRaycast.Get()) arc->SetPositions(_arcPositions);
        _arcPositions.clear();
        // The struck surface point replaces the mesh point, so waypoints are measured from where
        // the marker is shown.
        meshHit.position = hit.point;
        return meshHit;
    }

    ClearLine(NextPathLine);
    if (Engine::SceneObject* marker = RaycastMarker.Get()) {
        marker->SetActive(hitSomething);
        // hit holds a usable point only if some segment struck, so an arc that ends in the air
        // hides the marker instead of moving it.
        if (hitSomething) marker->transform().SetPosition(hit.point);
    }
    SetMarkerColour(Failure);
    SetArcColour(Failure);
    if (Engine::LineRenderer* arc = ArcRaycast.Get()) arc->SetPositions(_arcPositions);
    _arcPositions.clear();
    return {};
}

void Telepath::ShowWarning(Vector3 at) {
    if (Engine::SceneObject* cross = RaycastCross.Get()) {
        cross->transform().SetPosition(at);
        cross->SetActive(true);
    }
    SetArcColour(Warning);
    SetMarkerColour(Warning);
}

void Telepath::ShowSuccess() {
    SetArcColour(Success);
    SetMarkerColour(MarkerSuccess);
}

void Telepath::DrawNextPathLine(Vector3 from, Vector3 to, float textureOffsetX) {
    Engine::LineRenderer* line = NextPathLine.Get();
    if (line == nullptr) return;
    // At the limit there is no next waypoint to offer, so the preview is removed.
    if (static_cast<int>(_pathKeypoints.size()) >= MaxTelepathPoints) {
        line->SetPositionCount(0);
        return;
    }
    const Vector3 hover = Vector3::up() * CONST_hoverHeight;
    line->SetPositionCount(2);
    line->SetPosition(0, from + hover);
    line->SetPosition(1, to + hover);
    if (line->sharedMaterial() != nullptr) line->material()->SetMainTextureOffset(Engine::Vector2(textureOffsetX, 0.0f));
}

// Handles one frame of drawing and adds at most one waypoint per call, so a distant aim is filled
// in over several frames. With a spacing of 1 and open, level ground, an aim 3.5 away gets points
// at 1, 2 and 3, then a preview for the last 0.5. StopTelepathing passes forcePlacement to end the
// path at the aim itself, however near.
void Telepath::ContinueTelepathing(bool forcePlacement) {
    if (!isDrawingPath) return;
    SetActive(RaycastCross, false);
    const Engine::NavMeshHit aim = UpdateTrajectory();
    if (!aim.hit) return;
    const Vector3 a = aim.position;
    const float d = Vector3::Distance(a, _lastKeypoint);
    // Erasing is armed once the aim has been far enough from the newest waypoint. InstantiatePoint
    // disarms it, so a waypoint just placed isn't erased straight away.
    if (d >= _eraseDistanceFromLast) _hasClearedEraseDistance = true;
    EraseNewestPointAimedBehind(a);
    if (d >= DistanceBetweenPoints * UserScale() || forcePlacement)
        PlaceNextPoint(a, d, forcePlacement);
    else
        PreviewNextPoint(a);
}

void Telepath::EraseNewestPointAimedBehind(Vector3 a) {
    // Pointing back towards the waypoint before the newest erases the newest.
    if (!_hasClearedEraseDistance || _pathKeypoints.size() < 2) return;
    PathKeypoint& newest = _pathKeypoints.back();
    // This reference stays valid after pop_back, which invalidates only the last element. The
    // newest position is copied below because its entry goes away.
    const PathKeypoint& before = _pathKeypoints[_pathKeypoints.size() - 2];
    const Vector3 l = newest.PointPosition;
    // Heights are ignored. With the previous point at z 0, the newest at z 1 and the aim at z 0.2,
    // both directions point back and the angle is 0, so the newest goes. An aim at z 2 gives 180
    // degrees.
    if (AngleOrZero(Flat(before.PointPosition - l), Flat(a - l)) >= _eraseAngle) return;
    DestroyMarker(newest);
    _pathKeypoints.pop_back();
    _lastKeypoint = before.PointPosition;
    if (!_pathLinePoints.empty()) _pathLinePoints.pop_back();
    if (Engine::LineRenderer* line = PathLine.Get()) line->SetPositions(_pathLinePoints);
}

void Telepath::PreviewNextPoint(Vector3 a) {
    Engine::NavMeshHit meshHit;
    // The mesh raycast reports true when an edge lies between the two points, and its hit position
    // is then where the walkable line ends.
    const bool blocked = Engine::NavMesh::Raycast(_lastKeypoint, a, meshHit, Engine::NavMesh::AllAreas);
    float scaleX = 1.0f;
    if (const Engine::LineRenderer* line = NextPathLine.Get(); line != nullptr && line->sharedMaterial() != nullptr)
        scaleX = line->sharedMaterial()->mainTextureScale().x;
    DrawNextPathLine(_lastKeypoint, blocked ? meshHit.position : a, _currentPathDistance * scaleX);
    if (blocked) {
        ShowWarning(meshHit.position);
    } else {
        ShowSuccess();
    }
}

// Tries to add a waypoint towards a, leaving the list untouched if a check fails. The order
// matters: the way is tested first, then the target is settled on mesh and floor, and only then is
// anything recorded. d is the distance from the aim to the last point, as measured by the caller.
void Telepath::PlaceNextPoint(Vector3 a, float d, bool forcePlacement) {
    Engine::NavMeshHit meshHit;
    // Starts the queries below from a point on the mesh where one is close, since the last
    // keypoint may have been set to the floor or the user's foot.
    if (SamplePositionHelper(_lastKeypoint, meshHit, CONST_requiredYDistanceFromNavmesh,
                             CONST_requiredXZDistanceFromNavmesh))
        _lastKeypoint = meshHit.position;
    Engine::NavMesh::CalculatePath(_lastKeypoint, a, Engine::NavMesh::AllAreas, _path);
    Engine::NavMeshHit rayHit;
    const bool blocked = Engine::NavMesh::Raycast(_lastKeypoint, a, rayHit, Engine::NavMesh::AllAreas);

    if (_pathLinePoints.empty() &&
        !SamplePositionHelper(PivotFoot(), meshHit, CONST_requiredYDistanceFromNavmesh,
                              CONST_requiredXZDistanceFromNavmesh))
        _startedInside = true;

    // A user whose foot is off the mesh when the first waypoint is tried may draw a way back onto
    // it, so a blocked or incomplete path is let through until _startedInside is cleared.
    if ((blocked || _path.status() != Engine::NavMeshPathStatus::PathComplete) && !_startedInside) {
        // An infinite coordinate means the raycast gave no place to show, so neither line nor
        // cross is drawn.
        if (std::isinf(rayHit.position.x)) return;
        DrawNextPathLine(_lastKeypoint, rayHit.position, _currentPathDistance);
        ShowWarning(rayHit.position);
        return;
    }

    Vector3 target = a;
    // Ordinary waypoints are set one spacing along the way to the aim: from x 2 with a spacing of
    // 1 and the aim at x 5, the target is x 3. A forced one uses the aim directly.
    if (!forcePlacement) {
        const Vector3 toAim = a - _lastKeypoint;
        const Vector3 direction = toAim.magnitude() <= 0.00001f ? Vector3::zero() : toAim.normalized();
        target = _lastKeypoint + direction * (DistanceBetweenPoints * UserScale());
    }
    if (!SamplePositionHelper(target, meshHit, CONST_requiredYDistanceFromNavmesh, CONST_requiredXZDistanceFromNavmesh))
        return;
    target = meshHit.position;
    Engine::RaycastHit floor;
    // The mesh may run slightly above or below the real surface, so a floor found within 0.5 below
    // the target supplies the final height.
    if (Engine::Physics::Raycast(target, Vector3::down(), floor, 0.5f, FloorMask)) target = floor.point;

    // The first accepted waypoint also records the user's own position as entry 0. Doing so this
    // late means a rejected attempt leaves no lone start point behind.
    if (_pathLinePoints.empty()) {
        const Vector3 foot = PivotFoot();
        _pathLinePoints.push_back(foot);
        if (Engine::LineRenderer* line = PathLine.Get()) line->SetPositions(_pathLinePoints);
        InstantiatePoint(foot, foot, false);
        _indexOfNextKeypoint = 1;
    }

    _currentPathDistance += Vector3::Distance(_lastKeypoint, target);
    // The start point counts towards the limit, so a maximum of 5 allows four waypoints after it.
    if (static_cast<int>(_pathKeypoints.size()) < MaxTelepathPoints) {
        bool wasForced = false;
        // A final point very close to the newest waypoint replaces it, which avoids ending on a
        // tiny hop. Line point and keypoint are removed together to keep the two lists in step.
        if (forcePlacement && _pathKeypoints.size() >= 2 && d <= MinDistanceForLastPoint) {
            if (!_pathLinePoints.empty()) _pathLinePoints.pop_back();
            DestroyMarker(_pathKeypoints.back());
            _pathKeypoints.pop_back();
            wasForced = true;
        }
        _pathLinePoints.push_back(target + Vector3::up() * CONST_hoverHeight);
        if (Engine::LineRenderer* line = PathLine.Get()) line->SetPositions(_pathLinePoints);
        _lastKeypoint = target;
        InstantiatePoint(target, target, wasForced);
    }
    ShowSuccess();
}

// Stores both the floor position, which travel uses, and the hovering marker position, which the
// replacement circle in StopTelepathing uses. Without a marker template the waypoint is still
// recorded, with nothing to display.
void Telepath::InstantiatePoint(Vector3 position, Vector3 markerPosition, bool wasForced) {
    const Vector3 resting = markerPosition + Vector3::up() * CONST_hoverHeight;
    Engine::SceneObject* marker = nullptr;
    if (const Engine::ObjectTemplate* original = KeypointMarker.Get()) {
        marker = Engine::Instantiate(*original, &transform());
        Engine::Transform& t = marker->transform();
        t.SetPosition(markerPosition - Vector3::up() * CONST_hoverHeight);
        t.SetLocalScale(Vector3::one() * 0.0001f);
        _keypointLookat = &t;
        // The marker grows and rises into place.
        Engine::Tweens::Scale(t, Vector3::one() * UserScale(), 0.2f).SetEase(Engine::Ease::OutQuad);
        Engine::Tweens::Move(t, resting, 0.2f).SetEase(Engine::Ease::OutQuad);
    }
    _pathKeypoints.push_back({marker, position, resting});
    _hasClearedEraseDistance = false;
    // A replaced final point isn't a new waypoint for listeners, so the event and the haptic pulse
    // are skipped.
    if (wasForced) return;
    const int count = static_cast<int>(_pathKeypoints.size());
    if (!WaypointAdded.Empty()) WaypointAdded.Invoke(_currentInputSource, resting, count);
    if (!ApplyHapticFeedback.Empty()) ApplyHapticFeedback.Invoke(1000, _currentInputSource, false, 0.0f);
}

// Removes the scene object and clears the handle but leaves the entry in place, so callers can
// drop it or give it another display.
void Telepath::DestroyMarker(PathKeypoint& entry) {
    if (Engine::SceneObject* marker = entry.PointDisplay.Get()) Engine::Object::Destroy(marker);
    entry.PointDisplay = nullptr;
}

// Clears the path, its visuals and the travel state. isDrawingPath isn't touched, so callers that
// end a drawing set it themselves.
void Telepath::ResetAll() {
    ClearLine(ArcRaycast);
    for (PathKeypoint& entry : _pathKeypoints) DestroyMarker(entry);
    _pathKeypoints.clear();
    _pathLinePoints.clear();
    ClearLine(PathLine);
    ClearLine(NextPathLine);
    _indexOfNextKeypoint = 0;
    _runSpeedMultiplier = 0.0f;
    nextKeypointTimer = 0.0f;
    isMoving = false;
    isDashing = false;
    _previousGazeSlowdownMultiplier = 1.0f;
    _previousMovementSlowdownMultiplier = 1.0f;
    _startedInside = false;
    _hasPlayedTransitionAudio = false;
    _currentPathDistance = 0.0f;
    // The next path is measured from where the user stands now.
    _lastKeypoint = PivotFoot();
}

void Telepath::StartLocomoting(Common::ITransform& controller, Input::InputSource inputSource) {
    WW_ASSERT_MAIN_THREAD("Telepath::StartLocomoting");
    // isMoving has to be read before ResetAll clears it. In this mode a press during travel just
    // stops the journey, and a further press begins a new path.
    if (_interruptMode == InterruptMode::CancelPath && isMoving) {
        ResetAll();
        isDrawingPath = false;
        return;
    }
    ResetAll();
    isDrawingPath = true;
    _motionController = &controller;
    // Takes the controller's pose exactly, so the first arc doesn't swing over from wherever the
    // last aim ended.
    if (Engine::Transform* aim = _motionControllerLerp.Get())
        aim->SetPositionAndRotation(controller.position(), controller.rotation());
    _currentInputSource = inputSource;
    const Engine::Transform* root = _playerRoot.Get();
    // The play space's origin relative to the user's foot. Adding it to a waypoint gives the
    // origin position that puts the user, not the origin, on that waypoint.
    _playerStartOffset = (root != nullptr ? root->position() : Vector3::zero()) - PivotFoot();
}

void Telepath::StopTelepathing(Common::ITransform& controller, bool doTeleport) {
    // Only the controller that opened the path may close it, so releasing another one has no
    // effect.
    if (!isDrawingPath || &controller != _motionController) return;
    // Must come before isDrawingPath and _motionController are cleared, because the call returns
    // without placing anything once either is gone.
    if (doTeleport) ContinueTelepathing(true);
    SetActive(RaycastCross, false);
    SetActive(RaycastMarker, false);
    isDrawingPath = false;
    _motionController = nullptr;
    ClearLine(NextPathLine);
    ClearLine(ArcRaycast);
    if (!doTeleport) ResetAll();
    // Reached with an empty list after a cancel, or when no waypoint was ever accepted. Travel
    // then doesn't begin.
    if (_pathKeypoints.empty()) return;

    // A step that began less than half an interval ago keeps the rhythm.
    const float h = TimeBetweenTeleports / _globalSpeedMultiplier * 0.5f;
    const float now = Engine::Time::unscaledTime();
    // With an interval of 0.6 and a multiplier of 1, h is 0.3. If the last step began 0.1 s ago
    // the wait is 0.2 s, and if it began more than 0.3 s ago the wait is TimeDelayForFirst.
    nextKeypointTimer = now <= _timeOfLastFirstPoint + h ? h - (now - _timeOfLastFirstPoint) : TimeDelayForFirst;
    isMoving = true;
    _startedInside = false;

    PathKeypoint& newest = _pathKeypoints.back();
    // The final waypoint gets a different display, and its entry keeps the new object so that
    // ResetAll destroys it as well.
    if (const Engine::ObjectTemplate* circle = KeypointCircle.Get()) {
        Engine::SceneObject* replacement = Engine::Instantiate(*circle, &transform());
        replacement->transform().SetPosition(newest.MarkerPosition);
        replacement->transform().SetLocalScale(replacement->transform().localScale() * UserScale());
        DestroyMarker(newest);
        newest.PointDisplay = replacement;
    }
}

// Tells whether the next dash is obstructed and sets point to where the obstruction should be
// shown. _indexOfNextKeypoint must be a valid index.
bool Telepath::CollideCheck(Vector3& point) {
    const Vector3 foot = PivotFoot();
    const Engine::Transform* root = _playerRoot.Get();
    const Vector3 r = root != nullptr ? root->position() : Vector3::zero();
    const Vector3 e = _pathKeypoints[static_cast<std::size_t>(_indexOfNextKeypoint)].PointPosition;
    // Where the pivot's foot will stand once the container has reached its target.
    const Vector3 g = e - (r - foot - _playerStartOffset);
    Engine::NavMeshHit hit;
    // An edge further away than HitDistance doesn't count as blocking, so the dash is held back
    // only by one close to the user.
    if (Engine::NavMesh::Raycast(foot, g, hit, Engine::NavMesh::AllAreas) &&
        Vector3::Distance(hit.position, foot) < HitDistance) {
        point = hit.position;
        return true;
    }
    point = foot;
    // With no edge close by, standing away from the mesh still counts as blocked, at the foot
    // itself.
    return !SamplePositionHelper(foot, hit, CONST_requiredYDistanceFromNavmesh, CONST_requiredXZDistanceFromNavmesh);
}

// Returns a factor for the waiting timer that drops as the user's head moves faster. It keeps the
// previous pivot and factor, so it is meant to run once per frame of waiting.
float Telepath::CalculateMovementSlowDownSpeed() {
    Vector3 q = Vector3::zero();
    if (UserLoaded() && _userInfo->Head() != nullptr) {
        const Common::ITransform& head = _userInfo->Head()->Transform();
        // The local position doesn't change when the parent moves, so a dash isn't mistaken for
        // the user walking.
        q = head.localPosition() - head.forward() * CONST_pivotDistance;
    }
    const float v = HorizontalDistance(q, _prevPivot) / Common::VerrinTime::unscaledDeltaTime();
    // With thresholds of 0.5 and 1.5, a speed of 1 gives 0.5. The curve is read at 1 minus this,
    // so its right end stands for standing still.
    const float t = (v - FullMovementThreshold) / (FullSlowDownMovementThreshold - FullMovementThreshold);
    const float w = MovementSlowdownCurve.Evaluate(1.0f - Engine::Mathf::Clamp01(t));
    // Maps the curve onto the range from the multiplier to 1: a multiplier of 0.2 and a curve
    // value of 0.5 give 0.6.
    const float goal = MovementSlowDownMultiplier + (1.0f - MovementSlowDownMultiplier) * Engine::Mathf::Clamp01(w);
    const float k = Engine::Mathf::Clamp01(MovementSlowDownLerpSpeed * Engine::Time::unscaledDeltaTime());
    _previousMovementSlowdownMultiplier += (goal - _previousMovementSlowdownMultiplier) * k;
    _prevPivot = q;
    return _previousMovementSlowdownMultiplier;
}

// Returns a factor for the waiting timer that depends on how far the view turns from the current
// path section. Without a section before the next waypoint the factor returns to 1 at once, with
// no easing.
float Telepath::CalculateGazeSlowDownSpeed() {
    const int count = static_cast<int>(_pathKeypoints.size());
    float value = 1.0f;
    if (_indexOfNextKeypoint > 0 && _indexOfNextKeypoint < count) {
        const Vector3 s = Flat(_pathKeypoints[static_cast<std::size_t>(_indexOfNextKeypoint)].PointPosition -
                               _pathKeypoints[static_cast<std::size_t>(_indexOfNextKeypoint - 1)].PointPosition);
        const Vector3 f = UserLoaded() && _userInfo->Head() != nullptr ? Flat(_userInfo->Head()->Transform().forward())
                                                                       : Vector3::zero();
        float a = AngleOrZero(s, f);
        // Looking back along the path counts like looking ahead.
        if (a > 90.0f) a = 180.0f - a;
        // An angle of 150 has become 30 by now. With limits of 20 and 60 that gives 0.25, so the
        // curve is read at 0.75.
        const float t = (a - FullSpeedAngle) / (SlowSpeedAngle - FullSpeedAngle);
        const float w = GazeSlowDownCurve.Evaluate(1.0f - Engine::Mathf::Clamp01(t));
        const float goal = GazeSlowDownMultiplier + (1.0f - GazeSlowDownMultiplier) * Engine::Mathf::Clamp01(w);
        const float k = Engine::Mathf::Clamp01(GazeSlowDownLerpSpeed * Engine::Time::unscaledDeltaTime());
        value = _previousGazeSlowdownMultiplier + (goal - _previousGazeSlowdownMultiplier) * k;
    }
    _previousGazeSlowdownMultiplier = value;
    return value;
}

// Advances the journey by one frame in one of three stages: a running dash, the wait before the
// next one, or the check that releases it. The first two return early, so a dash released here
// starts moving on the next call.
void Telepath::MoveExecute() {
    if (_pathKeypoints.empty()) return;
    // A path left with only its start point (its waypoints erased, the final point blocked) has nowhere
    // to go.
    if (_indexOfNextKeypoint >= static_cast<int>(_pathKeypoints.size())) {
        ResetAll();
        return;
    }
    Engine::Transform* root = _playerRoot.Get();
    if (root == nullptr) return;
    const float dt = Engine::Time::unscaledDeltaTime();
    const float now = Engine::Time::unscaledTime();

    if (isDashing) {
        // The target is for the play space's origin, so the start offset is added to the waypoint.
        const Vector3 target =
            _pathKeypoints[static_cast<std::size_t>(_indexOfNextKeypoint)].PointPosition + _playerStartOffset;
        Vector3 next = Vector3::MoveTowards(root->position(), target, DashSpeed * UserScale() * dt);
        // Keep the container on the floor.
        Engine::RaycastHit floor;
        if (Engine::Physics::Raycast(next + Vector3::up() * 0.3f, Vector3::down(), floor, 0.5f, FloorMask))
            next = floor.point;
        root->SetPosition(next);
        // Height is left out because the floor snap above sets it, and the target's own height
        // might never be matched.
        if (HorizontalDistance(target, next) < 0.01f) {
            isDashing = false;
            _hasPlayedTransitionAudio = false;
            ++_indexOfNextKeypoint;
            nextKeypointTimer = TimeBetweenTeleports / _globalSpeedMultiplier;
            // Arriving at the last waypoint clears the whole path, including the timer set just
            // before.
            if (_indexOfNextKeypoint >= static_cast<int>(_pathKeypoints.size())) ResetAll();
        }
        return;
    }

    // The slowdown factors stretch the wait before a dash and leave the dash itself at full speed.
    if (nextKeypointTimer > 0.0f) {
        float factor = 1.0f + _runSpeedMultiplier;
        if (SlowSpeedOnMovement) factor *= CalculateMovementSlowDownSpeed();
        if (SlowSpeedOnGazeAway) factor *= CalculateGazeSlowDownSpeed();
        nextKeypointTimer -= factor * dt * _globalSpeedMultiplier;
        // The share of the wait that has passed: with an interval of 0.5, the 0.6 mark is crossed
        // when less than 0.2 remains.
        const float progress = 1.0f - nextKeypointTimer / TimeBetweenTeleports;
        if (progress > 0.6f) {
            // The flag limits the charge event to one per wait. It is cleared when a dash ends.
            if (!_hasPlayedTransitionAudio) {
                if (!BeforeTransitionChargeEvent.Empty()) BeforeTransitionChargeEvent.Invoke(_currentInputSource);
                _hasPlayedTransitionAudio = true;
            }
            if (_indexOfNextKeypoint >= 1 && !ApplyHapticFeedback.Empty())
                ApplyHapticFeedback.Invoke(static_cast<int>(Curve.Evaluate(progress) * 500.0f), Input::InputSource::Any,
                                           false, 0.0f);
        }
        return;
    }

    // StopTelepathing compares against this time, so a new path drawn soon after keeps the pace of
    // the last one.
    _timeOfLastFirstPoint = now;
    Vector3 point;
    if (CollideCheck(point)) {
        // A block stops every dash except the first. The timer stays at or below zero, so the
        // check repeats each frame and travel resumes once the way is clear.
        if (_indexOfNextKeypoint != 1) {
            _collisionCooldownTime = now + HitCoolDown;
            if (Engine::SceneObject* cross = BlockedCross.Get()) {
                cross->transform().SetPosition(point);
                cross->SetActive(true);
            }
            if (Engine::LineRenderer* line = PathLine.Get()) line->SetSharedMaterial(WarningPathLine.Get());
            return;
        }
        // On the first dash the user may be starting inside an obstacle, and refusing would leave
        // them stuck there.
        _startedInside = true;
    }
    SetActive(BlockedCross, false);
    if (Engine::LineRenderer* line = PathLine.Get()) line->SetSharedMaterial(NormalPathLine.Get());
    // Each blocked check pushes the cooldown back, so the way has to stay clear for HitCoolDown
    // before the dash begins.
    if (now >= _collisionCooldownTime) isDashing = true;
}

} // namespace Verrin::Locomotion
