/*
 * Registers the hand component with its own copy function and, after a clone, passes the four
 * reference points through the remap.
 */
#include "packages/scene/user/HandReferences.h"

#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::Scene::User {

namespace {
void RegisterHandReferencesCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<HandReferences>(&HandReferences::CopyFields), true);
    (void)registered;
}
} // namespace

HandReferences::HandReferences() { RegisterHandReferencesCopy(); }

// Leaves _grabHandler untouched, so the copy never takes over the source hand's handler.
void HandReferences::CopyFields(const HandReferences& from, HandReferences& to) {
    to.SetReferences(from.Palm(), from.Forward(), from.IndexFingerTip(), from.Pointer());
}

// Until this runs, a copied hand still holds the transforms CopyFields took from the source.
void HandReferences::OnAfterClone(const Engine::ComponentRemap& remap) {
    SetReferences(remap.Map(Palm()), remap.Map(Forward()), remap.Map(IndexFingerTip()), remap.Map(Pointer()));
}

} // namespace Verrin::Scene::User
