/*
 * Registers the copy function with the first pot and carries the water trigger through cloning.
 */
#include "game/tower/Pot.h"

#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"

namespace WildWeave {

Pot::Pot() {
    static const bool registered = (Engine::ComponentTypes::Register<Pot>(&Pot::CopyFields), true);
    (void)registered;
}

void Pot::CopyFields(const Pot& from, Pot& to) { to.REF_WaterTrigger = from.REF_WaterTrigger; }

// Runs after CopyFields, whose handle still names the source's collider.
void Pot::OnAfterClone(const Engine::ComponentRemap& remap) { REF_WaterTrigger = remap.Map(REF_WaterTrigger.Get()); }

} // namespace WildWeave
