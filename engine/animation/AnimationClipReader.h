#pragma once
// An animation clip read from its data asset's JSON, for the game's data-asset loader:
//
//   {"type": "AnimationClip", "name": "Golem Attack", "seconds": 1.5, "loop": false,
//    "events": [{"time": 0.4, "function": "SpawnEffect", "int": 1, "float": 2.5, "string": "Left"}],
//    "curves": {"EmitRate": [[0, 0], [0.5, 40], [1.5, 0]]}}
//
// "seconds" (more than 0) is required; the rest may be left out ("loop" false, no events, no curves).
// An event's "time" lies within the clip and it names its receiver's "function"; its int, float and
// string arguments default to 0, 0 and "". Curves are written as in scene files (a list of keys
// [time, value, inTangent?, outTangent?] or {"keys", "preWrapMode", "postWrapMode"}). Anything else, or a
// value of the wrong kind, throws std::invalid_argument naming it, and the clip keeps what it had.
#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"

namespace Engine {

void ReadAnimationClip(const nlohmann::json& json, AnimationClip& clip);

} // namespace Engine
