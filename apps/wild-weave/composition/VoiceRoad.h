#pragma once
// The voice road as the runner composes it: under "Game", the object "Voice Road" with the sentence to
// intent step, the target finder and the invoker with the runner's table of event mappings. Typed
// sentences reach it through the developer console's "say" (development runs).
//
// The table maps what has a voice event in the game so far: the named spell and the spoken gather to
// their magic events; the size commands to GenericWitIntentVoiceEvent naming the intent, until their
// own events exist. The mapped event types are entered for run-time dispatch at start-up, so an event
// is delivered to its target even while no handler of its type is in the scene.
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/voice/dispatch/EventMapping.h"

namespace WildWeave {

inline constexpr const char* VoiceRoadName = "Voice Road";

std::vector<Verrin::WildWeave::Voice::EventMapping> RunnerVoiceEventMappings();
void AddVoiceRoad(Engine::SceneObject& game);

} // namespace WildWeave
