/*
 * Links the object that contains a hand's colliders to the hand's entity proxy. Awake looks up
 * HandColliders on the same scene object, and Start creates the link, so the proxy must be
 * injected or set before Start runs.
 */
#include "game/hands/HandCollidersEntityReference.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/entities/proxies/EntityProxyReference.h"

namespace WildWeave {

void HandCollidersEntityReference::Awake() {
    _handColliders = sceneObject().GetComponent<Verrin::Interaction::Hand::HandColliders>();
}

void HandCollidersEntityReference::Start() {
    Verrin::Interaction::Hand::HandColliders* colliders = _handColliders.Get();
    Engine::Transform* container = colliders != nullptr ? colliders->CollidersContainerParent() : nullptr;
    // Both ends of the link are required; if either is missing, an error is logged and no
    // reference is created.
    if (container == nullptr || _userEntity == nullptr) {
        Engine::Log::Error("HandCollidersEntityReference needs HandColliders with a colliders container and the hand's entity proxy.");
        return;
    }
    Verrin::Entities::EntityProxyReference::Create(container->sceneObject(), _userEntity.get());
}

} // namespace WildWeave
