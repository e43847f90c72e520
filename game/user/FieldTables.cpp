/*
 * Describes components, an event and the effect handler's entries by name and field, so that data
 * can refer to them by those strings. RegisterUserFieldTables builds the tables one after another;
 * EffectEntry supplies the part shared by the three entry types, and each call adds its own fields
 * before Register. The strings are separate from the C++ identifiers: renaming a member leaves its
 * key unchanged, while changing a string changes the name under which data finds it.
 */
#include "game/user/FieldTables.h"

#include "engine/core/TypeBuilder.h"
#include "engine/scene/data/FieldTable.h"
#include "game/user/ToggleUserInputEventHandler.h"
#include "game/user/UserEntityEventEffectHandler.h"
#include "game/user/UserSpawnPoint.h"
#include "game/user/UserSpawnPointSetEvent.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/types/TypeReferenceCodec.h"

namespace Verrin::WildWeave::User {

namespace {

using EffectHandler = ::Verrin::WildWeave::Entities::UserEntityEventEffectHandler;

// An entry's own fields after the ones every entry has.
template <class TEntry>
Engine::FieldTableBuilder<TEntry> EffectEntry(const std::string& name) {
    // The entry's name goes behind the handler's own, so "SpawnPrefab" becomes
    // "Verrin.WildWeave.Entities.UserEntityEventEffectHandler.SpawnPrefab".
    Engine::FieldTableBuilder<TEntry> builder("Verrin.WildWeave.Entities.UserEntityEventEffectHandler." + name, "WildWeave");
    builder.template Implements<EffectHandler::EventToTrigger>()
        .Field("EntityEvent", &TEntry::EntityEvent)
        .Field("PositionToUse", &TEntry::PositionToUse,
               Engine::Codecs::Enum<EffectHandler::Position>({{"User", EffectHandler::Position::User},
                                                              {"TargetEntity", EffectHandler::Position::TargetEntity},
                                                              {"SourceEntity", EffectHandler::Position::SourceEntity}}));
    // Returned unregistered so the caller can append fields; the chain at the call has to end in
    // Register for the entry to be entered.
    return builder;
}

} // namespace

void RegisterUserFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.User", [] {
        Engine::FieldTableBuilder<ToggleUserInputEventHandler>("Verrin.WildWeave.User.ToggleUserInputEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<UserSpawnPoint>("Verrin.WildWeave.User.UserSpawnPoint", "WildWeave").Register();
        // A name for scene files that listen for the player's placement.
        Engine::FieldTableBuilder<UserSpawnPointSetEvent>("Verrin.WildWeave.User.UserSpawnPointSetEvent", "WildWeave").Register();

        // The shared base is entered as an interface: it gets no fields of its own here, and the
        // entries below name it through Implements.
        Engine::TypeBuilder<EffectHandler::EventToTrigger>("Verrin.WildWeave.Entities.UserEntityEventEffectHandler.EventToTrigger", "WildWeave")
            .Interface()
            .Register();
        EffectEntry<EffectHandler::SpawnPrefab>("SpawnPrefab").Field("_prefabToSpawn", &EffectHandler::SpawnPrefab::_prefabToSpawn).Register();
        EffectEntry<EffectHandler::SpawnAudioAsset>("SpawnAudioAsset")
            .Field("_audioToSpawn", &EffectHandler::SpawnAudioAsset::_audioToSpawn)
            .Register();
        EffectEntry<EffectHandler::PlayHapticActionSO>("PlayHapticActionSO")
            .Field("_hapticAction", &EffectHandler::PlayHapticActionSO::_hapticAction)
            .Field("_playOnLeftHand", &EffectHandler::PlayHapticActionSO::_playOnLeftHand)
            .Field("_playOnRightHand", &EffectHandler::PlayHapticActionSO::_playOnRightHand)
            .Register();
        // The list is polymorphic, so one handler can hold a mix of the entry types above, each
        // element with its own set of fields.
        Engine::FieldTableBuilder<EffectHandler>("Verrin.WildWeave.Entities.UserEntityEventEffectHandler", "WildWeave")
            .Field("_eventsToTrigger", &EffectHandler::_eventsToTrigger,
                   Engine::Codecs::List(Engine::Codecs::Polymorphic<EffectHandler::EventToTrigger>()))
            .Register();
    });
}

} // namespace Verrin::WildWeave::User
