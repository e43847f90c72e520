/*
 * Narrows the base injector to state machines. The lookups ask for FSMOwner, so other graph owners
 * are passed over, and only an injector of this type counts as already present on an object.
 */
#include "game/flow/installers/injection/StateMachineAutoInjector.h"

#include "engine/behaviour/TaskInjection.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave {

StateMachineAutoInjector::StateMachineAutoInjector() {
    static const bool registered =
        (Engine::ComponentTypes::Register<StateMachineAutoInjector>(&StateMachineAutoInjector::CopyFields), true);
    (void)registered;
}

Engine::BT::GraphOwner* StateMachineAutoInjector::FindOwner(const Engine::SceneObject& object) const {
    return object.GetComponent<Engine::BT::FSMOwner>();
}

// A vector of FSMOwner pointers cannot stand in for one of base pointers, so the results are
// gathered apart and converted one by one. Assigning replaces whatever the output held from an
// earlier root.
void StateMachineAutoInjector::CollectOwners(const Engine::SceneObject& root, std::vector<Engine::BT::GraphOwner*>& out) const {
    std::vector<Engine::BT::FSMOwner*> owners;
    root.GetComponentsInChildren(owners, true);
    out.assign(owners.begin(), owners.end());
}

bool StateMachineAutoInjector::HasInjectorOfKind(const Engine::SceneObject& object) const {
    return object.GetComponent<StateMachineAutoInjector>() != nullptr;
}

void StateMachineAutoInjector::AddInjectorOfKind(Engine::SceneObject& object) const {
    object.AddComponent<StateMachineAutoInjector>();
}

void StateMachineAutoInjector::InjectGraph(Engine::BT::GraphOwner& owner, Engine::DI::DiContainer& container) const {
    // The owner was found as a state-machine owner.
    if (Engine::BT::StateMachine* machine = static_cast<Engine::BT::FSMOwner&>(owner).behaviour())
        Engine::BT::TaskInjection::InjectStateMachine(*machine, container);
}

} // namespace Verrin::WildWeave
