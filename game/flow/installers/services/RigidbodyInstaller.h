#pragma once
// Makes an object's rigid body injectable (see GenericComponentInstaller).
#include "engine/physics/RigidBody.h"
#include "game/flow/installers/injection/GenericComponentInstaller.h"

namespace Verrin::WildWeave {

class RigidbodyInstaller final : public GenericComponentInstaller<Engine::RigidBody> {
public:
    RigidbodyInstaller();
    static void CopyFields(const RigidbodyInstaller& from, RigidbodyInstaller& to) { to.CopyComponentFrom(from); }
};

} // namespace Verrin::WildWeave
