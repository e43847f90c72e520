// The tower's skull's own comments as the runner composes it: an object held up in front of it for a
// while is asked about once; dropped into the tower's cauldron it lies in the water, drowning; the
// cauldron's and the spells' callers reach it through the game's reference and hear its shipped lines,
// spoken with its talking mixer; spells cast on it answer, the shape-changing ones from what it became.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimationState.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/events/ObjectUsedEvent.h"
#include "game/entities/SkullStateComponents.h"
#include "game/skull/Skull.h"
#include "game/tower-spells/types/BonewickTutorial.h"
#include "game/tower-spells/types/TowerSpell.h"
#include "game/tower/GameManager.h"
#include "game/tower/Pot.h"
#include "game/voice/events/UsedBySpellEvent.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace SkullCommentBootTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;

// Kept in a static because the delegate takes a plain function. It outlives each test, so SetUp
// sets it back to zero.
int& Used() {
    static int count = 0;
    return count;
}
void OnUsed(WildWeave::ObjectUsedEvent&) { ++Used(); }

class SkullCommentBootTest : public GameTest::GameBoot {
protected:
    // Recording starts right after the boot, before any further frame is played by the test. Tests
    // that compare the whole list therefore also fail on a line nobody asked for.
    void SetUp() override {
        GameBoot::SetUp();
        Used() = 0;
        Boot(false);
        const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
        ASSERT_EQ(skulls.size(), 1u);
        skull = skulls.front();
        bonewick = skull->entity();
        body = skull->sceneObject().GetComponent<Engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
    }
    // The line the skull started in the next moment (past its start delay), which then ends; empty when none.
    std::string Said() {
        // The count is taken before time passes, so an old line is not mistaken for a new one.
        // Call this straight after the request: a line already recorded by then would be missed
        // and give an empty string. Stopping the line at the end leaves the voice free for the
        // next request.
        const std::size_t before = lines.size();
        For(0.2f);
        skull->stopTalking();
        return lines.size() > before ? lines.back() : std::string();
    }
    // The skull moved to `point` and at rest there.
    void PlaceSkull(Vector3 point) {
        // Both velocities are cleared, since a skull that was falling or spinning would otherwise
        // carry that motion on from the new point.
        skull->transform().SetPosition(point);
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }

    WildWeave::Skull* skull = nullptr;
    Entity bonewick;
    Engine::RigidBody* body = nullptr;
    std::vector<std::string> lines;
};

TEST_F(SkullCommentBootTest, AGrabbedObjectHeldInFrontOfTheSkullForAMomentIsAskedAboutOnceUntilItIsShownAgain) {
    Engine::SceneObject* ball = Engine::SceneObject::Find("Red Ball");
    ASSERT_NE(ball, nullptr);
    Entity ballEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*ball, ballEntity));
    using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
    // Subscribed on the ball's own entity, so the count shows that the ball was used, not just
    // some object.
    EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::ObjectUsedEvent>(
        ballEntity, Engine::Delegate<void(WildWeave::ObjectUsedEvent&)>::From(&OnUsed));
    auto hand = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    hand->ForceStartGrab(*ball->GetComponent<Verrin::Interaction::Interactables::Grabbable>());
    Frame();
    ASSERT_TRUE(ballEntity.Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>());

    // The skull, held still, faces the ball wherever the hand keeps it.
    body->SetIsKinematic(true);
    // Turns seconds into whole frames, with 0.5 added to round to the nearest. With a frame of
    // 1/60 s, say, 0.15 s is 9 frames, and a quotient falling slightly under 9 would be cut to 8
    // without it.
    const auto hold = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FrameDelta + 0.5f); ++i) {
            // Placed anew before each frame because the ball goes where the hand keeps it. The
            // skull stays 0.25 behind it along z, so the distance and direction of the look do not
            // change during a hold.
            PlaceSkull(ball->transform().position() - Vector3(0.0f, 0.0f, 0.25f));
            Frame();
        }
    };
    const auto away = [&] {
        // Two units to the side takes the ball out of the skull's view, and the three frames let
        // the skull notice that the showing has ended.
        PlaceSkull(ball->transform().position() + Vector3(2.0f, 0.0f, 0.0f));
        Frames(3);
    };
    // The question is the skull's own: it names what it is shown.
    hold(0.15f);
    EXPECT_TRUE(lines.empty()) << "not yet a quarter of a second";
    EXPECT_EQ(Used(), 0);
    // Continues the same look without a break: 0.15 + 0.15 = 0.30 s, past the quarter of a second
    // that the first hold stopped short of. The use is counted by now; the line is checked after
    // the next hold, which also covers its start delay.
    hold(0.15f);
    EXPECT_EQ(Used(), 1) << "asked about, the object counts as used";
    hold(1.0f);
    EXPECT_EQ(lines, (std::vector<std::string>{"Bonewick This Is A Ball"}));
    skull->stopTalking();
    // A full second with the voice free and the ball still in view, four times what a question
    // needs. Only the missing break in the look can keep the skull quiet.
    hold(1.0f);
    EXPECT_EQ(lines.size(), 1u) << "the look ended: the object must be shown again";

    away();
    hold(0.5f);
    // The second showing brings a different line, so the skull also remembers having asked about
    // this object.
    EXPECT_EQ(lines, (std::vector<std::string>{"Bonewick This Is A Ball", "Bonewick You Asked That Already"}))
        << "shown again, it is asked about again";
    EXPECT_EQ(Used(), 2);
    away();
    hand->ForceStopGrab();
    Frame();
}

