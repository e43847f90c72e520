/*
 * Turns the leaf's speed into sound in each frame and keeps no state of its own between frames:
 * the audio source itself tells whether the creak is running. The collision exemptions are made
 * once, in Start, and cover only the colliders the listed objects have at that time.
 */
#include "game/courtyard/articulated/ArticulationDoor.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/scene/ComponentTypes.h"
#include "game/entities/AudioClipComponentExtensions.h"

namespace WildWeave {

ArticulationDoor::ArticulationDoor() {
    static const bool registered = (Engine::ComponentTypes::Register<ArticulationDoor>(), true);
    (void)registered;
}

void ArticulationDoor::Start() {
    Engine::Collider* door = _doorCollider.Get();
    if (door == nullptr) return;
    std::vector<Engine::Collider*> colliders;
    for (const Engine::Handle<Engine::SceneObject>& house : _houseObjects) {
        Engine::SceneObject* object = house.Get();
        if (object == nullptr) continue;
        colliders.clear();
        object->GetComponents(colliders);
        for (Engine::Collider* collider : colliders) Engine::Physics::IgnoreCollision(door, collider, true);
    }
}

void ArticulationDoor::Update() {
    Engine::ArticulationBody* leaf = _articulationBody.Get();
    if (leaf == nullptr) return;
    const float speed = leaf->velocity().magnitude();
    if (Engine::AudioSource* creak = _audioSource.Get()) {
        if (speed >= CreakSpeed) {
            // Started only from silence, so a moving leaf doesn't start the creak anew in each
            // frame.
            if (!creak->isPlaying()) creak->Play();
            // At 0.4 m/s the volume is 0.4; from 1 m/s up it stays at 1.
            creak->SetVolume(std::min(speed, 1.0f));
        } else if (creak->isPlaying()) {
            creak->Stop();
        }
    }
    Engine::Transform* slamPoint = _slamPoint.Get();
    if (speed < SlamSpeed || slamPoint == nullptr) return;
    // Measured from the leaf's own origin, so _slamPoint belongs where that origin lies when the
    // door is shut.
    if (Engine::Vector3::Distance(leaf->transform().position(), slamPoint->position()) > SlamDistance) return;
    if (Verrin::Audio::AudioAsset* slam = _slamSound.Get())
        AudioClipComponentExtensions::AsNewEntity(*slam).WithPosition(slamPoint->position()).SpawnedBy(_entity);
}

} // namespace WildWeave
