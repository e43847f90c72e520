#pragma once
// Headset: selects the object the hand points at on the floor in front of it. Only the part of the
// pointing ray below a plane a little above the floor is searched, with a cone around it; eye tracking
// widens and lengthens the cone and measures candidates from the gaze line. Planar and minimum
// distances are measured to the candidate collider's bounds centre; a level pointing ray counts as not
// reaching the plane, and the floor adjustment moves the plane. With its hand gone it selects nothing.
#include <memory>

#include "engine/di/Injector.h"

#include "packages/common/math/Range.h"
#include "packages/common/physics/VerrinPhysics.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/reach-assist/ReachAssistTrigger.h"

namespace Verrin::Scene::User {
class IUserInfo;
}
namespace Verrin::Locomotion {
class IFloorAdjustment;
}

namespace Verrin::ReachAssist {

class ReachAssistOverlapConeTrigger final : public ReachAssistTrigger {
public:
    struct Settings {
        // Degrees from the axis to the cone's side.
        float _angle = 15.0f;
        // max: the cone's length; min: nothing nearer the origin is selected.
        Common::Range _distanceRange{0.5f, 5.0f};
        int32_t _layerMask = -1;
        // Height of the search plane above the floor.
        float _distanceFromGround = 0.5f;
        // Horizontal limit from the origin.
        float _maxPlanarDistance = 5.0f;
        // What can block the line of sight from the origin to an object.
        int32_t _layersToIncludeForLinecast = 0;
        float _minimumUserScaleToReachAssist = 0.0f;
        float _maxAngleBetweenGazeAndHandDirection = 45.0f;
    };

    static constexpr float EyeTrackingConeScale = 2.5f;
    static constexpr float EyeTrackingReleaseFactor = 0.1f;

    // origin: the hand's reach origin; its forward is the pointing direction.
    ReachAssistOverlapConeTrigger(std::shared_ptr<Common::ITransform> origin, Settings settings,
                                  std::shared_ptr<Scene::User::IUserInfo> userInfo)
        : _origin(std::move(origin)), _settings(settings), _userInfo(std::move(userInfo)) {}

    // The floor adjustment comes from the container; without one the floor is not adjusted.
    void InjectMembers(Engine::DI::Injector& in);
    void SetFloorAdjustment(std::shared_ptr<Locomotion::IFloorAdjustment> floorAdjustment) {
        _floorAdjustment = std::move(floorAdjustment);
    }

protected:
    void ProcessReachAssistSelection() override;

private:
    // The cheap tests of a candidate; the line of sight, a cast, is asked only of those that could win.
    bool IsValidCandidate(Common::VerrinPhysics::ConeHit<Common::PhysicsBody> hit, Entities::Entity& entity);
    bool HasLineOfSight(Common::VerrinPhysics::ConeHit<Common::PhysicsBody> hit, const Entities::Entity& entity);

    std::shared_ptr<Locomotion::IFloorAdjustment> _floorAdjustment;
    std::shared_ptr<Common::ITransform> _origin;
    Settings _settings;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    // The incumbent handed to the cone search: the entity published last, which keeps a selection steady.
    Entities::Entity _currentGrabbableEntity;
    Engine::Vector3 _searchOrigin;
};

} // namespace Verrin::ReachAssist
