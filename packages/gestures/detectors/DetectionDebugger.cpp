/*
 * Gathers written and sampled values in one table keyed by label; GetValues sends each watched
 * value through Write, so both kinds get their time stamp the same way.
 */
#include "packages/gestures/detectors/DetectionDebugger.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/Time.h"

namespace Verrin::Gestures {

DebugValues DetectionDebugger::GetValues(const UserFrame& frame) {
    // A sample replaces a value written earlier under the same label.
    for (const auto& [label, variable] : _watchedVariables) Write(label, variable->GetValue(frame));
    // This is a view of the table, not a copy, so a later Clear empties it too.
    return DebugValues(_debugValues);
}

void DetectionDebugger::Write(const std::string& label, float value) {
    _debugValues[label] = {value, Engine::Time::realtimeSinceStartup()};
}

void DetectionDebugger::Watch(const std::string& label, VariablePtr<float> variable) {
    if (!variable) throw Engine::ArgumentNullException("variable", "No value to watch under '" + label + "'.");
    if (!_watchedVariables.emplace(label, std::move(variable)).second)
        throw Engine::ArgumentException("A value is already watched under '" + label + "'.", "label");
}

void DetectionDebugger::Clear() { _debugValues.clear(); }

} // namespace Verrin::Gestures
