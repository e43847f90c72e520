#pragma once
// The Larvops's behaviour-tree tasks, each a fresh action injected from the Larvops's container and
// started, not forced, on its main behaviour ("Actions"), which must be a LarvopsBehavior (for the
// hover height); with any other the task starts nothing:
// - LarvopsWanderNC ("Larvops Wander"): a LarvopsWander with the asset's sampling, one try per direction.
// - LarvopsChaseNC ("Larvops Chase"): a LarvopsChase of the current or last threat's transform; with no
//   such threat it starts nothing and stays running until the graph stops it.
// - LarvopsDashNC ("Larvops Dash"): a LarvopsDash from the current threat (possibly none).
// - LarvopsAttackNC ("Projectile Attack", "[Verrin]/Agents"): a SpellProjectileAttack at the current
//   threat from the projectile-attack behaviour's spawn point; the cooldown counts from the start.
// RegisterLarvopsTaskTypes enters them (stored names "Verrin.WildWeave.Agents.Larvops.<class>").
// Main thread only.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "game/agents/larvops/LarvopsActionAssets.h"
#include "packages/ai/behaviour/IBehavior.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/ai/interfaces/IProjectileAttackBehavior.h"
#include "packages/ai/tasks/AgentTasks.h"

namespace Verrin::WildWeave::Agents::Larvops {

void RegisterLarvopsTaskTypes();

class LarvopsWanderNC final : public AI::Tasks::ActionContainer {
public:
    Engine::Handle<LarvopsWanderScriptableObject> _actionSettings;

    void InjectMembers(Engine::DI::Injector& in) override;
    std::string info() const override { return "Larvops Wander"; }

protected:
    void OnExecute() override;

private:
    Engine::Ref<AI::Interfaces::IBehavior> _behavior;
};

class LarvopsChaseNC final : public AI::Tasks::ActionContainer {
public:
    void InjectMembers(Engine::DI::Injector& in) override;
    std::string info() const override { return "Larvops Chase"; }

protected:
    void OnExecute() override;

private:
    Engine::Ref<AI::Interfaces::IBehavior> _behavior;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
};

class LarvopsDashNC final : public AI::Tasks::ActionContainer {
public:
    Engine::Handle<LarvopsDashScriptableObject> _actionSettings;

    void InjectMembers(Engine::DI::Injector& in) override;
    std::string info() const override { return "Larvops Dash"; }

protected:
    void OnExecute() override;

private:
    Engine::Ref<AI::Interfaces::IBehavior> _behavior;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
};

class LarvopsAttackNC final : public AI::Tasks::ActionContainer {
public:
    Engine::Handle<LarvopsAttackScriptableObject> _actionSettings;

    void InjectMembers(Engine::DI::Injector& in) override;
    std::string info() const override { return "Projectile Attack"; }

protected:
    void OnExecute() override;

private:
    Engine::Ref<AI::Interfaces::IBehavior> _behavior;
    Engine::Ref<AI::Interfaces::IAttackingBehavior> _attackBehavior;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Engine::Ref<AI::Interfaces::IProjectileAttackBehavior> _projectileAttack;
};

} // namespace Verrin::WildWeave::Agents::Larvops
