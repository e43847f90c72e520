/*
 * Tells how golems change between polls by comparing their present states with those stored at the
 * previous call. Poll builds a fresh map from entity id to state, picks its lines by looking the
 * ids up in the stored map, then puts the fresh map in its place, so a change is told once.
 * GolemState tests its conditions in a fixed order and returns at the first that holds.
 */
#include "apps/wild-weave/composition/CreatureReport.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/golem/GolemBehavior.h"
#include "game/agents/golem/reactions/GolemReactionSystem.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::WildWeave::Agents::Golem::GolemBehavior;
using Verrin::WildWeave::Agents::Golem::GolemReactionSystem;

std::string CreatureReport::GolemState(const GolemBehavior& golem) {
    Verrin::Entities::Entity entity;
    HealthComponent health;
    // A golem without an entity or without a HealthComponent is not taken for dead and falls
    // through to the checks below.
    if (Verrin::Entities::TryGetEntity(golem.transform(), entity) && entity.TryGet(health) && HealthComponentExtensions::IsDead(health))
        return "dead";
    const auto* reactions = golem.sceneObject().GetComponent<GolemReactionSystem>();
    if (reactions != nullptr) {
        if (reactions->IsHeadlessChicken()) return "headless chicken";
        if (!reactions->HasWokenUp()) return "asleep";
        if (reactions->IsInDamagedReaction()) return "staggered";
        if (reactions->IsInAnReaction()) return "waking";
    }
    if (golem.IsFleeing()) return "fleeing";
    if (golem.IsAttacking()) return "attacking";
    return "active";
}

void CreatureReport::Poll(std::vector<std::string>& lines) {
    std::map<uint64_t, std::string> now;
    for (GolemBehavior* golem : Engine::SceneManager::FindObjectsOfType<GolemBehavior>()) {
        Verrin::Entities::Entity entity;
        if (!Verrin::Entities::TryGetEntity(golem->transform(), entity) || entity.IsNull()) continue;
        const uint64_t id = entity.ID;
        std::string state = GolemState(*golem);
        const auto told = _told.find(id);
        const std::string name = "golem " + std::to_string(id);
        if (told == _told.end()) lines.push_back(name + ": " + state);
        else if (told->second != state) lines.push_back(name + ": " + told->second + " -> " + state);
        // Golems skipped above do not reach this map, so one that was told before and has lost its
        // entity is told as gone.
        now.emplace(id, std::move(state));
    }
    for (const auto& [id, state] : _told)
        if (!now.contains(id)) lines.push_back("golem " + std::to_string(id) + ": gone");
    _told = std::move(now);
}

} // namespace WildWeave
