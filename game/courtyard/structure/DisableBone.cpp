/*
 * Samples the bone's pose once in Start and writes the chosen parts back in LateUpdate, with
 * `_started` telling whether there is a sample to write.
 */
#include "game/courtyard/structure/DisableBone.h"

#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

DisableBone::DisableBone() {
    static const bool registered = (Engine::ComponentTypes::Register<DisableBone>(), true);
    (void)registered;
}

void DisableBone::Start() {
    const Engine::Transform* bone = _REF_Bone.Get();
    if (bone == nullptr) return;
    // `_isLocal` must keep its value after this, since LateUpdate reads it again to choose the
    // space.
    _initRotation = _isLocal ? bone->localRotation() : bone->rotation();
    _initPosition = _isLocal ? bone->localPosition() : bone->position();
    _started = true;
}

void DisableBone::LateUpdate() {
    Engine::Transform* bone = _REF_Bone.Get();
    // A bone set only after Start is not held: no pose was sampled, and the defaults would be
    // written instead.
    if (bone == nullptr || !_started) return;
    if (_DisableRotation) {
        if (_isLocal)
            bone->SetLocalRotation(_initRotation);
        else
            bone->SetRotation(_initRotation);
    }
    if (_DisablePosition) {
        if (_isLocal)
            bone->SetLocalPosition(_initPosition);
        else
            bone->SetPosition(_initPosition);
    }
}

} // namespace WildWeave
