#pragma once
// Makes a prop of several articulated parts behave under reach assist: before its first frame it
// collects the bodies of its object and active descendants, and every part with a grabbable gets one
// shared force multiplier over all of them, so a pulled part drags the whole prop's mass. While any part
// whose root entity is this prop's entity is being pulled (IsBeingReachAssisted), the prop floats
// (ZeroGravityComponent requested on its entity with this handler as key).
//
// Each pulled part is counted: the float ends only when the last pulled part is let go, not on the
// first release of two. Disabled, it stops listening and withdraws its request. Main thread only.
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/reach-assist/ReachAssistArticulationForceMultiplierAttribute.h"
#include "packages/reach-assist/ReachAssistComponents.h"

namespace WildWeave {

class ArticulationReachAssistHandler final : public Verrin::Common::WiredComponent<ArticulationReachAssistHandler> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&ArticulationReachAssistHandler::_entity));
    }

    ArticulationReachAssistHandler();
    ArticulationReachAssistHandler(const ArticulationReachAssistHandler& other);
    ~ArticulationReachAssistHandler() override;

    const std::vector<Verrin::Common::PhysicsBody>& PhysicsBodies() const noexcept { return _physicsBodies; }
    // The multiplier the parts share; null before the first frame or without bodies.
    Verrin::ReachAssist::ReachAssistArticulationForceMultiplierAttribute* ForceMultiplier() const noexcept {
        return _multiplier.get();
    }
    // How many of its parts are being pulled now.
    std::size_t PulledParts() const noexcept { return _pulledParts.size(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using AssistAdded = Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::ReachAssist::IsBeingReachAssisted>;
    using AssistRemoved = Verrin::Entities::Events::EntityComponentRemovedEvent<Verrin::ReachAssist::IsBeingReachAssisted>;
    void OnAssistAdded(AssistAdded& entityEvent, Verrin::Entities::Entity target);
    void OnAssistRemoved(AssistRemoved& entityEvent, Verrin::Entities::Entity target);
    void Withdraw();

    Verrin::Entities::Entity _entity;
    std::vector<Verrin::Common::PhysicsBody> _physicsBodies;
    std::shared_ptr<Verrin::ReachAssist::ReachAssistArticulationForceMultiplierAttribute> _multiplier;
    std::unordered_set<uint64_t> _pulledParts;
    bool _listening = false;
};

} // namespace WildWeave
