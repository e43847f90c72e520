#pragma once
// The installer of the player's rig. It binds one shared UserEntities and, for each hand, the hand's
// Entity under the id Hand::Left or Hand::Right, resolved from a sub-container made from the hand's
// object template: a copy of the template under the rig transform (made once, at the first resolve),
// whose installers (UserHandInstaller) run in that sub-container and whose injectable components it
// then injects, all before the copy wakes. Each hand template carries a UserHandInstaller and an
// entity proxy. UserEntities takes User from the container's Entity binding without id, which the
// rig's own entity provides.
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace Verrin::Interaction {

// The object template of each hand.
struct HandPrefabs {
    Engine::Handle<Engine::ObjectTemplate> LeftHand;
    Engine::Handle<Engine::ObjectTemplate> RightHand;
};

class UserInstaller : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    void InstallBindings() override;

    // Editor data: the hand templates and the transform the hands are made under (none: the scene root).
    void SetHandPrefabs(HandPrefabs handPrefabs) { _handPrefabs = handPrefabs; }
    void SetParentRigTransform(Engine::Transform* parentRigTransform) { _parentRigTransform = parentRigTransform; }

private:
    HandPrefabs _handPrefabs;
    Engine::Handle<Engine::Transform> _parentRigTransform;
};

} // namespace Verrin::Interaction
