#pragma once
// The voice road as the scene files compose it: under "Game", the object "Voice Road" with the scene's
// words (IntentsWordInitializer: the labels and specifiers of its things and the concept synonyms,
// registered as the scene loads), the sentence to intent step, the target finder and the invoker with
// the runner's table of event mappings, and "Voice Handlers" with what the mapped commands do: among
// them the places "Main" and "Courtyard" with their spoken names (VoiceSceneTeleportHandler), the
// give-me-this list (the tower spell, then "bring me"), and the snap and clap bindings with the
// gesture graphs "Snap Fingers" and "Clap Hands" (WhenScenarioVoiceEventHandler). Typed sentences
// reach it as the player's typed text (PlayReport::Type) and through the developer console's "say"
// (development runs).
//
// The table maps every command of the catalogue that has a voice event to it: the concept changes,
// the other commands on an object, give me this, summoning, places, the menu, the magic, and the
// small talk's follow-ups and questions, and the stop (MakeStopVoiceEvent, heard by the magic and
// concept handlers on every entity, so it cuts a running multi-object command short whatever its
// target). Commands on an object look for a target; summoning, places, the menu, the magic and the
// questions about the player or the last answer go to no entity. The pumpkin has no voice event yet and
// stays unmapped. The mapped event types are entered for run-time dispatch as the file is read, so an
// event is delivered to its target even while no handler of its type is in the scene. A row whose
// intent is not registered (the small talk's, in a build without it) is left out.
namespace WildWeave {

inline constexpr const char* VoiceRoadName = "Voice Road";
inline constexpr const char* VoiceHandlersName = "Voice Handlers";

} // namespace WildWeave
