// The tower's skull's one-off reactions as the runner composes them: pokes raised on its entity as the
// flat-screen and touch pokes raise them, complained about once they add up, with the cooldown and the
// speaking gate holding further pokes; a tickle long enough for a giggle that cheers the skull up; and
// the player winding up to throw the skull, remarked on once it has lasted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/concepts/components/IsBeingTickledComponent.h"
#include "game/concepts/events/EntityPokedEvent.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/Skull.h"
#include "game/skull/reactions/BonewickAboutToThrowReaction.h"
#include "game/skull/reactions/BonewickPokeReaction.h"
#include "game/skull/reactions/BonewickTickleReaction.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/speech/VoiceUserComponents.h"

namespace SkullReactionBootTests {

namespace {

using Verrin::Entities::Entity;

// The booted tower's skull, its voice free (the welcome cut short), with every line it starts named.
class SkullReactionBootTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Boot(false);
        const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
        ASSERT_EQ(skulls.size(), 1u);
        skull = skulls.front();
        bonewick = skull->entity();
        ASSERT_FALSE(bonewick.IsNull());
        // A new player is welcomed three seconds in; that line is cut short so the voice is free.
        For(3.3f);
        skull->stopTalking();
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
    }
    void Poke() const { bonewick.Event(WildWeave::EntityPokedEvent{}).Invoke(); }
    bool Speaking() const { return bonewick.Has<Verrin::Speech::IsSpeakingComponent>(); }
    void UntilSilent() const {
        for (int i = 0; i < 600 && Speaking(); ++i) Frame();
        ASSERT_FALSE(Speaking());
    }
    // The clip the skull's voice plays now, by name; empty when it is silent.
    std::string Playing() const {
        Engine::AudioSource* voice = skull->MainAudioSource();
        return voice != nullptr && voice->isPlaying() && voice->clip() != nullptr ? voice->clip()->name() : std::string();
    }

    WildWeave::Skull* skull = nullptr;
    Entity bonewick;
    std::vector<std::string> lines;
};

TEST_F(SkullReactionBootTest, PokesThatAddUpMakeTheTowersSkullComplainAndTheCooldownAndItsVoiceHoldTheRest) {
    auto* reaction = skull->sceneObject().GetComponent<WildWeave::BonewickPokeReaction>();
    ASSERT_NE(reaction, nullptr);
    EXPECT_EQ(reaction->entity(), bonewick);

    Poke();
    For(0.5f);
    Poke();
    EXPECT_FALSE(Speaking()) << "two pokes half a second apart count 1.8";
    For(0.5f);
    Poke();
    EXPECT_TRUE(Speaking()) << "the third brings the count past 2";
    For(0.2f);
    EXPECT_EQ(Playing(), "Bonewick Poke Stop Poking");
    EXPECT_EQ(lines, std::vector<std::string>{"Bonewick Poke Stop Poking"});

    // While it speaks and then within its 2 to 3 s cooldown, pokes count but bring no new line.
    Poke();
    Poke();
    UntilSilent();
    Poke();
    Poke();
    Frame();
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_GT(reaction->pokes(), 2.0f);

    For(3.0f);
    Poke();
    Poke();
    For(0.2f);
    EXPECT_EQ(lines, (std::vector<std::string>{"Bonewick Poke Stop Poking", "Bonewick Poke Stop Poking"}));
    EXPECT_EQ(Playing(), "Bonewick Poke Stop Poking");
}

TEST_F(SkullReactionBootTest, TicklingTheTowersSkullLongEnoughMakesItGiggleAndCheersItUp) {
    ASSERT_NE(skull->sceneObject().GetComponent<WildWeave::BonewickTickleReaction>(), nullptr);
    const float valenceBefore = bonewick.Get<WildWeave::EntityEmotionComponent>().Valence;
    bonewick.Add(WildWeave::IsBeingTickledComponent{});
    For(0.3f);
    EXPECT_TRUE(lines.empty());
    For(0.4f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front(), "Bonewick Tickle Giggle") << "its mood is middling at the start";
    EXPECT_GT(bonewick.Get<WildWeave::EntityEmotionComponent>().Valence, valenceBefore + 0.05f);
    bonewick.Remove<WildWeave::IsBeingTickledComponent>();
}

TEST_F(SkullReactionBootTest, WindingUpToThrowTheTowersSkullGetsOneRemarkPerWindUp) {
    ASSERT_NE(skull->sceneObject().GetComponent<WildWeave::BonewickAboutToThrowReaction>(), nullptr);
    auto* grabbable = skull->sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>();
    ASSERT_NE(grabbable, nullptr);
    const auto hand = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    const Entity rightHand = Scene().Resolve<Verrin::Entities::UserEntities>()->RightHand;
    ASSERT_FALSE(rightHand.IsNull());

    hand->ForceStartGrab(*grabbable);
    Frame();
    ASSERT_TRUE(grabbable->IsGrabbed());
    // The remark on being picked up, and the complaint about being held that follows 2 to 2.5 s later.
    UntilSilent();
    For(2.6f);
    UntilSilent();
    ASSERT_EQ(lines.size(), 2u);
    lines.clear();

    rightHand.Add(WildWeave::AboutToThrowDetectedComponent{});
    For(1.8f);
    EXPECT_TRUE(lines.empty());
    For(0.4f);
    EXPECT_EQ(lines, std::vector<std::string>{"Bonewick About To Throw Me"});
    UntilSilent();
    For(3.0f);
    EXPECT_EQ(lines.size(), 1u) << "the same wind-up is not remarked on again";

    rightHand.Remove<WildWeave::AboutToThrowDetectedComponent>();
    Frame();
    rightHand.Add(WildWeave::AboutToThrowDetectedComponent{});
    For(2.2f);
    EXPECT_EQ(lines.size(), 2u) << "a new wind-up is";
    rightHand.Remove<WildWeave::AboutToThrowDetectedComponent>();
    hand->ForceStopGrab();
}

} // namespace

} // namespace SkullReactionBootTests
