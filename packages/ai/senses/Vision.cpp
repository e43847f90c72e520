/*
 * Refreshes the seen entity on each update by handing itself and the current user entity to
 * VisionExtensions, which reads the eye, sight settings and layer back through the accessors. The
 * result replaces the previous one, so nothing is remembered between updates.
 */
#include "packages/ai/senses/Vision.h"

#include "engine/base/Exceptions.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/ai/senses/VisionExtensions.h"

namespace Verrin::AI::SensorySystem::Vision {

Vision::Vision() {
    static const bool registered = (Engine::ComponentTypes::Register<Vision>(), true);
    (void)registered;
}

// A copy (an instantiated template) keeps the settings, not what it saw.
Vision::Vision(const Vision& other)
    : BaseSense(other),
      Engine::IInjectableComponent(other),
      _sightParameters(other._sightParameters),
      _centerEyeTransform(other._centerEyeTransform),
      _sightLayer(other._sightLayer),
      _userEntity(other._userEntity) {}

void Vision::InjectMembers(Engine::DI::Injector& in) { in(_userEntity); }

Engine::Transform& Vision::CenterEye() const {
    Engine::Transform* eye = _centerEyeTransform.Get();
    if (eye == nullptr)
        throw Engine::NullReferenceException("The vision on '" + sceneObject().name() + "' has no eye transform.");
    return *eye;
}

void Vision::UpdateSense() {
    // Without a user the child search ends at once with the null entity; the eye is asked for only
    // when a child is tested.
    const Verrin::Entities::Entity user = _userEntity == nullptr ? Verrin::Entities::Entity::Null : _userEntity->User;
    _objectSeen = VisionExtensions::CanSeeUser(*this, user);
}

} // namespace Verrin::AI::SensorySystem::Vision
