#pragma once
// The silverfish's reaction system (bound under "Reactions"): a silverfish does not react to being
// spotted. Namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish. Main thread only.
#include "engine/core/Handle.h"
#include "packages/ai/reactions/BaseReactionarySystem.h"
#include "packages/audio/AudioAsset.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish {

class SilverfishReactionSystem : public AI::ReactionarySystem::BaseReactionarySystem {
public:
    SilverfishReactionSystem();
    SilverfishReactionSystem(const SilverfishReactionSystem& other);
    static void CopyFields(const SilverfishReactionSystem& from, SilverfishReactionSystem& to);

    // Editor data.
    Engine::Handle<Audio::AudioAsset> _spotsUser;

protected:
    void OnEnemySpottedEvent(Verrin::Entities::Entity) override {}
};

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish
