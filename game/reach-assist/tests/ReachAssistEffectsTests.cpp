// Outlines of selected and hovered objects, the hand priority, and the reach line.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/entities/HandEntity.h"
#include "game/reach-assist/HighlightReachAssistedEntities.h"
#include "game/reach-assist/ReachAssistEffectHandler.h"
#include "game/reach-assist/ReachAssistPriority.h"
#include "game/reach-assist/ReachInteractionHighlighting.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/components/PriorityComponentExtensions.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/reach-assist/ReachAssistBehaviour.h"
#include "packages/reach-assist/ReachAssistComponents.h"

namespace ReachAssistEffectsTests {

namespace {

using namespace WildWeave;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Interaction::Indirect::IsReachInteractHighlightedComponent;
using Verrin::ReachAssist::HandIsReachAssistingComponent;
using Verrin::ReachAssist::HandTriggeringHighlightComponent;
using Verrin::ReachAssist::ReachAssistSelectedComponent;

class ReachAssistEffects : public SceneEntityTest::SceneEntityFixture {};

// Walks the request list through its states: two owners, either one leaving first, and finally
// none.
TEST_F(ReachAssistEffects, AnObjectSelectedAndHoveredKeepsItsOutlineUntilBothMarkersAreGone) {
    auto* selection = Node("Selection")->AddComponent<HighlightReachAssistedEntities>();
    auto* hover = Node("Hover")->AddComponent<ReachInteractionHighlighting>();
    selection->SetHighlightColor(Engine::Color::red());
    hover->SetHighlightColor(Engine::Color::blue());
    const Entity object = Entity::CreateEmpty();
    // Only its address matters, as the key of whoever wants the marker.
    int hand = 0;

    object.WantToAdd<ReachAssistSelectedComponent>(&hand);
    HighlightComponent highlight;
    ASSERT_TRUE(object.TryGet(highlight));
    EXPECT_EQ(highlight.Color, Engine::Color::red());
    EXPECT_EQ(highlight.VisionMask, VisionMask::All);

    // A second owner joins, so the list is red, then blue, and the last one shows.
    object.Add(IsReachInteractHighlightedComponent(Entity::CreateEmpty()));
    ASSERT_TRUE(object.TryGet(highlight));
    EXPECT_EQ(highlight.Color, Engine::Color::blue()); // the later writer shows
    EXPECT_FLOAT_EQ(highlight.FadeInDuration, 0.3f);
    EXPECT_FLOAT_EQ(highlight.FadeOutDuration, 0.15f);

    // Withdraws the selection's request from in front of the hover's; the outline must survive and
    // stay blue.
    object.WantToRemove<ReachAssistSelectedComponent>(&hand);
    ASSERT_TRUE(object.TryGet(highlight)); // still hovered
    EXPECT_EQ(highlight.Color, Engine::Color::blue());

    // Added again, the selection's request now stands behind the hover's, so removing the hover
    // leaves red.
    object.Add(ReachAssistSelectedComponent{});
    object.Remove<IsReachInteractHighlightedComponent>();
    ASSERT_TRUE(object.TryGet(highlight)); // still selected, in the selection's colour again
    EXPECT_EQ(highlight.Color, Engine::Color::red());

    // With the last request gone the outline component itself must go, not merely change colour.
    object.Remove<ReachAssistSelectedComponent>();
    EXPECT_FALSE(object.Has<HighlightComponent>());
}

TEST_F(ReachAssistEffects, ADisabledHighlighterNoLongerOutlines) {
    auto* selection = Node("Selection")->AddComponent<HighlightReachAssistedEntities>();
    // Disabled after it was enabled, so the test depends on OnDisable dropping the subscription.
    selection->SetEnabled(false);
    const Entity object = Entity::CreateEmpty();
    object.Add(ReachAssistSelectedComponent{});
    EXPECT_FALSE(object.Has<HighlightComponent>());
}

TEST_F(ReachAssistEffects, AHigherClaimOnTheHandSwitchesReachAssistOffUntilItIsWithdrawn) {
    Engine::SceneObject* handObject = Node("Hand");
    // Inactive while it is put together, so that the claim made in OnEnable comes after the
    // wiring.
    handObject->SetActive(false);
    const Entity hand = EntityOf(handObject);
    auto* behaviour = handObject->AddComponent<Verrin::ReachAssist::ReachAssistBehaviour>();
    handObject->AddComponent<ReachAssistPriority>(); // wired to both
    handObject->SetActive(true);
    Steps(1);
    EXPECT_TRUE(behaviour->enabled());

    // Its address serves as the key of the competing claim, which at 1 beats the component's 0.
    int spell = 0;
    Verrin::Entities::PriorityComponentExtensions::SetPriority<HandComponent>(hand, 1, &spell);
    // The claim alone switches nothing; the component notices it in its Update, so frames must
    // pass.
    Steps(3);
    EXPECT_FALSE(behaviour->enabled());
    Verrin::Entities::PriorityComponentExtensions::RemovePriority<HandComponent>(hand, &spell);
    Steps(1);
    EXPECT_TRUE(behaviour->enabled());

    auto* priority = handObject->GetComponent<ReachAssistPriority>();
    priority->SetEnabled(false); // its claim goes with it
    EXPECT_FALSE(Verrin::Entities::PriorityComponentExtensions::IsHighestPriority<HandComponent>(hand, priority));
}

// A hand at (0, 1, 0) with a line renderer and the effect handler, ready for selections.
class ReachLine : public SceneEntityTest::SceneEntityFixture {
protected:
    static constexpr int WallLayer = 9;

    void SetUp() override {
        SceneEntityFixture::SetUp();
        handObject = Node("Hand", {0, 1, 0});
        // Awake reads the line's colour and sets its point count, so the object stays inactive
        // until the renderer has been assigned.
        handObject->SetActive(false);
        hand = EntityOf(handObject);
        line = Node("Line", {}, handObject)->AddComponent<Engine::LineRenderer>();
        line->SetStartColor(Engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
        effects = handObject->AddComponent<ReachAssistEffectHandler>(); // wired to the hand's entity
        effects->SetLineRenderer(line);
        effects->SetHandStartPoint(&handObject->transform());
        effects->SetLerpSpeed(10.0f);
        // The mask has the single bit 9 set, so only colliders on WallLayer can break the line of
        // sight.
        effects->SetLayersToIncludeForLinecast(1 << WallLayer);
        handObject->SetActive(true);
    }
    Entity Object(const char* name, Vector3 position) {
        Engine::RigidBody* body = Ball(name, position);
        // Keeps the object in place over many frames, as the expected positions require.
        body->SetUseGravity(false);
        return EntityOf(body);
    }
    // Marks the hand's side only. A test that needs ReachAssistSelectedComponent on the object
    // adds it itself.
    void Select(Entity object) { hand.Add(HandTriggeringHighlightComponent(object)); }
    // The default frame of 0.02 s with the fixture's speed of 10 moves the target 0.2 of the
    // remaining way per frame.
    void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(dt);
    }

    Entity hand;
    Engine::SceneObject* handObject = nullptr;
    Engine::LineRenderer* line = nullptr;
    ReachAssistEffectHandler* effects = nullptr;
};

TEST_F(ReachLine, TheFirstSelectionStartsAtTheObjectAndLaterOnesGlideThere) {
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(line->positionCount(), ReachAssistEffectHandler::PointCount);
    const Entity a = Object("A", {0, 0, 3});
    const Entity b = Object("B", {2, 0, 3});
    Select(a);
    EXPECT_TRUE(line->enabled());
    // Set by the handler during Select, before any frame has run.
    EXPECT_EQ(effects->TargetPosition(), Vector3(0, 0, 3));
    Frames(1);
    EXPECT_TRUE(line->GetPosition(0) == Vector3(0, 0, 3));
    EXPECT_TRUE(line->GetPosition(ReachAssistEffectHandler::PointCount - 1) == Vector3(0, 1, 0));

    // No frame passes between removal and selection, so the fade-out has not finished and the
    // target position still holds A rather than zero.
    hand.Remove<HandTriggeringHighlightComponent>();
    Select(b); // during the fade-out: glides on from A
    Frames(1);
    EXPECT_NEAR(effects->TargetPosition().x, 0.4f, 1e-3f); // 0.02 s x 10 per second of the way
    // Each frame leaves 0.8 of the distance, so after 61 frames about 0.0000025 of the 2 units
    // remains. The 1.2 s also outlast the 0.3 s fade-out, which shows that the interrupted fade no
    // longer hides the line.
    Frames(60);
    EXPECT_NEAR(effects->TargetPosition().x, 2.0f, 1e-3f);
    EXPECT_TRUE(line->enabled());
}

TEST_F(ReachLine, AFastLerpJumpsToTheObjectEveryFrame) {
    // A factor of 1 leaves no remainder, so one frame is enough to reach the moved object.
    effects->SetLerpSpeed(50.0f); // x 0.02 s = 1
    const Entity a = Object("A", {0, 0, 3});
    Select(a);
    Frames(1);
    Engine::Transform* t = Verrin::Entities::Components::GetTransform(a);
    t->SetPosition({1, 0, 3});
    Frames(1);
    EXPECT_TRUE(effects->TargetPosition() == Vector3(1, 0, 3));
}

TEST_F(ReachLine, EndingTheSelectionFadesTheLineOutAndHidesIt) {
    Select(Object("A", {0, 0, 3}));
    // 0.6 s, longer than the 0.5 s fade-in, so the line has its original colour back.
    Frames(30);
    EXPECT_FLOAT_EQ(line->startColor().b, 0.6f);
    hand.Remove<HandTriggeringHighlightComponent>();
    EXPECT_TRUE(effects->ReachAssistedEntity().IsNull());
    // 0.1 s into the 0.3 s fade-out: partly transparent, still drawn.
    Frames(5);
    EXPECT_TRUE(line->enabled());
    EXPECT_LT(line->startColor().a, 1.0f);
    // 0.5 s in total, past the end of the fade, so OnFadedOut has hidden the line and reset the
    // target.
    Frames(20);
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(effects->TargetPosition(), Vector3::zero());
}

// Nothing removes the hand's component here except Update, which finds no centre of mass on the
// destroyed entity; the removal event then clears the handler's reference.
TEST_F(ReachLine, ADestroyedObjectEndsTheSelectionFromTheHandsSide) {
    const Entity a = Object("A", {0, 0, 3});
    Select(a);
    Frames(1);
    a.Destroy();
    Frames(1);
    EXPECT_FALSE(hand.Has<HandTriggeringHighlightComponent>());
    EXPECT_TRUE(effects->ReachAssistedEntity().IsNull());
}

TEST_F(ReachLine, AWallBetweenHandAndObjectEndsTheSelectionAtTheNextFrame) {
    const Entity a = Object("A", {0, 0, 3});
    // Added by hand, because the end of the test checks that the object's marker goes as well as
    // the hand's.
    a.Add(ReachAssistSelectedComponent{});
    Select(a);
    Frames(1);
    // The clear view is checked first, so the later loss can only come from the wall.
    EXPECT_TRUE(hand.Has<HandTriggeringHighlightComponent>());
    // The midpoint of the line from the hand at (0, 1, 0) to the object at (0, 0, 3), so the thin
    // box cuts straight across it.
    Engine::SceneObject* wall = Node("Wall", {0, 0.5f, 1.5f});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({3, 3, 0.1f});
    wall->SetLayer(WallLayer);
    Frames(1);
    EXPECT_FALSE(hand.Has<HandTriggeringHighlightComponent>());
    EXPECT_FALSE(a.Has<ReachAssistSelectedComponent>());
}

// The sound belongs to the pull, not to the selection: HandIsReachAssistingComponent alone sets it
// off.
TEST_F(ReachLine, AStartingPullPlaysTheSoundUnderTheHandSpawnedByTheHand) {
    Engine::AudioClip* clip = Engine::AudioClip::Create("pull", 4000, 1, 1000);
    auto* asset = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
    effects->SetReachAssistAudio(asset);
    Entity sound, source;
    auto recorder = Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>::FromLambda(
        &sound, [&](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity target, Entity from) {
            sound = target;
            source = from;
        });
    // Subscribed before the pull starts, as the spawn happens while the component is being added
    // and no frame is run.
    Verrin::Entities::Events::EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(recorder);
    hand.Add(HandIsReachAssistingComponent(Object("A", {0, 0, 3})));
    ASSERT_FALSE(sound.IsNull());
    EXPECT_EQ(source, hand);
    // Parented to the hand's transform, so the sound is attached to the hand.
    Verrin::Entities::Spawning::TransformParentComponent parent;
    ASSERT_TRUE(sound.TryGet(parent));
    EXPECT_EQ(parent.Parent, &handObject->transform());
}

} // namespace

} // namespace ReachAssistEffectsTests
