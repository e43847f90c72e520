/*
 * Looks the main camera up on each call and keeps no pointer, so a replaced or destroyed camera
 * takes effect at the next call.
 */
#include "game/ruins/RuinsManager.h"

#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"

namespace Verrin::WildWeave::Ruins {

Engine::Vector3 RuinsManager::GetPlayerPos() {
    const Engine::Camera* camera = Engine::Camera::main();
    return camera != nullptr ? camera->transform().position() : Engine::Vector3::zero();
}

Engine::Vector3 RuinsManager::GetPlayerDirection() {
    const Engine::Camera* camera = Engine::Camera::main();
    // The fallback has zero length, not unit length.
    return camera != nullptr ? camera->transform().forward() : Engine::Vector3::zero();
}

} // namespace Verrin::WildWeave::Ruins
