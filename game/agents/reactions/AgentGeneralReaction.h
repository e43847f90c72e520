#pragma once
// A reaction that plays one clip and finishes: it fades the settings' clip in on the agent's blending
// player (from zero to full weight in FadeInDuration) at AnimationSpeed, waits until the clip's state
// has finished, fades the player back to its controller in FadeOutDuration and succeeds. The sequence
// runs on the global routine host; an interruption stops it and leaves the clip to whatever plays
// next. Settings without a clip, or no player, fail the reaction at its start (logged) rather than
// leaving it running for ever. Made with std::make_shared (its sequence keeps it weakly).
#include <memory>

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "game/agents/reactions/AgentGeneralReactionScriptableObject.h"
#include "packages/ai/actions/BaseAction.h"

namespace Verrin::WildWeave::Agents::Reactions {

class AgentGeneralReaction final : public AI::Actions::BaseAction, public std::enable_shared_from_this<AgentGeneralReaction> {
public:
    void InjectMembers(Engine::DI::Injector& in) override;

    void OnStart() override;
    void OnInterruption() override;

    float AnimationSpeed = 1.0f;
    Engine::Handle<AgentGeneralReactionScriptableObject> settings;

private:
    static Engine::Routine Play(std::weak_ptr<AgentGeneralReaction> self, AnimationPlayContainer clip);

    Engine::Ref<Engine::AnimationPlayer> _animancer;
    Engine::RoutineHandle _activatorCoroutine;
};

} // namespace Verrin::WildWeave::Agents::Reactions
