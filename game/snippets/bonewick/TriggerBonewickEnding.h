#pragma once
// SpawnBonewick activates _bonewickEnding _enableDelay s of game time later. Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/timing/DelayedInvoke.h"

namespace WildWeave {

class TriggerBonewickEnding final : public Engine::SceneComponent {
public:
    TriggerBonewickEnding();
    static void CopyFields(const TriggerBonewickEnding& from, TriggerBonewickEnding& to);

    void SpawnBonewick();

    Engine::Handle<Engine::Transform> _bonewickEnding;
    float _enableDelay = 3.0f;

protected:
    void OnDestroy() override { _pending.Cancel(); }

private:
    Verrin::Common::DelayedInvoke _pending;
};

} // namespace WildWeave
