#pragma once
// Opens scene areas when something enters its trigger volume: unlocks them in the scene-progression
// record and hides its own object, so it unlocks once per visit of the scene. Main thread only.
#include <memory>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/save/SceneProgression.h"
#include "game/save/SceneProgressionSaveData.h"

namespace Verrin::WildWeave {

class SceneProgressionTrigger : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    SceneProgressionTrigger();
    static void CopyFields(const SceneProgressionTrigger& from, SceneProgressionTrigger& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetScenesToUnlock(Save::SceneProgression scenes) { _scenesToUnlock = scenes; }

protected:
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Save::SceneProgression _scenesToUnlock = Save::SceneProgression::None;
    std::shared_ptr<Save::SceneProgressionSaveData> _progressionSaveData;
};

} // namespace Verrin::WildWeave
