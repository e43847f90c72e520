/*
 * Turns a behaviour-tree node into a running general reaction. Injection supplies two behaviours
 * of the same type, told apart by their ids, and each execution builds a new action from the
 * node's fields and passes it to one of them. Registration ties the node's fields to stored names.
 */
#include "game/agents/reactions/AgentGeneralReactionNC.h"

#include <memory>

#include "engine/behaviour/TaskTypes.h"
#include "engine/di/Injector.h"
#include "game/agents/reactions/AgentGeneralReaction.h"

namespace Verrin::WildWeave::Agents::Reactions {

void AgentGeneralReactionNC::InjectMembers(Engine::DI::Injector& in) {
    ActionContainer::InjectMembers(in);
    in(_behavior, "Actions");
    in(_reactions, "Reactions");
}

std::string AgentGeneralReactionNC::info() const {
    const AgentGeneralReactionScriptableObject* settings = _actionSettings.Get();
    if (settings == nullptr) return "General reaction (Empty)";
    const Engine::AnimationClip* clip = settings->AnimationClipSettings().AnimationClip.Get();
    // Settings without a clip give the prefix with nothing after it.
    return "General reaction: " + (clip != nullptr ? clip->name() : std::string());
}

void AgentGeneralReactionNC::OnExecute() {
    // The action must be owned by a shared_ptr, since its start passes weak_from_this to the
    // coroutine.
    auto reaction = std::make_shared<AgentGeneralReaction>();
    reaction->settings = _actionSettings;
    reaction->AnimationSpeed = _animationSpeed;
    Run(std::move(reaction), (_isReaction ? _reactions : _behavior).Get(), _force);
}

void AgentGeneralReactionNC::RegisterTaskType() {
    static bool registered = false;
    if (registered) return;
    // Set before registering, so that a later call returns at once and the type is registered a
    // single time.
    registered = true;
    AI::Tasks::RegisterAgentTaskTypes();
    using T = AgentGeneralReactionNC;
    Engine::BT::TaskTypes::Register<T>("Verrin.WildWeave.Agents.Reactions.AgentGeneralReactionNC", "Agent General Reaction",
                                       "[Verrin]/Agents", [](auto& table) {
                                           table.Field("_actionSettings", &T::_actionSettings)
                                               .Field("_animationSpeed", &T::_animationSpeed)
                                               .Field("_force", &T::_force)
                                               .Field("_isReaction", &T::_isReaction);
                                       });
}

} // namespace Verrin::WildWeave::Agents::Reactions
