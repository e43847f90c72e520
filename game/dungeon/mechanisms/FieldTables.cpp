/*
 * Ties names in stored data to the members and methods of the dungeon's button, its doors and
 * their helpers. One guarded lambda first registers the tables these types build on, then fills
 * one table per type and closes it with Register. The strings are a contract with stored files:
 * when a C++ member is renamed, its string has to stay as it is. A member without an entry, such
 * as the button's _isOpen, is not part of the stored data.
 */
#include "game/dungeon/mechanisms/FieldTables.h"

#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/StoredEvent.h"
#include "game/courtyard/FieldTables.h"
#include "game/dungeon/mechanisms/Door.h"
#include "game/dungeon/mechanisms/DoorCollisionDetection.h"
#include "game/dungeon/mechanisms/MechanicalButton.h"
#include "game/dungeon/mechanisms/MechanicalCellDoor.h"
#include "game/dungeon/mechanisms/MechanicalDoor.h"
#include "game/dungeon/mechanisms/MechanicalDoorFrame.h"
#include "game/dungeon/mechanisms/OnTriggerEnterBroadcaster.h"
#include "game/tower-services/FieldTables.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::TESSERA {

// A caller need not register the courtyard or tower services tables beforehand, since the lambda
// pulls them in itself.
void RegisterMechanismsFieldTables() {
    // The first argument names this group for the once-only guard, so it has to differ from the
    // names of other groups.
    Engine::FieldTables::RegisterOnce("TESSERA.Mechanisms", [] {
        // The button's push button, and the broadcaster the sliding doors' trigger forwards through.
        ::WildWeave::RegisterCourtyardFieldTables();
        ::WildWeave::TowerServices::RegisterTowerServicesFieldTables();
        using Engine::FieldTableBuilder;
        using Prototypes::MechanicalButton;
        // These fourteen fields are the same ones MechanicalButton::CopyFields copies; a new
        // editor field needs a line in both places, or a copied button falls back to its default.
        // The cast on OnButtonTriggerEnter picks the overload without arguments, because the bare
        // name would be ambiguous between the two.
        FieldTableBuilder<MechanicalButton>("TESSERA.Prototypes.MechanicalButton", "TESSERA")
            .Field("_animationSpeedMultiplier", &MechanicalButton::_animationSpeedMultiplier)
            .Field("_layerMask", &MechanicalButton::_layerMask)
            .Field("_opening", &MechanicalButton::_opening)
            .Field("_closing", &MechanicalButton::_closing)
            .Field("_renderer", &MechanicalButton::_renderer)
            .Field("_moveSoundOpen", &MechanicalButton::_moveSoundOpen)
            .Field("_moveSoundClose", &MechanicalButton::_moveSoundClose)
            .Field("_timeBeforeClosing", &MechanicalButton::_timeBeforeClosing)
            .Field("_button", &MechanicalButton::_button)
            .Field("_activateButtonImmediately", &MechanicalButton::_activateButtonImmediately)
            .Field("_desktopOpenCloseRange", &MechanicalButton::_desktopOpenCloseRange)
            .Field("_ButtonPressedEvent", &MechanicalButton::_ButtonPressedEvent)
            .Field("_animationBlendDuration", &MechanicalButton::_animationBlendDuration)
            .Field("_colorTransitionDuration", &MechanicalButton::_colorTransitionDuration)
            .Method("CloseTheButton", &MechanicalButton::CloseTheButton)
            .Method("OnButtonTriggerEnter", static_cast<void (MechanicalButton::*)()>(&MechanicalButton::OnButtonTriggerEnter))
            .Register();

        using Prototypes::MechanicalCellDoor;
        // The event's codec is told of a bool because Arrive raises the event with one: true after
        // an opening, false after a closing. PlayNextDoorState is the one method offered by name;
        // InterruptClosing stays a C++ call, used by DoorCollisionDetection. The nine fields match
        // MechanicalCellDoor::CopyFields and have to be kept in step with it.
        FieldTableBuilder<MechanicalCellDoor>("TESSERA.Prototypes.MechanicalCellDoor", "TESSERA")
            .Field("_DoorOpenedEvent", &MechanicalCellDoor::_DoorOpenedEvent,
                   Engine::StoredEvent::Codec(Engine::MethodArgumentKind::Bool))
            .Field("_animationSpeedMultiplier", &MechanicalCellDoor::_animationSpeedMultiplier)
            .Field("_animationBlendDuration", &MechanicalCellDoor::_animationBlendDuration)
            .Field("_OpeningParticles", &MechanicalCellDoor::_OpeningParticles)
            .Field("_opening", &MechanicalCellDoor::_opening)
            .Field("_closing", &MechanicalCellDoor::_closing)
            .Field("_audioClipMoving", &MechanicalCellDoor::_audioClipMoving)
            .Field("_audioClipClose", &MechanicalCellDoor::_audioClipClose)
            .Field("_extraSound", &MechanicalCellDoor::_extraSound)
            .Method("PlayNextDoorState", &MechanicalCellDoor::PlayNextDoorState)
            .Register();
        using Prototypes::DoorCollisionDetection;
        // Both fields matter for a reaction: a hit is dropped when its layer is not in the mask,
        // and also when the door handle leads to nothing.
        FieldTableBuilder<DoorCollisionDetection>("TESSERA.Prototypes.DoorCollisionDetection", "TESSERA")
            .Field("_layersToCollideWith", &DoorCollisionDetection::_layersToCollideWith)
            .Field("_mechanicalCellDoor", &DoorCollisionDetection::_mechanicalCellDoor)
            .Register();

        using Prototypes::MechanicalDoorFrame;
        // The two lights are stored data, while SwitchLights is listed so that it can be called by
        // name.
        FieldTableBuilder<MechanicalDoorFrame>("TESSERA.Prototypes.MechanicalDoorFrame", "TESSERA")
            .Field("_warningLightSide", &MechanicalDoorFrame::_warningLightSide)
            .Field("_warningLightTop", &MechanicalDoorFrame::_warningLightTop)
            .Method("SwitchLights", &MechanicalDoorFrame::SwitchLights)
            .Register();

        using Prototypes::OnTriggerEnterBroadcaster;
        // The event takes the default codec here, unlike _DoorOpenedEvent above, which names its
        // argument kind.
        FieldTableBuilder<OnTriggerEnterBroadcaster>("TESSERA.Prototypes.OnTriggerEnterBroadcaster", "TESSERA")
            .Field("_OnTriggerEnterEvent", &OnTriggerEnterBroadcaster::_OnTriggerEnterEvent)
            .Field("_layerMask", &OnTriggerEnterBroadcaster::_layerMask)
            .Register();

        using Code::Snippets::Door;
        using Code::Snippets::MechanicalDoor;
        // Door has a table of its own because MechanicalDoor stores a list of them. doorStart and
        // doorGoal are left out on purpose: the door works them out at its start, so a stored
        // value would have no use.
        FieldTableBuilder<Door>("TESSERA.Code.Snippets.Door", "TESSERA")
            .Field("doorTransform", &Door::doorTransform)
            .Field("doorMovement", &Door::doorMovement)
            .Register();
        // The list codec wraps the struct codec of Door, so each entry of _doors carries a
        // doorTransform and a doorMovement.
        FieldTableBuilder<MechanicalDoor>("TESSERA.Code.Snippets.MechanicalDoor", "TESSERA")
            .Field("_doors", &MechanicalDoor::_doors, Engine::Codecs::List(Engine::Codecs::Struct<Door>()))
            .Field("_openingTime", &MechanicalDoor::_openingTime)
            .Field("_shakeAmount", &MechanicalDoor::_shakeAmount)
            .Field("_Particles", &MechanicalDoor::_Particles)
            .Field("_ParticlesFinal", &MechanicalDoor::_ParticlesFinal)
            .Field("_doorThumpClip", &MechanicalDoor::_doorThumpClip)
            .Field("_doorOpeningAudioClip", &MechanicalDoor::_doorOpeningAudioClip)
            .Field("_doorClosingAudioClip", &MechanicalDoor::_doorClosingAudioClip)
            .Field("_layerMask", &MechanicalDoor::_layerMask)
            .Method("OpenDoor", &MechanicalDoor::OpenDoor)
            .Method("CloseDoor", &MechanicalDoor::CloseDoor)
            .Method("ForceStop", &MechanicalDoor::ForceStop)
            .Register();
    });
}

} // namespace Verrin::WildWeave::TESSERA
