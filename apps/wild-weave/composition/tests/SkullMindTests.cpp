// The skull's mind (its reactor and emotions) as the tower's skull carries it: it starts from its
// authored emotion, feels being held and damage, and calms down in real time.
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/skull/BonewickEmotionHandler.h"
#include "game/skull/BonewickEmotionalDamage.h"
#include "game/skull/BonewickEmotionalEvents.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/Reactor.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace {

using Verrin::Entities::Entity;
using WildWeave::EntityEmotionComponent;

class SkullMindTest : public GameTest::GameBoot {};

TEST_F(SkullMindTest, TheShippedMindStartsFromItsEmotionFeelsBeingHeldAndDamageAndCalmsDown) {
    Boot(true);
    Engine::SceneObject* skull = Engine::SceneObject::Find("Bonewick");
    ASSERT_NE(skull, nullptr);
    ASSERT_NE(skull->GetComponent<WildWeave::Reactor>(), nullptr);
    ASSERT_NE(skull->GetComponent<WildWeave::BonewickEmotionalEvents>(), nullptr);
    ASSERT_NE(skull->GetComponent<WildWeave::BonewickEmotionalDamage>(), nullptr);
    Entity entity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*skull, entity));
    const auto state = [entity] { return entity.Get<EntityEmotionComponent>(); };
    // Placed with the tower, it has calmed for the boot's frames, the menu's first close among them.
    EXPECT_NEAR(state().Valence, 0.1f, 2e-3f);
    EXPECT_NEAR(state().Arousal, 0.2f, 4e-3f);

    // Picked up: a jolt of arousal, then, while held, growing unease.
    entity.Add<WildWeave::IsBeingInteractedWithComponent>();
    EXPECT_NEAR(state().Arousal, 0.5f, 4e-3f);
    For(1.0f);
    EXPECT_LT(state().Valence, 0.1f);
    EXPECT_GT(state().Arousal, 0.5f);
    const float heldValence = state().Valence;
    entity.Remove<WildWeave::IsBeingInteractedWithComponent>();
    EXPECT_NEAR(state().Valence, heldValence + 0.1f, 1e-5f) << "put down: relief";

    // Hit for 25 of a remap over 0..50: valence toward -1, arousal to the top.
    entity.Event(WildWeave::EntityDamagedEvent(WildWeave::DamageType::Kinetic, 25.0f)).Invoke();
    EXPECT_NEAR(state().Valence, heldValence + 0.1f - 0.55f, 1e-5f);
    EXPECT_FLOAT_EQ(state().Arousal, 1.0f);

    For(6.0f);
    EXPECT_NEAR(state().Arousal, 1.0f - 6.0f / 120.0f, 2e-3f) << "arousal calms by 1 in 120 s";
    EXPECT_NEAR(state().Valence, heldValence + 0.1f - 0.55f + 6.0f / 300.0f, 2e-3f);
}

} // namespace
