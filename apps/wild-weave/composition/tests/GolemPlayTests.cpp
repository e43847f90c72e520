// A dungeon run with golems as the runner plays it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/golem/GolemBehavior.h"
#include "game/agents/golem/reactions/GolemReactionSystem.h"
#include "game/agents/perception/AgentPerception.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "game/agents/golem/GolemMover.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/MuralSO.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/user/IUserInfo.h"

namespace GolemPlayTests {

namespace {

using Verrin::WildWeave::Agents::Golem::GolemBehavior;
using Verrin::WildWeave::Agents::Golem::GolemMover;

class GolemPlayTest : public GameTest::GameBoot {
protected:
    Engine::Transform& RigRoot() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform(); }
};

} // namespace

TEST_F(GolemPlayTest, Explore) {
    Boot(false);
    Verrin::Entities::Events::EntityEvents::Invoke(
        Verrin::WildWeave::LoadDungeonSceneEvent(Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Mural"), 3,
                                                 Verrin::WildWeave::TeleportEffectType::None));
    For(1.5f);
    ASSERT_TRUE(WildWeave::ActiveDungeon::IsLoaded());
    auto golems = Engine::SceneManager::FindObjectsOfType<GolemBehavior>();
    printf("golems %zu\n", golems.size());
    for (auto* g : golems) {
        auto* mover = g->sceneObject().GetComponentInChildren<GolemMover>();
        auto p = mover->CurrentPosition();
        printf("golem at %.2f %.2f %.2f parent %s\n", p.x, p.y, p.z, g->transform().parent() ? g->transform().parent()->sceneObject().name().c_str() : "-");
    }
    auto r = RigRoot().position();
    printf("rig %.2f %.2f %.2f\n", r.x, r.y, r.z);
    ASSERT_FALSE(golems.empty());
    auto* g = golems.front();
    auto* mover = g->sceneObject().GetComponentInChildren<GolemMover>();
    RigRoot().SetPosition(mover->CurrentPosition() + Engine::Vector3(0, -0.35f, 3));
    for (int i = 0; i < 20; ++i) {
        For(0.5f);
        auto p = mover->CurrentPosition();
        auto q = RigRoot().position();
        auto* perception = g->sceneObject().GetComponentInChildren<Verrin::WildWeave::Agents::AgentPerception>();
        auto threat = perception->CurrentThreat();
        auto* tt = Verrin::Entities::Components::GetTransform(threat);
        if (tt) { auto tp = tt->position(); printf("threat %s %.2f %.2f %.2f\n", tt->sceneObject().name().c_str(), tp.x, tp.y, tp.z); }
        auto* rs = g->sceneObject().GetComponent<Verrin::WildWeave::Agents::Golem::GolemReactionSystem>();
        printf("woke %d react %d attack %d ", rs->HasWokenUp(), rs->IsInAnReaction(), g->IsAttacking());
        printf("t %.1f golem %.2f %.2f %.2f rig %.2f %.2f %.2f dist %.2f\n", i * 0.5, p.x, p.y, p.z, q.x, q.y, q.z, Engine::Vector3::Distance(p, q));
    }
}

} // namespace GolemPlayTests
