/*
 * Awake writes one name-to-slot entry into the injected save data, so the references must be in
 * place before it runs. With no wearable or no save data it does nothing.
 */
#include "game/scavenger/EquipWearableOnAwake.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"

namespace Scavenger_Update {

EquipWearableOnAwake::EquipWearableOnAwake() {
    static const bool registered =
        (Engine::ComponentTypes::Register<EquipWearableOnAwake>(&EquipWearableOnAwake::CopyFields), true);
    (void)registered;
}

void EquipWearableOnAwake::CopyFields(const EquipWearableOnAwake& from, EquipWearableOnAwake& to) {
    // _saveData is not copied: a copy needs its own injection before Awake, or it records nothing.
    to._wearableObject = from._wearableObject;
    to._slotID = from._slotID;
}

void EquipWearableOnAwake::OnAfterClone(const Engine::ComponentRemap& remap) {
    Engine::SceneObject* wearable = _wearableObject.Get();
    if (wearable == nullptr) return;
    // After CopyFields the handle still refers to the source's wearable; the remap works on
    // Transforms, so the object is reached through its own.
    Engine::Transform* copy = remap.Map(&wearable->transform());
    _wearableObject = &copy->sceneObject();
}

void EquipWearableOnAwake::InjectMembers(Engine::DI::Injector& in) { in(_saveData); }

void EquipWearableOnAwake::Awake() {
    const Engine::SceneObject* wearable = _wearableObject.Get();
    if (wearable == nullptr || _saveData == nullptr) return;
    // The key is the object's name, so wearables with equal names share one entry.
    _saveData->EquippedWearables()[wearable->name()] = _slotID;
}

} // namespace Scavenger_Update
