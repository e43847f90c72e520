/*
 * Update keeps no state of its own: the spot's transform holds the last hit's result.
 */
#include "game/dungeon/hazards/Lighthound_Turret.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace TESSERA::Code::Snippets {

void Lighthound_Turret::Update() {
    Engine::Transform* beam = _DirectionObject.Get();
    Engine::Transform* spot = _PointLight.Get();
    if (beam == nullptr || spot == nullptr) return;
    Engine::RaycastHit hit;
    // The offset is world up, not the surface normal: a wall hit at (-49.5, 4, 0) puts the spot at
    // (-49.5, 5, 0).
    if (Engine::Physics::Raycast(beam->position(), beam->forward(), hit, BeamLength, _layerMask.value))
        spot->SetPosition(hit.point + Engine::Vector3::up());
}

} // namespace TESSERA::Code::Snippets
