#pragma once
// The sense that decides whether the player is in view: at each update the most interesting visible
// point of interest among the user entity's direct children (VisionExtensions::CanSeeUser), or the
// null entity. The eye transform gives the eye position and the view direction; without one the first
// update fails with a NullReferenceException (a set-up error).
#include <memory>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "packages/ai/senses/BaseSense.h"
#include "packages/ai/senses/EyeSight.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"

namespace Verrin::AI::SensorySystem::Vision {

class Vision : public BaseSense, public Engine::IInjectableComponent {
public:
    Vision();
    Vision(const Vision& other);

    void InjectMembers(Engine::DI::Injector& in) override;
    void UpdateSense() override;

    // NullReferenceException without an eye transform.
    Engine::Transform& CenterEye() const;
    const EyeSight& Sight() const noexcept { return _sightParameters; }
    Engine::LayerMask SightLayer() const noexcept { return _sightLayer; }
    Verrin::Entities::Entity GetFirstObjectSeen() const noexcept { return _objectSeen; }

    EyeSight _sightParameters;
    Engine::Handle<Engine::Transform> _centerEyeTransform;
    Engine::LayerMask _sightLayer;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntity;

private:
    Verrin::Entities::Entity _objectSeen;
};

} // namespace Verrin::AI::SensorySystem::Vision
