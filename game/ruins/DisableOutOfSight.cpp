/*
 * Compares the way from the player to this object with the view direction each frame and destroys
 * the object once it is far enough behind.
 */
#include "game/ruins/DisableOutOfSight.h"

#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/ruins/RuinsManager.h"

namespace Verrin::WildWeave::Ruins {

void DisableOutOfSight::Update() {
    const Engine::Vector3 toObject = transform().position() - RuinsManager::GetPlayerPos();
    const float distance = toObject.magnitude();
    if (distance <= MinDistance) return;
    const Engine::Vector3 forward = RuinsManager::GetPlayerDirection();
    const float scale = forward.magnitude() * distance;
    // Avoids dividing by zero when there is no view direction; the object then stays.
    if (scale < 1e-15f) return;
    // Behind the view: the angle to the view direction is over 90 degrees.
    if (Engine::Vector3::Dot(forward, toObject) / scale < 0.0f) Engine::Object::Destroy(&sceneObject());
}

} // namespace Verrin::WildWeave::Ruins
