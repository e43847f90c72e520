/*
 * Traces an aiming arc as short segments against the physics scene and accepts the first surface
 * it meets if the navigation mesh lies close to that point. UpdateTrajectory aims along a smoothed
 * pose held by a child object that Awake creates, so it returns an empty hit until then. That pose
 * carries over between calls, which is why a new aim starts with isStart set. The line, the marker
 * and their colours are updated along with the result, and Reset hides them again.
 */
#include "packages/locomotion-telepath/ArcDrawer.h"

#include <cmath>

#include "engine/core/MainThread.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Time.h"
#include "packages/locomotion-telepath/ArcColours.h"

namespace Verrin::Locomotion::Arc_Drawer {

using Engine::Vector3;

// The engine query searches within yDistance in any direction, so the two limits are tested
// separately afterwards. With limits of 1 vertically and 0.01 horizontally, a mesh point 0.4 below
// p passes while one 0.4 to the side is refused.
bool ArcDrawer::SamplePositionHelper(Vector3 p, Engine::NavMeshHit& hit, float yDistance, float xzDistance) {
    WW_ASSERT_MAIN_THREAD("ArcDrawer::SamplePositionHelper");
    if (!Engine::NavMesh::SamplePosition(p, hit, yDistance, Engine::NavMesh::AllAreas)) return false;
    const Vector3 d = hit.position - p;
    return Vector3(d.x, 0.0f, d.z).magnitude() <= xzDistance && std::fabs(d.y) <= yDistance;
}

void ArcDrawer::Awake() {
    _motionControllerLerp = &Engine::SceneObject::Create("Motion controller lerp", &transform())->transform();
    _arcPositions.reserve(static_cast<std::size_t>(numSteps > 0 ? numSteps + 1 : 1));
}

void ArcDrawer::SetArcColour(Engine::Color colour) { SetArcLineColour(ArcRaycast, colour); }

void ArcDrawer::SetMarkerColour(Engine::Color colour) { SetArcMarkerColour(RaycastMarker, colour); }

Engine::NavMeshHit ArcDrawer::UpdateTrajectory(Vector3 arcStartPosition, Engine::Quaternion arcStartRotation,
                                               bool isStart) {
    WW_ASSERT_MAIN_THREAD("ArcDrawer::UpdateTrajectory");
    Engine::Transform* aim = _motionControllerLerp.Get();
    if (aim == nullptr) return {};
    if (Engine::SceneObject* marker = RaycastMarker.Get()) marker->SetActive(true);
    // Clamping stops a long frame from overshooting: 0.02 s gives 0.36 of the remaining turn, and
    // 0.1 s gives 1.8, which becomes 1.
    const float t = Engine::Mathf::Clamp01(Engine::Time::unscaledDeltaTime() * CONST_rotationLerp);
    aim->SetPositionAndRotation(arcStartPosition,
                                isStart ? arcStartRotation : Engine::Quaternion::Lerp(aim->rotation(), arcStartRotation, t));

    const Vector3 f = aim->forward();
    const Vector3 u = aim->up();
    _arcPositions.clear();
    _arcPositions.push_back(aim->position());
    Engine::RaycastHit hit;
    bool hitSomething = false;
    for (int i = 0; i < numSteps; ++i) {
        // The blend runs from forward towards down: with 90 steps it is 0 at step 0 and 0.5 at
        // step 45.
        const float k = Engine::Mathf::Clamp01(static_cast<float>(i) / static_cast<float>(numSteps));
        const Vector3 previous = _arcPositions.back();
        const Vector3 next = previous + Vector3::Lerp(f, -u, k) * timeDelta * timeDelta;
        _arcPositions.push_back(next);
        // The segment nearest the hand is drawn but not tested, so something touching the hand
        // doesn't end the arc.
        if (i < 1) continue;
        if (!Engine::Physics::Linecast(previous, next, hit, ArcMask, Engine::QueryTriggerInteraction::Ignore)) continue;
        hitSomething = true;
        Engine::NavMeshHit meshHit;
        if (!SamplePositionHelper(hit.point, meshHit, CONST_requiredYDistanceFromNavmesh, 0.01f)) break;
        if (Engine::SceneObject* marker = RaycastMarker.Get()) marker->transform().SetPosition(hit.point);
        SetArcColour(Success);
        if (Engine::LineRenderer* arc = ArcRaycast.Get()) arc->SetPositions(_arcPositions);
        SetMarkerColour(MarkerSuccess);
        _arcPositions.clear();
        // Callers get the point the arc struck, not the nearby mesh point that approved it.
        meshHit.position = hit.point;
        return meshHit;
    }

    if (Engine::LineRenderer* line = NextPathLine.Get()) line->SetPositionCount(0);
    if (Engine::SceneObject* marker = RaycastMarker.Get()) {
        marker->SetActive(hitSomething);
        if (hitSomething) marker->transform().SetPosition(hit.point);
    }
    SetMarkerColour(Failure);
    SetArcColour(Failure);
    if (Engine::LineRenderer* arc = ArcRaycast.Get()) arc->SetPositions(_arcPositions);
    _arcPositions.clear();
    return {};
}

void ArcDrawer::Reset() {
    WW_ASSERT_MAIN_THREAD("ArcDrawer::Reset");
    if (Engine::LineRenderer* arc = ArcRaycast.Get()) arc->SetPositionCount(0);
    if (Engine::SceneObject* marker = RaycastMarker.Get()) marker->SetActive(false);
}

} // namespace Verrin::Locomotion::Arc_Drawer
