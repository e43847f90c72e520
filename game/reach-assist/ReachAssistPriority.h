#pragma once
// A hand's reach assist runs only while nothing else claims the hand: the component claims the hand at
// priority 0 for HandComponent, and features that want the hand for themselves claim it higher.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::ReachAssist {
class ReachAssistBehaviour;
}

namespace WildWeave {

class ReachAssistPriority final : public Engine::SceneComponent {
public:
    static constexpr int32_t Priority = 0;

    // Wired at creation.
    void SetReachAssist(Verrin::ReachAssist::ReachAssistBehaviour* reachAssist);
    void SetEntity(Verrin::Entities::Entity entity) { _entity = entity; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Handle<Verrin::ReachAssist::ReachAssistBehaviour> _reachAssist;
    Verrin::Entities::Entity _entity;
};

} // namespace WildWeave
