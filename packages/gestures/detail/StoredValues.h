#pragma once
// The JSON forms of the values that gesture graphs store (parameter defaults, typed-in inputs):
// a float is a number, a hand "Left" or "Right", a vector, position or direction [x, y, z], a pose
// {"position": [x, y, z], "rotation": [x, y, z, w], "velocity", "angularVelocity", "lostTracking"}
// (fields left out: the identity pose, still and tracked), a range {"min", "max"} and a threshold
// {"whenUndetected", "whenDetected"}. A value of the wrong form fails with InvalidCastException
// saying what was expected.
#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"
#include "packages/common/math/Range.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/Threshold.h"

namespace Verrin::Gestures::Detail {

void ReadStored(const nlohmann::json& json, float& value);
void ReadStored(const nlohmann::json& json, Common::Hand& value);
void ReadStored(const nlohmann::json& json, Engine::Vector3& value);
void ReadStored(const nlohmann::json& json, Common::Position& value);
void ReadStored(const nlohmann::json& json, Common::Direction& value);
void ReadStored(const nlohmann::json& json, Common::PoseData& value);
void ReadStored(const nlohmann::json& json, Common::Range& value);
void ReadStored(const nlohmann::json& json, Threshold& value);

void WriteStored(nlohmann::json& json, float value);
void WriteStored(nlohmann::json& json, Common::Hand value);
void WriteStored(nlohmann::json& json, const Engine::Vector3& value);
void WriteStored(nlohmann::json& json, const Common::Position& value);
void WriteStored(nlohmann::json& json, const Common::Direction& value);
void WriteStored(nlohmann::json& json, const Common::PoseData& value);
void WriteStored(nlohmann::json& json, const Common::Range& value);
void WriteStored(nlohmann::json& json, const Threshold& value);

} // namespace Verrin::Gestures::Detail
