/*
 * Forwards each motion request to the navigation agent and looks the handle up anew on every call.
 * An agent that is missing or gone therefore yields a neutral answer (false, zero, or this
 * object's own position) instead of a failure.
 */
#include "packages/ai/movement/NavAgentMotion.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Verrin::AI::Movement {

NavAgentMotion::NavAgentMotion() {
    // The function-local static registers the type once, however many instances are constructed.
    static const bool registered = (Engine::ComponentTypes::Register<NavAgentMotion>(&NavAgentMotion::CopyFields), true);
    (void)registered;
}

void NavAgentMotion::Awake() {
    if (_navAgent.IsNull()) _navAgent = sceneObject().GetComponent<Engine::NavMeshAgent>();
}

bool NavAgentMotion::MoveToDestination(Engine::Vector3 target) {
    Engine::NavMeshAgent* agent = _navAgent.Get();
    if (agent == nullptr) return false;
    // StopMoving leaves the agent stopped, so without this a new destination would be set but not
    // walked to.
    agent->SetIsStopped(false);
    return agent->SetDestination(target);
}

// A null target returns false and leaves the current destination as it was.
bool NavAgentMotion::MoveToDestination(Engine::Transform* target, Engine::Vector3) {
    return target != nullptr && MoveToDestination(target->position());
}

bool NavAgentMotion::HasReachedDestination() {
    Engine::NavMeshAgent* agent = _navAgent.Get();
    if (agent == nullptr || !agent->hasPath() || agent->pathPending()) return false;
    // A partial path does not count as arrival, even at its end. With a stopping distance of 0.5,
    // arrival begins at 0.55.
    return agent->pathStatus() == Engine::NavMeshPathStatus::PathComplete &&
           agent->remainingDistance() <= agent->stoppingDistance() + ArrivalSlack;
}

bool NavAgentMotion::IsPathPending() {
    Engine::NavMeshAgent* agent = _navAgent.Get();
    return agent != nullptr && agent->pathPending();
}

float NavAgentMotion::DistanceToDestination() {
    Engine::NavMeshAgent* agent = _navAgent.Get();
    // Without an agent this is 0 although HasReachedDestination is false, so 0 alone does not
    // prove arrival.
    return agent != nullptr ? agent->remainingDistance() : 0.0f;
}

void NavAgentMotion::StopMoving() {
    Engine::NavMeshAgent* agent = _navAgent.Get();
    if (agent == nullptr) return;
    agent->SetIsStopped(true);
    agent->ResetPath();
}

Engine::Vector3 NavAgentMotion::CurrentPosition() {
    Engine::NavMeshAgent* agent = _navAgent.Get();
    return agent != nullptr ? agent->transform().position() : transform().position();
}

Engine::Vector3 NavAgentMotion::CurrentTrajectory() {
    Engine::NavMeshAgent* agent = _navAgent.Get();
    return agent != nullptr ? agent->velocity() : Engine::Vector3::zero();
}

} // namespace Verrin::AI::Movement
