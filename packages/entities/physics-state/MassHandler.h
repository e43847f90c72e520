#pragma once
// Applies an entity's MassComponent to its physics body whenever the component is set. OnInitialize (a
// load-time hook, after the first scene has loaded) starts the listening. Main thread only.
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Components {

class MassHandler {
public:
    MassHandler() = delete;

    // Listens to MassComponent changes on every entity. Calling it again changes nothing.
    static void OnInitialize();

    // Sets the body's mass; nothing for an entity without a body. The body refuses (and logs) a mass that
    // is not positive and finite.
    static void OnMassChanged(Entity entity, float mass);
};

} // namespace Verrin::Entities::Components
