#pragma once
// A hand's reach assist runs only while nothing else claims the hand: the component claims the hand at
// priority 0 for HandComponent, and features that want the hand for themselves claim it higher.
//
// The reach-assist behaviour and the hand's entity are wired from the component's own object when it is
// created (the behaviour must be on the object by then).
#include "engine/core/Handle.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/reach-assist/ReachAssistBehaviour.h"

namespace WildWeave {

class ReachAssistPriority final : public Verrin::Common::WiredComponent<ReachAssistPriority> {
public:
    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentAttribute(&ReachAssistPriority::_reachAssist),
                          GetComponentAttribute(&ReachAssistPriority::_entity));
    }

    static constexpr int32_t Priority = 0;

    // Replace the wired references; the entity takes effect when next enabled.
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
