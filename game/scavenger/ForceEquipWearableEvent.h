#pragma once
// Asks the wearable it is raised on to put itself on WearableSlotEntity (WearableObject, its only
// receiver).
#include "packages/entities/core/Entity.h"

namespace Scavenger_Update {

struct ForceEquipWearableEvent {
    Verrin::Entities::Entity WearableSlotEntity;

    ForceEquipWearableEvent() = default;
    explicit ForceEquipWearableEvent(Verrin::Entities::Entity wearableSlotEntity)
        : WearableSlotEntity(wearableSlotEntity) {}
};

} // namespace Scavenger_Update
