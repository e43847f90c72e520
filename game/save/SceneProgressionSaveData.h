#pragma once
// The areas the player has opened ("Scene Progression", version 0); the tower is always open.
#include <cstdint>
#include <string>

#include "engine/core/CallbackList.h"
#include "game/save/SceneProgression.h"
#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class SceneProgressionSaveData : public Saving::SaveData {
public:
    static constexpr SceneProgression DefaultArea = SceneProgression::Tower;

    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "Scene Progression"; }
    // Raises nothing.
    void Reset() override { _sceneProgression = DefaultArea; }
    void SerializeFields(Saving::SaveFields& fields) override { fields("_sceneProgression", _sceneProgression); }

    SceneProgression GetProgression() const noexcept { return _sceneProgression; }
    void Unlock(SceneProgression progression) {
        _sceneProgression |= progression;
        SceneUnlockedEvent.Invoke();
    }
    // Every given bit is set.
    bool IsUnlocked(SceneProgression progression) const noexcept { return (_sceneProgression & progression) == progression; }
    // At least one given bit is set.
    bool IsAnyUnlocked(SceneProgression progression) const noexcept {
        return (_sceneProgression & progression) != SceneProgression::None;
    }

    Engine::CallbackList<void()> SceneUnlockedEvent;

private:
    SceneProgression _sceneProgression = DefaultArea;
};

} // namespace Verrin::WildWeave::Save
