/*
 * Writes a configured scale over the entity's recorded original scale during Awake; later calls to
 * SetScaleToSet change the stored number but not the entity.
 */
#include "game/concepts/presentation/OriginalScaleOverride.h"

#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/OriginalComponent.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Components::ScaleComponent;
using Verrin::Entities::Components::Overrides::OriginalComponent;

void OriginalScaleOverride::Awake() {
    // With no entity found, the override is skipped and nothing is written.
    if (!Verrin::Entities::TryGetEntity(*this, _entity)) return;
    _entity.Set(OriginalComponent<ScaleComponent>{ScaleComponent(_scaleToSet)});
}

} // namespace WildWeave
