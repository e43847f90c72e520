/*
 * Keeps a list of registrations and a map built from it on demand, both in one state object owned
 * by the engine. Add appends to the list and also updates the map once there is one; the look-up
 * builds the map if needed and answers from it. Both paths go through MapDetector, so duplicates
 * are treated alike.
 */
#include "packages/gestures/detectors/BehaviorDetectorReflection.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace Verrin::Gestures {

namespace {

using Map = std::unordered_map<Engine::TypeId, BehaviorDetectorReflection::DetectorType>;

struct State {
    std::vector<std::pair<Engine::TypeId, BehaviorDetectorReflection::DetectorType>> registered;
    // Empty until the first look-up.
    std::optional<Map> _cachedDetectorTypes;
};

// Asked for on every call, so that no reference is held past a release of the engine's state.
State& GetState() { return Engine::EngineState::Get<State>(Engine::TeardownRank::Services); }

void MapDetector(Map& map, Engine::TypeId delegateType, const BehaviorDetectorReflection::DetectorType& detectorType) {
    // try_emplace leaves an existing entry as it is and returns it, which lets the warning name
    // both factories.
    const auto [found, added] = map.try_emplace(delegateType, detectorType);
    if (added) return;
    Engine::Log::Warning("Found multiple detector implementation for " + std::string(delegateType.CompilerName()) +
                         ". Current is " + std::string(found->second.Type.CompilerName()) + ", newly found is " +
                         std::string(detectorType.Type.CompilerName()));
}

} // namespace

void BehaviorDetectorReflection::Add(Engine::TypeId delegateType, DetectorType detectorType) {
    State& state = GetState();
    state.registered.emplace_back(delegateType, detectorType);
    // Before the first look-up there is no map to compare with, so a duplicate registered that
    // early is reported only when the map is built.
    if (state._cachedDetectorTypes) MapDetector(*state._cachedDetectorTypes, delegateType, detectorType);
}

bool BehaviorDetectorReflection::TryGetDetectorTypeForDelegateType(Engine::TypeId detectorDelegateType,
                                                                   DetectorType& detectorType) {
    State& state = GetState();
    // A map that was built but is empty still counts as built, because the optional is tested and
    // not the map's size.
    if (!state._cachedDetectorTypes) {
        Map& map = state._cachedDetectorTypes.emplace();
        for (const auto& [delegateType, type] : state.registered) MapDetector(map, delegateType, type);
    }
    const auto found = state._cachedDetectorTypes->find(detectorDelegateType);
    if (found == state._cachedDetectorTypes->end()) return false;
    detectorType = found->second;
    return true;
}

} // namespace Verrin::Gestures
