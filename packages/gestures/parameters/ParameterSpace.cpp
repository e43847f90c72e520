/*
 * Implements equality, hashing and storage once for the settings classes that differ only in type.
 * Each method combines the framework's common settings with the space.
 */
#include "packages/gestures/parameters/ParameterSpace.h"

#include <functional>
#include <string>
#include <typeinfo>

#include "engine/base/Exceptions.h"

namespace Verrin::Gestures {

bool SpaceSettings::Equals(const Engine::Graphs::ExposedParameterSettings& other) const {
    // The exact class must match, so DirectionSettings never equal PositionSettings with the same
    // space. The check also makes the static_cast below valid.
    if (typeid(other) != typeid(*this) || !ExposedParameterSettings::Equals(other)) return false;
    return static_cast<const SpaceSettings&>(other).Space == Space;
}

std::size_t SpaceSettings::GetHashCode() const {
    return ExposedParameterSettings::GetHashCode() * 397u ^ std::hash<int>()(static_cast<int>(Space));
}

void SpaceSettings::Read(const nlohmann::json& settings) {
    ExposedParameterSettings::Read(settings);
    auto it = settings.find("space");
    // Without the key the space stays as it was, which is World on a new object.
    if (it == settings.end()) return;
    if (*it == "World")
        Space = Gestures::Space::World;
    else if (*it == "Local")
        Space = Gestures::Space::Local;
    else
        throw Engine::InvalidCastException("Expected a space \"World\" or \"Local\", got " + it->dump() + ".");
}

void SpaceSettings::Write(nlohmann::json& settings) const {
    ExposedParameterSettings::Write(settings);
    settings["space"] = Space == Gestures::Space::World ? "World" : "Local";
}

} // namespace Verrin::Gestures
