#pragma once
// Makes a physical body chase a navigation-mesh agent that runs ahead as an invisible guide. At start
// the agent's object leaves its parent (keeping its world pose) and is hidden from the hierarchy; every
// physics step the body's velocity moves toward the one that would reach the agent within the step, by
// at most _maxDistanceDelta (the wanted velocity itself when that is negative), its length held to
// _velocityLimit; a cyan debug line joins the two. Without a rigid body on its object or an agent it
// does nothing. Main thread only.
#include "engine/core/Handle.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::AI {

class PhysicalFollowNavAgent : public Engine::SceneComponent {
public:
    PhysicalFollowNavAgent();
    static void CopyFields(const PhysicalFollowNavAgent& from, PhysicalFollowNavAgent& to);

    // The velocity the follow step gives a body at `current` with velocity `velocity` chasing `agent`
    // over a step of `step` seconds.
    static Engine::Vector3 FollowVelocity(Engine::Vector3 current, Engine::Vector3 velocity, Engine::Vector3 agent, float step,
                                          float maxDistanceDelta, float velocityLimit);

    // Editor data.
    Engine::NavMeshAgent* agent() const noexcept { return _agent.Get(); }
    void SetAgent(Engine::NavMeshAgent* agent) noexcept { _agent = agent; }
    float velocityLimit() const noexcept { return _velocityLimit; }
    void SetVelocityLimit(float value) noexcept { _velocityLimit = value; }
    float maxDistanceDelta() const noexcept { return _maxDistanceDelta; }
    void SetMaxDistanceDelta(float value) noexcept { _maxDistanceDelta = value; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    Engine::Handle<Engine::NavMeshAgent> _agent;
    float _velocityLimit = 10.0f;
    float _maxDistanceDelta = 10.0f;
    Engine::Handle<Engine::RigidBody> _rigidbody;
};

} // namespace Verrin::AI
