#pragma once
// The string ids of the game's input actions and the kind of action each names. Platform installers
// bind one action per id; consumers take them from the container by these ids.
#include <array>
#include <string_view>

namespace Verrin::Input {

enum class InputActionKind { Boolean, Vector1, Vector2, Pose };

struct InputActionId {
    std::string_view Id;
    InputActionKind Kind;
};

namespace InputActionIds {
inline constexpr const char* Grab = "default/Grab";
inline constexpr const char* RawPose = "default/RawPose";
inline constexpr const char* TeleportPose = "default/TeleportPose";
inline constexpr const char* Teleport = "default/Teleport";
inline constexpr const char* Menu = "default/Menu";
inline constexpr const char* GrabInteract = "default/GrabInteract";
inline constexpr const char* HandClose = "default/HandClose";
inline constexpr const char* SnapRotationLeft = "default/SnapRotationLeft";
inline constexpr const char* SnapRotationRight = "default/SnapRotationRight";
inline constexpr const char* SmoothRotation = "default/SmoothRotation";
inline constexpr const char* SmoothPosition = "default/SmoothPosition";
inline constexpr const char* Recenter = "default/Recenter";
inline constexpr const char* PushToTalk = "default/PushToTalk";
inline constexpr const char* TypeToTalk = "default/TypeToTalk";
inline constexpr const char* GrabOffsetPosition = "grabOffset/GrabPosition";
inline constexpr const char* GrabOffsetRotation = "grabOffset/GrabRotation";
inline constexpr const char* CameraLook = "desktop/CameraLook";
inline constexpr const char* CameraLookStick = "desktop/CameraLookStick";
inline constexpr const char* Jump = "desktop/Jump";
inline constexpr const char* Crouch = "desktop/Crouch";
inline constexpr const char* Sprint = "desktop/Sprint";
inline constexpr const char* Interact = "desktop/Interact";
inline constexpr const char* Throw = "desktop/Throw";
inline constexpr const char* ThrowAlternative = "desktop/ThrowAlternative";
inline constexpr const char* GrabDistance = "desktop/GrabDistance";
inline constexpr const char* GrabDistanceActive = "desktop/GrabDistanceActive";
inline constexpr const char* GrabRotationActive = "desktop/GrabRotationActive";
inline constexpr const char* GrabRotationVector = "desktop/GrabRotationVector";
inline constexpr const char* GrabRotationVectorStick = "desktop/GrabRotationVectorStick";
inline constexpr const char* RemoveWearable = "desktop/RemoveWearable";
inline constexpr const char* ClearMagic = "desktop/ClearMagic";
inline constexpr const char* EmoteMenu = "desktop/EmoteMenu";
inline constexpr const char* Emote = "desktop/Emote";
inline constexpr const char* WildWeaveMenu = "desktop/WildWeaveMenu";
inline constexpr const char* WildWeave = "desktop/WildWeave";
inline constexpr const char* RadialMenuSelect = "desktop/RadialMenuSelect";
inline constexpr const char* UISelect = "desktop/UISelect";
inline constexpr const char* UIBack = "desktop/UIBack";
inline constexpr const char* VoiceTextbox = "desktop/VoiceTextbox";

// Every id with its kind, in table order.
inline constexpr std::array<InputActionId, 39> All{{
    {Grab, InputActionKind::Boolean},
    {RawPose, InputActionKind::Pose},
    {TeleportPose, InputActionKind::Pose},
    {Teleport, InputActionKind::Boolean},
    {Menu, InputActionKind::Boolean},
    {GrabInteract, InputActionKind::Boolean},
    {HandClose, InputActionKind::Vector1},
    {SnapRotationLeft, InputActionKind::Boolean},
    {SnapRotationRight, InputActionKind::Boolean},
    {SmoothRotation, InputActionKind::Vector2},
    {SmoothPosition, InputActionKind::Vector2},
    {Recenter, InputActionKind::Boolean},
    {PushToTalk, InputActionKind::Boolean},
    {TypeToTalk, InputActionKind::Boolean},
    {GrabOffsetPosition, InputActionKind::Boolean},
    {GrabOffsetRotation, InputActionKind::Boolean},
    {CameraLook, InputActionKind::Vector2},
    {CameraLookStick, InputActionKind::Vector2},
    {Jump, InputActionKind::Boolean},
    {Crouch, InputActionKind::Boolean},
    {Sprint, InputActionKind::Boolean},
    {Interact, InputActionKind::Boolean},
    {Throw, InputActionKind::Boolean},
    {ThrowAlternative, InputActionKind::Boolean},
    {GrabDistance, InputActionKind::Vector1},
    {GrabDistanceActive, InputActionKind::Boolean},
    {GrabRotationActive, InputActionKind::Boolean},
    {GrabRotationVector, InputActionKind::Vector2},
    {GrabRotationVectorStick, InputActionKind::Vector2},
    {RemoveWearable, InputActionKind::Boolean},
    {ClearMagic, InputActionKind::Boolean},
    {EmoteMenu, InputActionKind::Boolean},
    {Emote, InputActionKind::Boolean},
    {WildWeaveMenu, InputActionKind::Boolean},
    {WildWeave, InputActionKind::Boolean},
    {RadialMenuSelect, InputActionKind::Vector2},
    {UISelect, InputActionKind::Boolean},
    {UIBack, InputActionKind::Boolean},
    {VoiceTextbox, InputActionKind::Boolean},
}};
} // namespace InputActionIds

} // namespace Verrin::Input
