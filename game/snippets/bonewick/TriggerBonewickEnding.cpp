/*
 * Activates one scene object a set delay after SpawnBonewick is called, and keeps the wait in
 * _pending so that OnDestroy can cancel it.
 */
#include "game/snippets/bonewick/TriggerBonewickEnding.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave {

TriggerBonewickEnding::TriggerBonewickEnding() {
    static const bool registered =
        (Engine::ComponentTypes::Register<TriggerBonewickEnding>(&TriggerBonewickEnding::CopyFields), true);
    (void)registered;
}

void TriggerBonewickEnding::CopyFields(const TriggerBonewickEnding& from, TriggerBonewickEnding& to) {
    // _pending is left out, so copying fields does not copy a waiting activation.
    to._bonewickEnding = from._bonewickEnding;
    to._enableDelay = from._enableDelay;
}

void TriggerBonewickEnding::SpawnBonewick() {
    const Engine::Handle<TriggerBonewickEnding> self(this);
    _pending = Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self] {
        // Both handles are resolved when the delay ends; a null one means nothing is activated.
        if (TriggerBonewickEnding* trigger = self.Get())
            if (Engine::Transform* ending = trigger->_bonewickEnding.Get()) ending->sceneObject().SetActive(true);
    }), _enableDelay);
}

} // namespace WildWeave