TEST_F(SkullCommentBootTest, DroppedIntoTheTowersCauldronTheSkullDrownsAndTakenOutItNoLongerDoes) {
    const auto pots = Engine::SceneManager::FindObjectsOfType<WildWeave::Pot>();
    ASSERT_EQ(pots.size(), 1u);
    EXPECT_EQ(skull->pot(), pots.front()) << "the skull found the tower's cauldron";
    EXPECT_FALSE(bonewick.Has<WildWeave::IsDrowningComponent>());

    const Vector3 cauldron = pots.front()->transform().position();
    // Let go above the water with no speed of its own; from here the physics carries it down.
    PlaceSkull(cauldron + Vector3(0.0f, 0.9f, 0.0f));
    For(0.2f);
    // Being over the cauldron is not enough. At ordinary gravity a free fall covers about 0.2 in
    // 0.2 s, which leaves the skull near 0.7 above the cauldron's origin.
    EXPECT_FALSE(bonewick.Has<WildWeave::IsDrowningComponent>()) << "still falling above the water";
    For(1.0f);
    // This is a height in the world, not one measured from the cauldron.
    EXPECT_LT(skull->transform().position().y, 0.5f) << "it lies at the bottom";
    EXPECT_TRUE(bonewick.Has<WildWeave::IsDrowningComponent>());

    // Moved 1.5 to the side, out of the cauldron. The half second gives the skull time to drop the
    // drowning state, which is not checked at once.
    PlaceSkull(cauldron + Vector3(1.5f, 0.2f, 0.0f));
    For(0.5f);
    EXPECT_FALSE(bonewick.Has<WildWeave::IsDrowningComponent>());
}

