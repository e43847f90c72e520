/*
 * Resolves the skeleton once in Awake, then uses Update as a poll that ends by disabling the
 * component, whether the attachment worked or failed.
 */
#include "game/snippets/body-tracking/SetOVRParentBone.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Snippets {

void SetOVRParentBone::Awake() { _skeleton = GetComponentInParent<Engine::HeadsetSkeletonComponent>(); }

void SetOVRParentBone::Update() {
    Engine::HeadsetSkeletonComponent* skeleton = _skeleton.Get();
    if (skeleton == nullptr) {
        Engine::Log::Error(
            "SetOVRParentBone on '" + sceneObject().name() + "' has no skeleton on its object or its parents.", this);
        SetEnabled(false);
        return;
    }
    // Not being ready is no error: the component stays enabled and asks again next frame. Looking
    // up the bone earlier could report a missing bone that is merely not built yet.
    if (!skeleton->IsInitialized()) return;
    Engine::Transform* bone = skeleton->BoneTransform(_parentBone);
    if (bone == nullptr) {
        Engine::Log::Error("SetOVRParentBone on '" + sceneObject().name() + "': the skeleton has no bone " +
                               std::to_string(_parentBone) + ".",
                           this);
    } else {
        transform().SetParent(bone, false);
    }
    SetEnabled(false);
}

} // namespace Snippets
