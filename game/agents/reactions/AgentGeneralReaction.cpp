/*
 * Plays a single clip as an agent action. The start checks that the settings, their clip and the
 * player are present, then hands the clip settings and a weak pointer to a coroutine whose handle
 * is kept so that an interruption can stop it. Success is reported by the coroutine at its end,
 * failure by the start.
 */
#include "game/agents/reactions/AgentGeneralReaction.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/tasks/Task.h"
#include "packages/common/timing/CoroutineStarter.h"

namespace Verrin::WildWeave::Agents::Reactions {

void AgentGeneralReaction::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_animancer);
}

void AgentGeneralReaction::OnStart() {
    const AgentGeneralReactionScriptableObject* asset = settings.Get();
    if (asset == nullptr || asset->AnimationClipSettings().AnimationClip.Get() == nullptr || _animancer.Get() == nullptr) {
        Engine::Log::Error("A general reaction was started without a clip in its settings or without a blending player.");
        Finish(true);
        return;
    }
    _activatorCoroutine = Common::CoroutineStarter::Start(Play(weak_from_this(), asset->AnimationClipSettings()));
}

void AgentGeneralReaction::OnInterruption() {
    if (_activatorCoroutine.IsRunning()) Common::CoroutineStarter::Stop(_activatorCoroutine);
}

// Both parameters are taken by value because the coroutine runs on after the call that created it,
// when references to the caller's data could dangle.
Engine::Routine AgentGeneralReaction::Play(std::weak_ptr<AgentGeneralReaction> weak, AnimationPlayContainer clip) {
    std::shared_ptr<Engine::ClipState> state;
    std::shared_ptr<AgentGeneralReaction> self = weak.lock();
    Engine::AnimationPlayer* player = self ? self->_animancer.Get() : nullptr;
    if (player == nullptr) co_return;
    state = player->Play(clip.AnimationClip.Get(), clip.FadeInDuration, Engine::FadeMode::FixedSpeed);
    state->SetSpeed(self->AnimationSpeed);
    // Dropping the strong reference before the wait keeps the suspended sequence from owning the
    // action; it is locked again afterwards.
    self.reset();
    Engine::Task<> finished = player->WaitUntilFinished(state);
    while (!finished.IsCompleted()) co_yield nullptr;

    self = weak.lock();
    if (!self) co_return;
    if (Engine::AnimationPlayer* still = self->_animancer.Get()) still->FadeBackToController(clip.FadeOutDuration);
    self->Finish(false);
}

} // namespace Verrin::WildWeave::Agents::Reactions
