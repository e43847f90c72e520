/*
 * Turns a hit into two calls on the linked cell door, a stop and then a move the other way, and
 * leaves it to the door to refuse when it is not closing.
 */
#include "game/dungeon/mechanisms/DoorCollisionDetection.h"

#include <algorithm>

#include "engine/animation/AnimationState.h"
#include "engine/physics/Collision.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

DoorCollisionDetection::DoorCollisionDetection() {
    static const bool registered = (Engine::ComponentTypes::Register<DoorCollisionDetection>(), true);
    (void)registered;
}

void DoorCollisionDetection::OnCollisionEnter(const Engine::Collision& collision) {
    const Engine::SceneObject* other = collision.sceneObject();
    if (other == nullptr || !_layersToCollideWith.Contains(other->layer())) return;
    MechanicalCellDoor* door = _mechanicalCellDoor.Get();
    if (door == nullptr) return;
    // Read before the close stops: how far the closing clip had come.
    const Engine::ClipState* state = door->AnimState();
    const float reached = state != nullptr ? std::clamp(static_cast<float>(state->normalizedTime()), 0.0f, 1.0f) : 1.0f;
    if (!door->InterruptClosing()) return;
    // The stop has left the door counted as closed, so the next state is the opening. A close
    // stopped at 0.3 reopens from 0.7; without a clip state reached is 1 and the opening runs from
    // 0.
    door->PlayNextDoorState(1.0f - reached);
}

} // namespace Verrin::WildWeave::TESSERA::Prototypes
