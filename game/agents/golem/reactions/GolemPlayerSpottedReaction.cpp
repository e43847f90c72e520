/*
 * Runs the golem's waking as one coroutine: OnStart launches it on the shared starter and keeps
 * its handle, and OnInterruption uses that handle to stop it. Between the timed waits the
 * coroutine borrows the action through a weak pointer, acts with whatever injected parts are
 * there, and lets go again. Reaching the last step is what calls Finish.
 */
#include "game/agents/golem/reactions/GolemPlayerSpottedReaction.h"

#include "engine/di/Injector.h"
#include "game/agents/golem/reactions/EmissionPulse.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents::Golem {

void GolemPlayerSpottedReaction::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in.Optional(_combinedMaterials);
    in.Optional(_wakeUp);
    in(_perception);
    in.Optional(_thisEntity);
    in(_gaze);
}

void GolemPlayerSpottedReaction::OnStart() { _sequence = Common::CoroutineStarter::Start(Sequence(weak_from_this())); }

// Stopping the sequence here also keeps its closing Finish from running on an action that was
// interrupted.
void GolemPlayerSpottedReaction::OnInterruption() {
    if (_sequence.IsRunning()) Common::CoroutineStarter::Stop(_sequence);
}

Engine::Routine GolemPlayerSpottedReaction::Sequence(std::weak_ptr<GolemPlayerSpottedReaction> weak) {
    const auto playFromGolem = [](GolemPlayerSpottedReaction& self, Audio::AudioAsset* audio) {
        if (audio != nullptr && !self._thisEntity.IsNull() && !self._thisEntity.IsDestroyed())
            ::WildWeave::AudioClipComponentExtensions::EmitSound(self._thisEntity, *audio).Play();
    };
    {
        // The strong reference lives only in this block, so while the sequence waits it doesn't
        // keep the action alive; a failed lock ends it.
        std::shared_ptr<GolemPlayerSpottedReaction> self = weak.lock();
        if (!self) co_return;
        if (GolemWakeUpAnimation* wakeUp = self->_wakeUp.Get()) wakeUp->AnimateWakeup();
        playFromGolem(*self, self->WakeUpAudio.Get());
    }
    co_yield Engine::WaitForSeconds{1.5f};
    {
        std::shared_ptr<GolemPlayerSpottedReaction> self = weak.lock();
        if (!self) co_return;
        PulseEmission(self->_combinedMaterials.Get(), EyeFlareFactor, 0.2f, 2.0f);
    }
    co_yield Engine::WaitForSeconds{1.0f};
    {
        std::shared_ptr<GolemPlayerSpottedReaction> self = weak.lock();
        if (!self) co_return;
        AI::Interfaces::IGaze* gaze = self->_gaze.Get();
        Engine::Transform* target = nullptr;
        // Looked up 2.5 s after the start, by which time the target may be gone; the gaze then
        // stays as it was.
        if (!self->Target.IsNull() && !self->Target.IsDestroyed()) Entities::Components::TryGetTransform(self->Target, target);
        if (gaze != nullptr && target != nullptr) gaze->SetGazeTarget(target);
    }
    co_yield Engine::WaitForSeconds{0.75f};
    {
        std::shared_ptr<GolemPlayerSpottedReaction> self = weak.lock();
        if (!self) co_return;
        playFromGolem(*self, self->UserSpotted.Get());
    }
    co_yield Engine::WaitForSeconds{0.5f};
    if (std::shared_ptr<GolemPlayerSpottedReaction> self = weak.lock()) self->Finish(false);
}

} // namespace Verrin::WildWeave::Agents::Golem
