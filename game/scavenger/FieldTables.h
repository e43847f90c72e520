#pragma once
// The field tables of the wearables a player wears (WearableObject, the voice ring and its forced
// equip, EquipWearableOnAwake, the voice disclaimer with its dialogs) and of the slots' entity
// component values (the slot kinds and EquippableSlotIDComponent) for the component lists of scene and
// template files. Guarded; main thread, at start-up.
namespace Scavenger_Update {
void RegisterScavengerFieldTables();
}
