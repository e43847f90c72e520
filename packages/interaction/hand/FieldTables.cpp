/*
 * Publishes the finger and palm collider lists of HandColliders as named fields, each read through
 * a lambda and written through the component's own setter.
 */
#include "packages/interaction/hand/FieldTables.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/interaction/hand/HandColliders.h"

namespace Verrin::Interaction::Hand {

namespace {

// Resolves handle by handle and keeps null results, so positions survive: HandColliders::Awake
// turns a finger's position into its ColliderType, and dropping a dead entry would shift the
// fingers after it.
std::vector<Engine::Collider*> HandColliderList(const std::vector<Engine::Handle<Engine::Collider>>& handles) {
    std::vector<Engine::Collider*> colliders;
    for (const auto& handle : handles) colliders.push_back(handle.Get());
    return colliders;
}

} // namespace

void RegisterInteractionHandFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Interaction.Hand", [] {
        Engine::FieldTableBuilder<HandColliders>("Verrin.Interaction.Hand.HandColliders", "Verrin.Interaction")
            .Field("_fingerColliders", [](const HandColliders& h) { return HandColliderList(h._fingerColliders); },
                   &HandColliders::SetFingerColliders)
            .Field("_palmColliders", [](const HandColliders& h) { return HandColliderList(h._palmColliders); },
                   &HandColliders::SetPalmColliders)
            .Register();
    });
}

} // namespace Verrin::Interaction::Hand
