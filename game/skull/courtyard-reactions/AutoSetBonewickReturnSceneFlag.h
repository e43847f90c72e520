#pragma once
// Placed in a teleport scene: before its first frame it writes the scene's fixed outcome into the run's
// ReturnFromTeleportSceneSessionSaveData, replacing what was there (None clears a pending outcome).
// Without the record (no container bound it) it does nothing. Main thread only.
#include <memory>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/skull/courtyard-reactions/ReturnFromTeleportSceneSessionSaveData.h"

namespace WildWeave {

class AutoSetBonewickReturnSceneFlag final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    AutoSetBonewickReturnSceneFlag();
    static void CopyFields(const AutoSetBonewickReturnSceneFlag& from, AutoSetBonewickReturnSceneFlag& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    ReturnFromTeleportSceneFlag _flagToSet = ReturnFromTeleportSceneFlag::None;

protected:
    void Start() override;

private:
    std::shared_ptr<ReturnFromTeleportSceneSessionSaveData> _sessionSaveData;
};

} // namespace WildWeave
