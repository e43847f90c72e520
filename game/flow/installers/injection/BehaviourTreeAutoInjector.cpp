/*
 * Supplies the parts that GraphAutoInjector leaves open, for graph owners of any type. The base
 * finds owners through the lookups here, adds further injectors of this type across the scene, and
 * at start hands the found owner and the container to InjectGraph, which passes the graph on to
 * TaskInjection.
 */
#include "game/flow/installers/injection/BehaviourTreeAutoInjector.h"

#include "engine/behaviour/TaskInjection.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave {

BehaviourTreeAutoInjector::BehaviourTreeAutoInjector() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BehaviourTreeAutoInjector>(&BehaviourTreeAutoInjector::CopyFields), true);
    (void)registered;
}

Engine::BT::GraphOwner* BehaviourTreeAutoInjector::FindOwner(const Engine::SceneObject& object) const {
    return object.GetComponent<Engine::BT::GraphOwner>();
}

void BehaviourTreeAutoInjector::CollectOwners(const Engine::SceneObject& root, std::vector<Engine::BT::GraphOwner*>& out) const {
    root.GetComponentsInChildren(out, true);
}

bool BehaviourTreeAutoInjector::HasInjectorOfKind(const Engine::SceneObject& object) const {
    return object.GetComponent<BehaviourTreeAutoInjector>() != nullptr;
}

void BehaviourTreeAutoInjector::AddInjectorOfKind(Engine::SceneObject& object) const {
    object.AddComponent<BehaviourTreeAutoInjector>();
}

// The owner goes along with the graph because nested graphs get their instances for it; an owner
// without a graph is left alone.
void BehaviourTreeAutoInjector::InjectGraph(Engine::BT::GraphOwner& owner, Engine::DI::DiContainer& container) const {
    if (Engine::BT::Graph* graph = owner.graph()) Engine::BT::TaskInjection::InjectBehaviourTree(*graph, owner, container);
}

} // namespace Verrin::WildWeave
