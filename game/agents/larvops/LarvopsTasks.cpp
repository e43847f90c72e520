/*
 * Connects the behaviour tree to the Larvops's actions: each node, when executed, builds a new
 * action, fills it from its settings asset and the injected agent services, and hands it to Run on
 * the agent's behaviour. If something a node cannot do without is missing, it returns before Run
 * and no action starts. RegisterLarvopsTaskTypes makes the nodes known to the tree by name and
 * ties their settings fields to the editor data.
 */
#include "game/agents/larvops/LarvopsTasks.h"

#include <memory>

#include "engine/behaviour/TaskTypes.h"
#include "engine/di/Injector.h"
#include "game/agents/attacks/ProjectileAttacks.h"
#include "game/agents/larvops/LarvopsActions.h"
#include "game/agents/larvops/LarvopsBehavior.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents::Larvops {

// May be called repeatedly: the static flag lets only the first call register. It is a plain bool
// without a lock, so calls must not overlap.
void RegisterLarvopsTaskTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    AI::Tasks::RegisterAgentTaskTypes();
    const char* larvops = "[Verrin]/Agents/Larvops";
    Engine::BT::TaskTypes::Register<LarvopsWanderNC>("Verrin.WildWeave.Agents.Larvops.LarvopsWanderNC", "Larvops Wander", larvops,
                                                     [](auto& table) { table.Field("_actionSettings", &LarvopsWanderNC::_actionSettings); });
    // Has no fields to fill, since a chase takes all it needs from the perception and the
    // behaviour.
    Engine::BT::TaskTypes::Register<LarvopsChaseNC>("Verrin.WildWeave.Agents.Larvops.LarvopsChaseNC", "Larvops Chase", larvops, [](auto&) {});
    Engine::BT::TaskTypes::Register<LarvopsDashNC>("Verrin.WildWeave.Agents.Larvops.LarvopsDashNC", "Larvops Dash", larvops,
                                                   [](auto& table) { table.Field("_actionSettings", &LarvopsDashNC::_actionSettings); });
    Engine::BT::TaskTypes::Register<LarvopsAttackNC>("Verrin.WildWeave.Agents.Larvops.LarvopsAttackNC", "Projectile Attack", "[Verrin]/Agents",
                                                     [](auto& table) { table.Field("_actionSettings", &LarvopsAttackNC::_actionSettings); });
}

void LarvopsWanderNC::InjectMembers(Engine::DI::Injector& in) {
    ActionContainer::InjectMembers(in);
    in(_behavior, "Actions");
}

// The behaviour is injected through a more general type, so the cast both reaches the hover height
// and makes sure the agent is a Larvops. On another agent it gives null and nothing runs.
void LarvopsWanderNC::OnExecute() {
    auto* larvops = dynamic_cast<LarvopsBehavior*>(_behavior.Get());
    const LarvopsWanderScriptableObject* settings = _actionSettings.Get();
    if (larvops == nullptr || settings == nullptr) return;
    auto wander = std::make_shared<LarvopsWander>();
    // Fixed here, unlike the distances and angles below, which come from the settings asset.
    wander->SamplePositionRetries = 1;
    wander->SampleForwardDistance = settings->SampleForwardDistance();
    wander->SampleRadius = settings->SampleRadius();
    wander->AngleIncrement = settings->AngleIncrement();
    wander->WallDistanceRequirement = settings->WallDistanceRequirement();
    wander->TargetHoverHeight = larvops->TargetHoverHeight();
    Run(std::move(wander), larvops, false);
}

void LarvopsChaseNC::InjectMembers(Engine::DI::Injector& in) {
    ActionContainer::InjectMembers(in);
    in(_behavior, "Actions");
    in(_perception);
}

