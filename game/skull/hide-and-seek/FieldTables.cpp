/*
 * Makes the hide and seek's types known by name to the engine and the entity system. One guarded
 * call registers the hiding-place mark three ways, the hiding mark as an entity component only,
 * and then a table that ties each listed setting of the game component to a string name. It has to
 * run before code that relies on these types, so the test fixture calls it ahead of creating the
 * component.
 */
#include "game/skull/hide-and-seek/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/flow/events/ThraneSceneMaskCodec.h"
#include "game/skull/hide-and-seek/BonewickHideAndSeek.h"
#include "game/skull/hide-and-seek/HideAndSeekComponents.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace WildWeave {

void RegisterSkullHideAndSeekFieldTables() {
    // The string is the key of the guard: the block runs for the first call with it, so repeated
    // calls, such as one per test, do not register the types twice.
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.HideAndSeek", [] {
        using Engine::FieldTableBuilder;
        // The struct has no fields, so its table is empty and gives the type nothing but its name.
        FieldTableBuilder<BonewickHidingPlaceComponent>("WildWeave.BonewickHidingPlaceComponent", "WildWeave").Register();
        Verrin::Entities::BoxedValueTypes::Register<BonewickHidingPlaceComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<BonewickHidingPlaceComponent>::RegisterType();
        // This mark gets no field table and no boxed form, unlike the hiding place above.
        Verrin::Entities::Components::EntityComponentsRegistry<BonewickIsInHideAndSeekComponent>::RegisterType();

        using H = BonewickHideAndSeek;
        // Each string is the name a setting is found under and the member pointer is where its
        // value lives. Renaming a member leaves the name intact; changing a string breaks the
        // match with data that uses the old one.
        FieldTableBuilder<H>("WildWeave.BonewickHideAndSeek", "WildWeave")
            .Field("_durationToTriggerHideAndSeek", &H::_durationToTriggerHideAndSeek)
            .Field("_staringDurationToFindBonewick", &H::_staringDurationToFindBonewick)
            .Field("_durationForHideAndSeekHint", &H::_durationForHideAndSeekHint)
            .Field("_durationToCancelHideAndSeek", &H::_durationToCancelHideAndSeek)
            .Field("_durationUntilTeleportingBackIfFound", &H::_durationUntilTeleportingBackIfFound)
            .Field("_teleportBackSceneMask", &H::_teleportBackSceneMask)
            .Field("_angleLookAtBonewickHorizontal", &H::_angleLookAtBonewickHorizontal)
            .Field("_angleLookAtBonewickVertical", &H::_angleLookAtBonewickVertical)
            .Field("_maxLookAtAngle", &H::_maxLookAtAngle)
            .Field("_hideAndSeekTriggeredAudio", &H::_hideAndSeekTriggeredAudio)
            .Field("_foundBonewickReactionAudio", &H::_foundBonewickReactionAudio)
            .Field("_userPeekingInHideAndSeekAudio", &H::_userPeekingInHideAndSeekAudio)
            .Field("_userCancelledHideAndSeekAudio", &H::_userCancelledHideAndSeekAudio)
            .Field("_hideAndSeekHintAudio", &H::_hideAndSeekHintAudio)
            .Field("_hideAndSeekStartedAudio", &H::_hideAndSeekStartedAudio)
            .Field("_teleportAudio", &H::_teleportAudio)
            .Field("_poofEffect", &H::_poofEffect)
            .Field("_layersToIncludeForLinecast", &H::_layersToIncludeForLinecast)
            .Field("_minDistanceFromHidingSpotToTriggerFind", &H::_minDistanceFromHidingSpotToTriggerFind)
            .Register();
    });
}

} // namespace WildWeave
