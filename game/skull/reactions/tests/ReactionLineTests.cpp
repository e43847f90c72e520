// A reaction's line through the skull's own gates: each option (immediate, uninterruptible, forced,
// feature-typed, reserved) against the skull's states (asleep, muted, an uninterruptible line on, a
// feature reserved by someone else or by the reaction itself); a sound that is not speech; and the
// reaction's reservation taken, refused, cancelled and given back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "game/concepts/features/FeatureMask.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/reactions/ReactionReservation.h"
#include "packages/entities-spawning/SpawnComponents.h"

namespace ReactionLineTests {

namespace {

using ReactionTest::Entity;
using WildWeave::ReactionLine;
using WildWeave::ReactionReservation;
using WildWeave::SerializedFeatureReservationRequest;

// Adds a second feature, Eyes, so that a reservation of something other than speech can be tried.
// The skull is activated already in SetUp, because these tests call ReactionLine directly and add
// no reaction component.
class ReactionLineTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        eyes = new WildWeave::FeatureType("Eyes");
        Engine::Resources::Add("FeatureTypes", eyes);
        // The base fixture made this call before Eyes existed; it is repeated after the type is
        // added so that Eyes can be reserved too.
        WildWeave::FeatureReservations::Initialize();
        object->SetActive(true);
        line = Line("line", 0.5f);
    }
    // Asks for a single feature. Unless cancellable is passed as true, another reservation of the
    // same feature is refused while this one is held.
    static SerializedFeatureReservationRequest Request(WildWeave::FeatureType* feature, bool cancellable = false) {
        SerializedFeatureReservationRequest request;
        request.ReservedFeatures = std::vector<Engine::Handle<WildWeave::FeatureType>>{Engine::Handle<WildWeave::FeatureType>(feature)};
        request.CanBeCancelled = cancellable;
        return request;
    }

    WildWeave::FeatureType* eyes = nullptr;
    Engine::Handle<Verrin::Audio::AudioAsset> line;
};

