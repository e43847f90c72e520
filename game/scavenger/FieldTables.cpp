/*
 * Describes the scavenger types to the engine by name and member pointer, all inside one guarded
 * call. Values carried by entities get three registrations: a field table, a boxed value type and
 * a component registry. Scene components and the dialog struct get a field table only. Run-time
 * state such as subscriptions and injected references is left out of the tables.
 */
#include "game/scavenger/FieldTables.h"

#include <string>

#include "engine/scene/Transform.h"
#include "engine/scene/data/FieldTable.h"
#include "game/scavenger/EquipWearableOnAwake.h"
#include "game/scavenger/EquippableSlotIDComponent.h"
#include "game/scavenger/ForceEquipVoiceRingToHandOnGrab.h"
#include "game/scavenger/IEquippableSlotComponent.h"
#include "game/scavenger/RingOfVoice.h"
#include "game/scavenger/RingOfVoiceForceEquip.h"
#include "game/scavenger/VoiceDisclaimer.h"
#include "game/scavenger/WearableObject.h"
#include "packages/common/types/TypeReferenceCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace Scavenger_Update {

namespace {

// A slot kind as an entity component value of lists, its scale its one field.
template <EquippableSlotComponent T>
void RegisterSlotKindTable(const std::string& name) {
    // The table name is put together from text, for example "Scavenger_Update." and
    // "EarEquippableSlotComponent", so renaming the C++ type does not change it.
    Engine::FieldTableBuilder<T>("Scavenger_Update." + name, "WildWeave").Field("Scale", &T::Scale).Register();
    Verrin::Entities::BoxedValueTypes::Register<T>();
    Verrin::Entities::Components::EntityComponentsRegistry<T>::RegisterType();
}

} // namespace

// EquipWearableOnAwake names this function as a friend, which is what lets the lambda below take
// pointers to its private fields. Moving that table to another function would lose the access.
void RegisterScavengerFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Scavenger", [] {
        using Engine::FieldTableBuilder;
        // The name is passed as text beside the type, and nothing checks that the two agree. A
        // kind added to EquippableSlotKinds needs a line here as well, or it has no field table.
        RegisterSlotKindTable<EarEquippableSlotComponent>("EarEquippableSlotComponent");
        RegisterSlotKindTable<EyesEquippableSlotComponent>("EyesEquippableSlotComponent");
        RegisterSlotKindTable<FingerEquippableSlotComponent>("FingerEquippableSlotComponent");
        RegisterSlotKindTable<ForeheadEquippableSlotComponent>("ForeheadEquippableSlotComponent");
        RegisterSlotKindTable<HeadEquippableSlotComponent>("HeadEquippableSlotComponent");
        RegisterSlotKindTable<HelmetEquippableSlotComponent>("HelmetEquippableSlotComponent");
        RegisterSlotKindTable<MouthEquippableSlotComponent>("MouthEquippableSlotComponent");
        RegisterSlotKindTable<TeethEquippableSlotComponent>("TeethEquippableSlotComponent");
        // The same three steps as for a slot kind, written out because the one field is _slotId
        // and not Scale.
        FieldTableBuilder<EquippableSlotIDComponent>("Scavenger_Update.EquippableSlotIDComponent", "WildWeave")
            .Field("_slotId", &EquippableSlotIDComponent::_slotId)
            .Register();
        Verrin::Entities::BoxedValueTypes::Register<EquippableSlotIDComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<EquippableSlotIDComponent>::RegisterType();
        // The struct is empty, so its table holds a name and no fields: being present on a hand is
        // all it says. It still needs the two registrations below to be usable as an entity
        // component value.
        FieldTableBuilder<ForceEquipVoiceRingToHandOnGrab>("Scavenger_Update.ForceEquipVoiceRingToHandOnGrab", "WildWeave").Register();
        Verrin::Entities::BoxedValueTypes::Register<ForceEquipVoiceRingToHandOnGrab>();
        Verrin::Entities::Components::EntityComponentsRegistry<ForceEquipVoiceRingToHandOnGrab>::RegisterType();

        // A factory, so each field that holds type references gets a codec of its own.
        // _wearableType is a list and wraps it in a List codec; the require and exclude fields use
        // it directly.
        const auto typeName = [] { return Verrin::Common::TypeNameCodec(); };
        FieldTableBuilder<WearableObject>("Scavenger_Update.WearableObject", "WildWeave")
            .Field("_wearableType", &WearableObject::_wearableType, Engine::Codecs::List(typeName()))
            .Field("_attachDistance", &WearableObject::_attachDistance)
            .Field("_anchor", &WearableObject::_anchor)
            .Field("_offsetPos", &WearableObject::_offsetPos)
            .Field("_offsetRot", &WearableObject::_offsetRot)
            .Field("_requireComponent", &WearableObject::_requireComponent, typeName())
            .Field("_excludeComponent", &WearableObject::_excludeComponent, typeName())
            .Register();
        // The ring has no editor data: its references are injected and its flags change only at
        // run time.
        FieldTableBuilder<RingOfVoice>("Scavenger_Update.RingOfVoice", "WildWeave").Register();
        FieldTableBuilder<RingOfVoiceForceEquip>("Scavenger_Update.RingOfVoiceForceEquip", "WildWeave")
            .Field("_excludeComponent", &RingOfVoiceForceEquip::_excludeComponent, typeName())
            .Register();
        // _saveData has no entry because it comes from injection, not from the scene's data.
        FieldTableBuilder<EquipWearableOnAwake>("Scavenger_Update.EquipWearableOnAwake", "WildWeave")
            .Field("_wearableObject", &EquipWearableOnAwake::_wearableObject)
            .Field("_slotID", &EquipWearableOnAwake::_slotID)
            .Register();
        using Dialog = VoiceDisclaimer::Dialog;
        // Dialog has a table of its own because three fields of VoiceDisclaimer are handled as
        // this struct. A field added to Dialog is listed once here and then serves all three.
        FieldTableBuilder<Dialog>("Scavenger_Update.VoiceDisclaimer.Dialog", "WildWeave")
            .Field("Title", &Dialog::Title)
            .Field("Message", &Dialog::Message)
            .Field("Buttons", &Dialog::Buttons)
            .Register();
        // Makes a new struct codec for each of the three dialog fields.
        const auto dialog = [] { return Engine::Codecs::Struct<Dialog>(); };
        FieldTableBuilder<VoiceDisclaimer>("Scavenger_Update.VoiceDisclaimer", "WildWeave")
            .Field("_ignorePlatformMask", &VoiceDisclaimer::_ignorePlatformMask)
            .Field("_consentDialog", &VoiceDisclaimer::_consentDialog, dialog())
            .Field("_permissionWarningDialog", &VoiceDisclaimer::_permissionWarningDialog, dialog())
            .Field("_userHasDeniedDialog", &VoiceDisclaimer::_userHasDeniedDialog, dialog())
            .Register();
    });
}

} // namespace Scavenger_Update
