#pragma once
// Makes a wearable start on the player in a given slot: when created, it enters the wearable object's
// name with the slot id in the run's record of worn items (adding or replacing the entry), before the
// wearable starts and puts itself on that slot. Of two naming the same object, the one created last
// decides. Main thread only.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/save/EquippedWearablesSaveData.h"

namespace Scavenger_Update {

class EquipWearableOnAwake : public Engine::SceneComponent, public Engine::IInjectableComponent {
    friend void RegisterScavengerFieldTables();
public:
    EquipWearableOnAwake();
    static void CopyFields(const EquipWearableOnAwake& from, EquipWearableOnAwake& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetSaveData(std::shared_ptr<Verrin::WildWeave::Save::EquippedWearablesSaveData> saveData) {
        _saveData = std::move(saveData);
    }

    // Editor data.
    void SetWearable(Engine::SceneObject* wearableObject, std::string slotID) {
        _wearableObject = wearableObject;
        _slotID = std::move(slotID);
    }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::SceneObject> _wearableObject;
    std::string _slotID;
    std::shared_ptr<Verrin::WildWeave::Save::EquippedWearablesSaveData> _saveData;
};

} // namespace Scavenger_Update
