/*
 * Runs one attack as a coroutine over a clip and builds such attacks for the behaviour graph.
 * OnExecute fills in an attack and hands it to Run; OnStart checks the settings and starts Play,
 * which ends by calling Finish. An interruption stops Play before it gets that far. The attacking
 * flag is raised in OnStart and lowered in OnEnd.
 */
#include "game/agents/vessel/ObserverVesselAttack.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/tasks/Task.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents::Vessel {

void ObserverVesselAttack::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_animancer);
    in.Optional(_perception);
    in.Optional(_gaze);
    in(_attackingBehavior);
    in.Optional(_animationEventManager);
    in.Optional(_thisEntity);
}

void ObserverVesselAttack::OnStart() {
    // Raised ahead of the settings check, so it is up even when Finish(true) follows at once.
    if (AI::Interfaces::IAttackingBehavior* attacking = _attackingBehavior.Get()) attacking->SetIsAttacking(true);
    const ObserverVesselAttackScriptableObject* asset = settings.Get();
    if (asset == nullptr || asset->AnimationClipSettings().AnimationClip.Get() == nullptr || _animancer.Get() == nullptr) {
        Engine::Log::Error("An Observer Vessel attack was started without a clip in its settings or without a blending player.");
        Finish(true);
        return;
    }
    // weak_from_this is empty unless a shared_ptr owns the action, and Play would then return at
    // its first check without calling Finish.
    _sequence = Common::CoroutineStarter::Start(Play(weak_from_this(), asset->AnimationClipSettings()));
}

void ObserverVesselAttack::OnInterruption() {
    if (_sequence.IsRunning()) Common::CoroutineStarter::Stop(_sequence);
    if (Agents::AnimationEventManager* events = _animationEventManager.Get()) events->ResetAllEffects();
}

void ObserverVesselAttack::OnEnd() {
    if (AI::Interfaces::IAttackingBehavior* attacking = _attackingBehavior.Get()) attacking->SetIsAttacking(false);
}

// The clip settings are taken by value, so the coroutine frame keeps its own copy and does not go
// back to the asset.
Engine::Routine ObserverVesselAttack::Play(std::weak_ptr<ObserverVesselAttack> weak, AnimationPlayContainer clip) {
    std::shared_ptr<ObserverVesselAttack> self = weak.lock();
    Engine::AnimationPlayer* player = self ? self->_animancer.Get() : nullptr;
    if (player == nullptr) co_return;
    Engine::Transform* targetTransform = self->_target.IsNull() ? nullptr : Verrin::Entities::Components::GetTransform(self->_target);
    if (AI::Interfaces::IGaze* gaze = self->_gaze.Get(); gaze != nullptr && targetTransform != nullptr) gaze->SetGazeTarget(targetTransform);
    std::shared_ptr<Engine::ClipState> state = player->Play(clip.AnimationClip.Get(), clip.FadeInDuration, Engine::FadeMode::FixedSpeed);
    state->SetSpeed(self->AnimationSpeed);
    // Drops the strong reference before the wait; held in the frame, it would keep the action
    // alive for the whole clip.
    self.reset();
    Engine::Task<> finished = player->WaitUntilFinished(state);
    while (!finished.IsCompleted()) co_yield nullptr;

    // The action or its player may be gone after the wait, so both are looked up afresh.
    self = weak.lock();
    if (!self) co_return;
    if (Engine::AnimationPlayer* still = self->_animancer.Get()) still->FadeBackToController(clip.FadeOutDuration);
    self->Finish(false);
}

void ObserverVesselAttackNC::InjectMembers(Engine::DI::Injector& in) {
    ActionContainer::InjectMembers(in);
    in(_behavior, "Actions");
    in(_perception);
}

std::string ObserverVesselAttackNC::info() const {
    const ObserverVesselAttackScriptableObject* settings = _actionSettings.Get();
    if (settings == nullptr) return "Observer Attack (Empty)";
    const Engine::AnimationClip* clip = settings->AnimationClipSettings().AnimationClip.Get();
    return "Observer Attack: " + (clip != nullptr ? clip->name() : std::string());
}

void ObserverVesselAttackNC::OnExecute() {
    auto attack = std::make_shared<ObserverVesselAttack>();
    attack->settings = _actionSettings;
    if (AI::Interfaces::IPerception* perception = _perception.Get()) attack->SetTarget(perception->CurrentThreat());
    attack->AnimationSpeed = _animationSpeed;
    // The fields are set before this call because OnStart and Play read them.
    Run(std::move(attack), _behavior.Get(), false);
}

} // namespace Verrin::WildWeave::Agents::Vessel