TEST_F(SkullCommentBootTest, TheCauldronsAndTheSpellsCallersReachTheSkullByTheGamesReferenceAndHearItsShippedLines) {
    ASSERT_NE(WildWeave::GameManager::Instance(), nullptr);
    WildWeave::Skull* called = WildWeave::Skull::Of(WildWeave::GameManager::Instance()->referenceManager());
    ASSERT_EQ(called, skull);

    std::vector<std::string> round;
    // Each call is followed by Said, which ends the line, so every request meets a free voice.
    for (int i = 0; i < 3; ++i) {
        called->WrongIngredient();
        round.push_back(Said());
    }
    // The order within a round is left open, so a sorted copy is compared; the unsorted one is
    // kept for the repeat check below.
    std::vector<std::string> sorted = round;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Bonewick Cauldron Not That", "Bonewick Cauldron Try Another",
                                                "Bonewick Cauldron Wrong Ingredient"}))
        << "each shipped line once a round";
    called->WrongIngredient();
    // The fourth request must give the same line as the first, so a new round repeats the order of
    // the old one and does not draw a fresh one.
    EXPECT_EQ(Said(), round.front()) << "then round again";
    called->WrongObject();
    const std::string wrongObject = Said();
    EXPECT_TRUE(wrongObject == "Bonewick Cauldron Not An Ingredient" || wrongObject == "Bonewick Cauldron Spit It Out") << wrongObject;
    called->SpellAlreadyFound();
    // One exact name can be expected here, because these lines are not shuffled and this is the
    // first request for one.
    EXPECT_EQ(Said(), "Bonewick Cauldron Already Know It") << "the found-spell lines keep their authored order";

    called->SpellTutorialTip(WildWeave::BonewickTutorial::Poke);
    const std::string poke = Said();
    EXPECT_TRUE(poke == "Bonewick Tip Poke It" || poke == "Bonewick Tip Touch With A Finger") << poke;
    called->SpellTutorialTip(WildWeave::BonewickTutorial::Grab);
    const std::string grab = Said();
    EXPECT_TRUE(grab == "Bonewick Tip Grab It" || grab == "Bonewick Tip Hold It Tight") << grab;

    // A rhyme a second after the portal opened, said with the talking mixer; at the line's end the
    // skull goes back to its rest.
    Engine::AudioClip* rhyme = Engine::AudioClip::Create("Portal Rhyme", 2 * 44100, 1, 44100);
    called->PortalOpened(rhyme);
    // Checks on both sides of the one second delay: silent at 0.9 s, talking at 1.2 s.
    For(0.9f);
    EXPECT_FALSE(skull->IsTalking());
    For(0.3f);
    ASSERT_TRUE(skull->IsTalking());
    EXPECT_EQ(skull->CurrentClip(), rhyme);
    auto* player = skull->sceneObject().GetComponent<Engine::AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    // The cast gives null for any other kind of state, so a plain clip playing during the line
    // would fail here.
    auto mixer = std::dynamic_pointer_cast<Engine::LinearMixerState>(player->currentState());
    ASSERT_NE(mixer, nullptr) << "the shipped talking mixer plays";
    // 3.2 s after the portal opened: the 1 s delay and the 2 s rhyme are over, with a little left
    // for the start and the return to rest.
    For(2.0f);
    EXPECT_FALSE(skull->IsTalking());
    ASSERT_NE(player->currentState(), nullptr);
    ASSERT_NE(player->currentState()->clip(), nullptr);
    EXPECT_EQ(player->currentState()->clip()->name(), "Bonewick Rest");
    // Destroyed only now that the line has ended, since the skull's voice was playing this clip.
    Engine::Object::DestroyImmediate(rhyme);
}

TEST_F(SkullCommentBootTest, ASpellCastOnTheSkullIsAnswered_ShapeChangingSpellsAnswerFromWhatTheSkullBecame) {
    using Verrin::Entities::Events::EntityEvents;
    using WildWeave::TowerSpell;
    // The skull's entity is passed in both places, as it was not turned into anything. The cases
    // below pass what it became first and the skull second.
    EntityEvents::Invoke(WildWeave::UsedBySpellEvent{TowerSpell::Electricity}, bonewick, bonewick);
    For(0.2f);
    ASSERT_TRUE(skull->IsTalking());
    EXPECT_EQ(skull->CurrentClip()->name(), "Bonewick Electrified Zap");
    // Ends the answer, so that the checks below for a silent skull do not see this line.
    skull->stopTalking();

    Engine::SceneObject* ball = Engine::SceneObject::Find("Red Ball");
    ASSERT_NE(ball, nullptr);
    Entity became;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*ball, became));
    const struct {
        TowerSpell spell;
        const char* line;
    } cases[] = {{TowerSpell::Polymorph, "Bonewick Polymorph What Am I"}, {TowerSpell::Transmute, "Bonewick Transmute Shiny"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EntityEvents::Invoke(WildWeave::UsedBySpellEvent{c.spell}, became, bonewick);
        Frame();
        // After a single frame the skull must be neither talking nor waiting to talk, so the line
        // has bypassed its voice and the start delay that goes with it.
        EXPECT_FALSE(skull->IsTalking()) << "a one-shot, not the skull's voice";
        EXPECT_FALSE(skull->IsWaitingToTalk());
        Engine::AudioSource* played = nullptr;
        // The one-shot's source is not handed out, so it is looked for among all sources in the
        // scene by the name of its clip. Sources without a clip are passed over before the name is
        // read.
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->clip() != nullptr && source->clip()->name() == c.line && source->isPlaying()) played = source;
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->transform().parent(), &ball->transform()) << "the line follows what the skull became";
        // A squared distance under 1e-6 means less than 0.001 apart, so the source sits on the
        // ball itself.
        EXPECT_LT((played->transform().position() - ball->transform().position()).sqrMagnitude(), 1e-6f);
        EXPECT_FLOAT_EQ(played->pitch(), WildWeave::Skull::OneShotPitch);
        // Lets time pass before the next case. The two cases also use different clip names, so a
        // line still sounding could not be taken for the next one.
        For(2.0f);
    }
}

} // namespace

} // namespace SkullCommentBootTests
