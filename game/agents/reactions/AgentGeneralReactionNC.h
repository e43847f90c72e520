#pragma once
// The behaviour-tree task of the general reaction ("Agent General Reaction", "[Verrin]/Agents"): builds
// an AgentGeneralReaction with the task's settings and animation speed, injects it from the agent's
// container and starts it on the reaction system ("Reactions") when _isReaction, else on the main
// behaviour ("Actions"), forced when _force. Like every ActionContainer it ends with success once the
// start's routine is done, also when the reaction system refused it. Main thread only.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "game/agents/reactions/AgentGeneralReactionScriptableObject.h"
#include "packages/ai/behaviour/IBehavior.h"
#include "packages/ai/tasks/AgentTasks.h"

namespace Verrin::WildWeave::Agents::Reactions {

class AgentGeneralReactionNC final : public AI::Tasks::ActionContainer {
public:
    Engine::Handle<AgentGeneralReactionScriptableObject> _actionSettings;
    float _animationSpeed = 1.0f;
    bool _force = false;
    bool _isReaction = false;

    void InjectMembers(Engine::DI::Injector& in) override;
    // "General reaction: <clip>", or "General reaction (Empty)" without settings.
    std::string info() const override;

    static void RegisterTaskType();

protected:
    void OnExecute() override;

private:
    Engine::Ref<AI::Interfaces::IBehavior> _behavior;
    Engine::Ref<AI::Interfaces::IBehavior> _reactions;
};

} // namespace Verrin::WildWeave::Agents::Reactions
