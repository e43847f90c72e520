#pragma once
// The field tables of the physics components (scene and template files): the colliders, the character
// controller, rigid and articulated bodies, constant forces and joints (configurable and fixed), under
// their stored names "Engine.<Class>". Guarded: every caller (tests, the runner) may call it; the
// first call registers.
namespace Engine {

void RegisterPhysicsFieldTables();

} // namespace Engine
