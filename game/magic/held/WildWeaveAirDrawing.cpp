/*
 * Spawns one drawing when enabled, then shows, hides and moves that same entity each frame until
 * disabling destroys it. TryGetPose supplies the pose for both the spawn and the per-frame move.
 * The scene object is looked up from the entity each time, so a drawing that was not spawned or no
 * longer exists is skipped.
 */
#include "game/magic/held/WildWeaveAirDrawing.h"

#include "engine/core/Object.h"
#include "engine/input/InputDevices.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

bool WildWeaveAirDrawing::TryGetPose(Engine::Vector3& position, Engine::Quaternion& rotation) const {
    const Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (head == nullptr) return false;
    const Verrin::Common::ITransform& headTransform = head->Transform();
    const float scale = _userInfo->IsVR() ? _userInfo->Scale() : 1.0f;
    // With a headset scale of 2 the drawing sits 1.0 m ahead and 0.4 m below; on a flat screen the
    // scale is 1.
    position = headTransform.position() + headTransform.forward() * (DistanceAhead * scale) -
               headTransform.up() * (DistanceBelow * scale);
    rotation = headTransform.rotation();
    return true;
}

void WildWeaveAirDrawing::OnEnable() {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    if (!_AirDrawingPrefab || !TryGetPose(position, rotation)) return;
    const Verrin::Entities::Entity user = _userEntities != nullptr ? _userEntities->User : Verrin::Entities::Entity::Null;
    _airDrawing = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_AirDrawingPrefab)
                      .WithPosition(position)
                      .WithRotation(rotation)
                      .WithParent(&transform())
                      .SpawnedBy(user);
}

void WildWeaveAirDrawing::Update() {
    WildWeaveBehavior* wildWeave = _wildWeave.Get();
    const Engine::Mouse* mouse = Engine::Mouse::current();
    const bool pointerHeld = mouse != nullptr && mouse->button(Engine::MouseButton::Right).isPressed();
    const bool bothHands = wildWeave != nullptr && wildWeave->LeftHandGrabbed() && wildWeave->RightHandGrabbed();
    Engine::SceneObject* drawing = Verrin::Entities::Components::GetGameObject(_airDrawing);
    if (!bothHands && !pointerHeld) {
        if (drawing != nullptr) drawing->SetActive(false);
        return;
    }
    if (drawing == nullptr) return;
    // Only the change from hidden to shown clears the held particles; clearing on each shown frame
    // would remove newly gathered ones as well.
    if (!drawing->activeSelf()) {
        if (wildWeave != nullptr) wildWeave->ClearSimulatedParticles();
        drawing->SetActive(true);
    }
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    // If the head is lost, the drawing keeps its last pose.
    if (TryGetPose(position, rotation)) drawing->transform().SetPositionAndRotation(position, rotation);
}

void WildWeaveAirDrawing::OnDisable() {
    if (Engine::SceneObject* drawing = Verrin::Entities::Components::GetGameObject(_airDrawing)) Engine::Object::Destroy(drawing);
    // Forgetting the entity makes Drawing return Null and lets the next enable start afresh.
    _airDrawing = Verrin::Entities::Entity::Null;
}

} // namespace WildWeave
