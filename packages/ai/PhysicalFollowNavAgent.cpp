/*
 * Steers a rigid body after a separately moving navigation agent by rewriting the body's velocity.
 * Start looks up the body and detaches the agent; FixedUpdate then passes both positions to
 * FollowVelocity, which holds the arithmetic and touches no scene state. Body and agent are held
 * by handle and resolved again in each step, so a missing one just skips that step.
 */
#include "packages/ai/PhysicalFollowNavAgent.h"

#include "engine/core/Debug.h"
#include "engine/scene/Time.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Verrin::AI {

PhysicalFollowNavAgent::PhysicalFollowNavAgent() {
    // The function-local static makes the registration run once, on the first construction,
    // however many instances follow.
    static const bool registered =
        (Engine::ComponentTypes::Register<PhysicalFollowNavAgent>(&PhysicalFollowNavAgent::CopyFields), true);
    (void)registered;
}

// _rigidbody is left out because Start looks it up on the component's own object.
void PhysicalFollowNavAgent::CopyFields(const PhysicalFollowNavAgent& from, PhysicalFollowNavAgent& to) {
    to._agent = from._agent;
    to._velocityLimit = from._velocityLimit;
    to._maxDistanceDelta = from._maxDistanceDelta;
}

Engine::Vector3 PhysicalFollowNavAgent::FollowVelocity(Engine::Vector3 current, Engine::Vector3 velocity, Engine::Vector3 agent,
                                                       float step, float maxDistanceDelta, float velocityLimit) {
    // A step of zero would divide by zero below, so the velocity is handed back unchanged.
    if (step <= 0.0f) return velocity;
    const Engine::Vector3 wanted = (agent - current) / step;
    const Engine::Vector3 change = wanted - velocity;
    const float distance = change.magnitude();
    // A zero distance takes the first branch, so the division is never by zero. With the body at
    // rest, the agent 5 m ahead, a step of 0.02 s and both limits at 10, wanted is 250 m/s, the
    // change is cut to 10 and the result is 10 m/s.
    Engine::Vector3 next = maxDistanceDelta < 0.0f || distance <= maxDistanceDelta ? wanted : velocity + change / distance * maxDistanceDelta;
    if (next.magnitude() > velocityLimit) next = next.normalized() * velocityLimit;
    return next;
}

void PhysicalFollowNavAgent::Start() {
    _rigidbody = sceneObject().GetComponent<Engine::RigidBody>();
    Engine::NavMeshAgent* agent = _agent.Get();
    if (agent == nullptr) return;
    // A child is carried along by its parent's movement, so the agent must be detached to move
    // independently of it.
    agent->transform().SetParent(nullptr, true);
    agent->sceneObject().SetHideFlags(Engine::HideFlags::HideInHierarchy);
}

void PhysicalFollowNavAgent::FixedUpdate() {
    Engine::RigidBody* body = _rigidbody.Get();
    Engine::NavMeshAgent* agent = _agent.Get();
    if (body == nullptr || agent == nullptr) return;
    const Engine::Vector3 own = transform().position();
    const Engine::Vector3 target = agent->transform().position();
    body->SetVelocity(FollowVelocity(own, body->velocity(), target, Engine::Time::fixedDeltaTime(), _maxDistanceDelta, _velocityLimit));
    Engine::Debug::DrawLine(own, target, Engine::Color::cyan());
}

} // namespace Verrin::AI
