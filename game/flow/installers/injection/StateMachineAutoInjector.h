#pragma once
// The injector (see GraphAutoInjector) for a state-machine owner; it walks the owner's state machine: every action state's actions and its transitions' conditions (a condition list there one level deep), then the concurrent states. Empty task slots are skipped. Main thread only.
#include "game/flow/installers/injection/GraphAutoInjector.h"

namespace Verrin::WildWeave {

class StateMachineAutoInjector final : public GraphAutoInjector {
public:
    StateMachineAutoInjector();
    static void CopyFields(const StateMachineAutoInjector&, StateMachineAutoInjector&) {}

protected:
    Engine::BT::GraphOwner* FindOwner(const Engine::SceneObject& object) const override;
    void CollectOwners(const Engine::SceneObject& root, std::vector<Engine::BT::GraphOwner*>& out) const override;
    bool HasInjectorOfKind(const Engine::SceneObject& object) const override;
    void AddInjectorOfKind(Engine::SceneObject& object) const override;
    void InjectGraph(Engine::BT::GraphOwner& owner, Engine::DI::DiContainer& container) const override;
    const char* KindName() const noexcept override { return "state-machine injector"; }
};

} // namespace Verrin::WildWeave
