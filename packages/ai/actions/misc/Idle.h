#pragma once
// Occupies an agent for a while: Success once a time drawn from the settings' idle range (at the start)
// has passed since construction. Main thread only.
#include "engine/core/Handle.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/assets/ActionAssets.h"

namespace Verrin::AI::Actions::Misc {

class Idle : public BaseAction {
public:
    Engine::Handle<IdleScriptableObject> Settings;

    void OnStart() override;
    void OnUpdate() override;
    float IdleTime() const noexcept { return _idleTime; }

private:
    float _idleTime = 0.0f;
};

} // namespace Verrin::AI::Actions::Misc