// Each case: what the skull is doing, the options of the reaction's line, whether the skull takes it
// (the speaking tag at once) and, when it does, whether the line plays at once or after the delay.
TEST_F(ReactionLineTest, EachOptionPassesExactlyTheSkullsGatesItShould) {
    // State and options are functions, not values, because they must run inside the loop, after
    // the row before has been cleared. It matters for own.Reserved(), which is read once the row's
    // state has taken the reservation. For a refused line atOnce is not looked at.
    struct Case {
        const char* name;
        std::function<void()> state;
        std::function<ReactionLine::Options()> options;
        bool accepted;
        bool atOnce;
    };
    // Declared outside the loop because the rows' functions hold references to them; each pass
    // gives back what the one before it took.
    ReactionReservation own;
    ReactionReservation others;
    const auto plain = [] { return ReactionLine::Options{}; };
    const auto awake = [] {};
    const auto asleep = [this] { skullEntity.Add(WildWeave::IsSleepingComponent{false}); };
    const auto muted = [this] { skullEntity.Add(WildWeave::MuteSpeechComponent{}); };
    // Starts a 3 s line at once, so it is still on when the tested line arrives. Its clip has
    // another name than the tested one, which lets the checks tell the two apart.
    const auto protectedLine = [this] {
        ReactionLine::Options o;
        o.uninterruptible = true;
        o.immediate = true;
        ReactionLine::Say(skullEntity, Line("protected", 3.0f).Get(), o);
    };
    const auto forced = [] {
        ReactionLine::Options o;
        o.forced = true;
        return o;
    };
    const std::vector<Case> cases = {
        {"plain line", awake, plain, true, false},
        {"immediate line",
         awake,
         [] {
             ReactionLine::Options o;
             o.immediate = true;
             return o;
         },
         true, true},
        {"plain line, asleep", asleep, plain, false, false},
        {"forced line, asleep", asleep, forced, true, false},
        {"plain line, muted", muted, plain, false, false},
        {"forced line, muted", muted, forced, true, false},
        {"plain line over an uninterruptible one", protectedLine, plain, false, false},
        {"forced line over an uninterruptible one", protectedLine, forced, true, false},
        {"plain line, speech reserved by another",
         [&, this] { ASSERT_TRUE(others.TryTake(skullEntity, Request(speech))); }, plain, false, false},
        {"reserved line, speech reserved by the reaction",
         [&, this] { ASSERT_TRUE(own.TryTake(skullEntity, Request(speech))); },
         [&] { return own.Reserved(); }, true, false},
        {"feature-typed line, its feature reserved by another",
         [&, this] { ASSERT_TRUE(others.TryTake(skullEntity, Request(eyes))); },
         [this] {
             // Here only Eyes is reserved, so the line is refused for its own feature; the last
             // row shows a plain line passing in the same state.
             ReactionLine::Options o;
             o.featureType = eyes;
             return o;
         },
         false, false},
        {"plain line, only another feature reserved",
         [&, this] { ASSERT_TRUE(others.TryTake(skullEntity, Request(eyes))); }, plain, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the skull back to a neutral state: the last line is stopped, the blocking
        // components are removed whether or not they are there, and both reservations are given
        // back. The short step lets things settle, and the assertion makes sure that no speaking
        // tag is carried into the row.
        skull->stopTalking();
        skullEntity.Remove<WildWeave::IsSleepingComponent>();
        skullEntity.Remove<WildWeave::MuteSpeechComponent>();
        own.Dispose();
        others.Dispose();
        Seconds(0.05f);
        ASSERT_FALSE(Speaking());

        c.state();
        // In the rows with the uninterruptible line the speaking tag is there already and tells
        // nothing about the new line, so the tag check is skipped and the clip's name decides.
        const bool busyBefore = Speaking();
        const WildWeave::AudioEntity said = ReactionLine::Say(skullEntity, line.Get(), c.options());
        // A refused line still yields an entity: the refusal is the skull's, not that of Say.
        EXPECT_FALSE(said.Entity.IsNull());
        if (!busyBefore) EXPECT_EQ(Speaking(), c.accepted) << "the speaking tag comes at once";
        // The clip is compared by name, because IsTalking alone would also be true for the
        // protected line.
        const auto playsLine = [this] { return skull->IsTalking() && skull->CurrentClip() != nullptr && skull->CurrentClip()->name() == "line"; };
        const bool playedAtOnce = playsLine();
        // Long enough to cover the start delay of a line that is not immediate, and short enough
        // that the 0.5 s line is still playing.
        Seconds(0.12f);
        EXPECT_EQ(playsLine(), c.accepted);
        if (c.accepted) EXPECT_EQ(playedAtOnce, c.atOnce);
    }
}

TEST_F(ReactionLineTest, AMissingLineOrANullSkullMakesNothing) {
    // Either missing half is enough: the call returns a null entity and the listener records no
    // line.
    EXPECT_TRUE(ReactionLine::Say(skullEntity, nullptr).Entity.IsNull());
    EXPECT_TRUE(ReactionLine::Say(Entity::Null, line.Get()).Entity.IsNull());
    EXPECT_TRUE(ReactionTest::Spoken().empty());
    EXPECT_FALSE(Speaking());
}

TEST_F(ReactionLineTest, AnEmittedSoundIsNotSpeechAndPlaysWhereItIsPlaced) {
    const WildWeave::AudioEntity sound = ReactionLine::Emit(skullEntity, Line("rattle", 0.3f).Get(), Engine::Vector3(1.0f, 2.0f, 3.0f));
    ASSERT_FALSE(sound.Entity.IsNull());
    // Without SpokenByComponent the fixture's listener passes over the sound, which is why the
    // list stays empty.
    EXPECT_FALSE(sound.Entity.Has<WildWeave::SpokenByComponent>());
    EXPECT_TRUE(ReactionTest::Spoken().empty());
    EXPECT_FALSE(Speaking());
    // The skull is kept as the spawner, so the source of the sound can still be found although the
    // sound is not marked as spoken by it.
    Entity spawner;
    ASSERT_TRUE(sound.Entity.TryGetSpawnedBy(spawner));
    EXPECT_EQ(spawner, skullEntity);
    Verrin::Entities::Spawning::SpawnPositionComponent position;
    ASSERT_TRUE(sound.Entity.TryGet(position));
    EXPECT_EQ(position.Position, Engine::Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(ReactionLineTest, AReservationIsRefusedWhileAnotherHoldsTheFeatureAndGoneOnceCancelledOrDisposed) {
    ReactionReservation first;
    ReactionReservation second;
    ASSERT_TRUE(first.TryTake(skullEntity, Request(speech)));
    EXPECT_TRUE(first.IsHeld());
    EXPECT_FALSE(second.TryTake(skullEntity, Request(speech))) << "the first cannot be cancelled";
    EXPECT_FALSE(second.IsHeld());
    first.Dispose();
    // A second Dispose does no harm, so an owner may give a reservation back without asking
    // whether it still holds it.
    first.Dispose();
    EXPECT_FALSE(first.IsHeld());
    ASSERT_TRUE(second.TryTake(skullEntity, Request(speech, true)));
    // The second was taken as cancellable, so the first gets the feature although nobody disposed
    // the second, whose IsHeld then turns false. The holder of a cancellable reservation must
    // therefore ask IsHeld and not rely on its earlier success.
    ASSERT_TRUE(first.TryTake(skullEntity, Request(speech)));
    EXPECT_FALSE(second.IsHeld()) << "a cancellable reservation gives way";
    EXPECT_TRUE(first.IsHeld());
}

} // namespace

} // namespace ReactionLineTests