void LarvopsChaseNC::OnExecute() {
    AI::Interfaces::IPerception* perception = _perception.Get();
    auto* larvops = dynamic_cast<LarvopsBehavior*>(_behavior.Get());
    if (perception == nullptr || larvops == nullptr) return;
    // Falls back on the last threat, so a chase can start when there is no current one. The dash
    // and the attack below use the current threat only.
    const Entities::Entity threat = perception->GetCurrentOrLastThreat();
    Engine::Transform* target = nullptr;
    // A chase without a transform to follow makes no sense, so it is not started at all.
    if (threat.IsNull() || !Entities::Components::TryGetTransform(threat, target) || target == nullptr) return;
    auto chase = std::make_shared<LarvopsChase>();
    chase->SetTarget(target);
    chase->TargetHoverHeight = larvops->TargetHoverHeight();
    Run(std::move(chase), larvops, false);
}

void LarvopsDashNC::InjectMembers(Engine::DI::Injector& in) {
    ActionContainer::InjectMembers(in);
    in(_behavior, "Actions");
    in(_perception);
}

// Looser than the chase: only the behaviour is required. Without a perception the target keeps its
// default, and the settings are passed on unchecked, so LarvopsDash has to cope with either one
// missing.
void LarvopsDashNC::OnExecute() {
    auto* larvops = dynamic_cast<LarvopsBehavior*>(_behavior.Get());
    if (larvops == nullptr) return;
    auto dash = std::make_shared<LarvopsDash>();
    dash->TargetHoverHeight = larvops->TargetHoverHeight();
    if (AI::Interfaces::IPerception* perception = _perception.Get()) dash->Target = perception->CurrentThreat();
    dash->Settings = _actionSettings;
    Run(std::move(dash), larvops, false);
}

void LarvopsAttackNC::InjectMembers(Engine::DI::Injector& in) {
    ActionContainer::InjectMembers(in);
    in(_behavior, "Actions");
    in(_attackBehavior);
    in(_perception);
    in(_projectileAttack);
}

// Only the cooldown gate and the settings are required. Without a perception or a target transform
// the attack runs with its target unset, and without the projectile behaviour it keeps its default
// spawn point, charge effect and ignored colliders.
void LarvopsAttackNC::OnExecute() {
    AI::Interfaces::IAttackingBehavior* gate = _attackBehavior.Get();
    const LarvopsAttackScriptableObject* settings = _actionSettings.Get();
    if (gate == nullptr || settings == nullptr) return;
    // Restarted before the attack is built, but after the checks, so an execution that gives up
    // early leaves the cooldown as it was.
    gate->ResetAttackTimer();
    auto attack = std::make_shared<SpellProjectileAttack>();
    if (AI::Interfaces::IPerception* perception = _perception.Get()) {
        Engine::Transform* target = nullptr;
        if (Entities::Components::TryGetTransform(perception->CurrentThreat(), target)) attack->Target = Engine::Handle<Engine::Transform>(target);
    }
    if (const AI::Interfaces::IProjectileAttackBehavior* shots = _projectileAttack.Get()) {
        attack->SpawnPoint = Engine::Handle<Engine::Transform>(shots->ProjectileSpawnPoint());
        attack->ProjectileChargeEffect = Engine::Handle<Engine::SceneObject>(shots->ProjectileChargeEffect());
        attack->CollidersToIgnore = shots->CollidersToIgnore();
    }
    attack->ProjectileChargeAudio = settings->_projectileChargeAudio;
    attack->ProjectilePrefab = settings->ProjectilePrefab();
    attack->StartingForce = settings->StartingForce();
    attack->ChargeAttackDuration = settings->ChargeAttackDuration();
    attack->AttackDuration = settings->AttackDuration();
    attack->UseSpawnPointDirection = settings->UseSpawnPointDirection();
    // Passes the behaviour without a cast, since a projectile attack needs no hover height; that
    // leaves the node usable by agents other than the Larvops.
    Run(std::move(attack), _behavior.Get(), false);
    // Restarted once more so the cooldown counts from the moment Run returns, not from before the
    // attack was set up.
    gate->ResetAttackTimer();
}

} // namespace Verrin::WildWeave::Agents::Larvops
