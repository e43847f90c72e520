#pragma once
// The space a direction, position or vector parameter is given in by the code that sets and reads it.
// In World space the graph still works in the user's play-space (rig-local) coordinates: the parameter
// converts what is written into local space and what is read back into world space, by the play space
// of the frame being evaluated. Local space passes values through.
//
// SpaceSettings is the common body of those parameters' settings (DirectionSettings, PositionSettings,
// VectorSettings): the framework's common settings and the space, World for a new object. Settings
// equal settings of the same class with equal fields; stored as {"isHidden", "space": "World" | "Local"}.
#include <cstddef>

#include <nlohmann/json.hpp>

#include "engine/graphs/ExposedParameter.h"

namespace Verrin::Gestures {

enum class Space { World = 0, Local = 1 };

class SpaceSettings : public Engine::Graphs::ExposedParameterSettings {
public:
    Gestures::Space Space = Gestures::Space::World;

    bool Equals(const Engine::Graphs::ExposedParameterSettings& other) const override;
    std::size_t GetHashCode() const override;
    void Read(const nlohmann::json& settings) override;
    void Write(nlohmann::json& settings) const override;

protected:
    SpaceSettings() = default;
};

class DirectionSettings final : public SpaceSettings {
public:
    std::unique_ptr<Engine::Graphs::ExposedParameterSettings> Clone() const override {
        return std::make_unique<DirectionSettings>(*this);
    }
};

class PositionSettings final : public SpaceSettings {
public:
    std::unique_ptr<Engine::Graphs::ExposedParameterSettings> Clone() const override {
        return std::make_unique<PositionSettings>(*this);
    }
};

class VectorSettings final : public SpaceSettings {
public:
    std::unique_ptr<Engine::Graphs::ExposedParameterSettings> Clone() const override {
        return std::make_unique<VectorSettings>(*this);
    }
};

} // namespace Verrin::Gestures
