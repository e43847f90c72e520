#include "packages/ai/actions/misc/Idle.h"

#include "engine/core/Random.h"

namespace Verrin::AI::Actions::Misc {

void Idle::OnStart() {
    // Without settings there is nothing to wait for.
    const IdleScriptableObject* settings = Settings.Get();
    _idleTime = settings != nullptr ? Engine::Random::Range(settings->IdleRange().min, settings->IdleRange().max) : 0.0f;
}

void Idle::OnUpdate() {
    if (!HasElapsedTime(_idleTime)) return;
    CurrentStatus = ActionStatus::Success;
    OnEnd();
}

} // namespace Verrin::AI::Actions::Misc
