#pragma once
// The injector (see GraphAutoInjector) for any graph owner (behaviour tree or state machine); it walks the owner's graph as a behaviour tree: state nodes' actions and transitions, nested graphs' instances for the owner (made when missing), condition and action nodes' tasks with their lists to any depth, then the concurrent states. Empty task slots are skipped. Main thread only.
#include "game/flow/installers/injection/GraphAutoInjector.h"

namespace Verrin::WildWeave {

class BehaviourTreeAutoInjector final : public GraphAutoInjector {
public:
    BehaviourTreeAutoInjector();
    static void CopyFields(const BehaviourTreeAutoInjector&, BehaviourTreeAutoInjector&) {}

protected:
    Engine::BT::GraphOwner* FindOwner(const Engine::SceneObject& object) const override;
    void CollectOwners(const Engine::SceneObject& root, std::vector<Engine::BT::GraphOwner*>& out) const override;
    bool HasInjectorOfKind(const Engine::SceneObject& object) const override;
    void AddInjectorOfKind(Engine::SceneObject& object) const override;
    void InjectGraph(Engine::BT::GraphOwner& owner, Engine::DI::DiContainer& container) const override;
    const char* KindName() const noexcept override { return "behaviour-tree injector"; }
};

} // namespace Verrin::WildWeave
