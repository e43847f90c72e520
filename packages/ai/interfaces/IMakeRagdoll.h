/*
 * Lets a caller trigger an agent's ragdoll without knowing its concrete type.
 */
#pragma once
namespace Verrin::WildWeave::Agents {

class IMakeRagdoll {
public:
    virtual ~IMakeRagdoll() = default;
    virtual void Ragdoll() = 0;
};

} // namespace Verrin::WildWeave::Agents
