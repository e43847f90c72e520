#pragma once
// An aiming arc and its end marker for callers other than the locomotion modes: the arc bends from the
// aiming pose's forward to its down and lands on ground that the navigation mesh covers.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Verrin::Locomotion::Arc_Drawer {

class ArcDrawer : public Engine::SceneComponent {
public:
    static constexpr float CONST_rotationLerp = 18.0f;
    static constexpr float CONST_requiredYDistanceFromNavmesh = 1.0f;

    int32_t numSteps = 90;
    float timeDelta = 0.05f;
    int32_t ArcMask = -1;
    Engine::Handle<Engine::LineRenderer> ArcRaycast;
    Engine::Handle<Engine::SceneObject> RaycastMarker;
    Engine::Handle<Engine::LineRenderer> NextPathLine;
    Engine::Color Success{0, 1, 0, 1};
    Engine::Color MarkerSuccess{0, 1, 0, 1};
    Engine::Color Failure{1, 0, 0, 1};
    Engine::Color Warning{1, 0.6f, 0, 1};

    // The arc from the start pose; with isStart the aiming pose takes the rotation exactly, otherwise it
    // follows it smoothly. An empty hit (hit false) when no acceptable ground was found.
    Engine::NavMeshHit UpdateTrajectory(Engine::Vector3 arcStartPosition, Engine::Quaternion arcStartRotation,
                                        bool isStart);
    void Reset();
    static bool SamplePositionHelper(Engine::Vector3 p, Engine::NavMeshHit& hit, float yDistance, float xzDistance);

    Engine::Transform* motionControllerLerp() const { return _motionControllerLerp.Get(); }

    void Awake() override;

private:
    void SetArcColour(Engine::Color colour);
    void SetMarkerColour(Engine::Color colour);

    Engine::Handle<Engine::Transform> _motionControllerLerp;
    std::vector<Engine::Vector3> _arcPositions;
};

} // namespace Verrin::Locomotion::Arc_Drawer
