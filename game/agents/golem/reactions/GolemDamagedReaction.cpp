/*
 * Runs the stagger as a coroutine: OnStart draws the duration, and Sequence starts the eye pulse,
 * waits, then finishes the action.
 */
#include "game/agents/golem/reactions/GolemDamagedReaction.h"

#include "engine/di/Injector.h"
#include "game/agents/golem/reactions/EmissionPulse.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/CoroutineStarter.h"

namespace Verrin::WildWeave::Agents::Golem {

void GolemDamagedReaction::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_perception);
    in.Optional(_combinedMaterials);
}

void GolemDamagedReaction::OnStart() {
    _sequence = Common::CoroutineStarter::Start(Sequence(weak_from_this(), Common::GetRandom(IncapacitatedDuration)));
}

void GolemDamagedReaction::OnInterruption() {
    if (_sequence.IsRunning()) Common::CoroutineStarter::Stop(_sequence);
}

Engine::Routine GolemDamagedReaction::Sequence(std::weak_ptr<GolemDamagedReaction> weak, float duration) {
    {
        // The strong reference ends with this block, so the wait below does not keep the action
        // alive.
        std::shared_ptr<GolemDamagedReaction> self = weak.lock();
        if (!self) co_return;
        PulseEmission(self->_combinedMaterials.Get(), EyeDimFactor, 0.5f, 0.5f);
    }
    // Waits for the drawn duration, not for the pulse: a draw of 0.5 s finishes while the eyes are
    // still brightening.
    co_yield Engine::WaitForSeconds{duration};
    if (std::shared_ptr<GolemDamagedReaction> self = weak.lock()) self->Finish(false);
}

} // namespace Verrin::WildWeave::Agents::Golem
