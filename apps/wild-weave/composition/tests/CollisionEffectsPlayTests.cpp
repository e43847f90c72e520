// The courtyard's sounding props through the game's own composition: a ball thrown down onto the
// stone basin splashes through its water, thuds, bursts chips after the visual delay and the chips
// patter where they land; a ball dropped hard onto the garden bench knocks once in its cooldown; the
// dust by the ruins says it is on and settles to no emission.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/collision-effects/ImpactEffects.h"
#include "game/collision-effects/ParticleEmission.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace CollisionEffectsPlayTests {

namespace {

using Engine::SceneObject;
using Engine::Vector3;

// Each test boots the game into the courtyard, finds its props by name, throws a ball through its
// rigid body where one is needed, and then steps frames with Until or For. Sounds are checked by
// asking the scene which audio sources are playing a named clip at that moment. A result from
// Until below its limit is read as the condition having come true in time. BootInCourtyard has to
// run first, because the other helpers look into the loaded scene.
class CollisionEffectsPlayTest : public GameTest::GameBoot {
protected:
    void BootInCourtyard() {
        Boot(true);
        ASSERT_TRUE(EnterCourtyard()) << "the courtyard loads";
    }
    // Throws instead of asserting, because a fatal gtest assertion needs a void function and this
    // one returns a reference. The exception ends the test with the missing name in its message.
    static SceneObject& Find(const char* name) {
        SceneObject* found = SceneObject::Find(name);
        if (found == nullptr) throw std::runtime_error(std::string("the courtyard has no ") + name);
        return *found;
    }
    // The body put at `at`, flying at `velocity`.
    static void Launch(SceneObject& object, Vector3 at, Vector3 velocity) {
        // The object must carry a RigidBody; the pointer is used unchecked.
        auto* body = object.GetComponent<Engine::RigidBody>();
        // The place goes to both the transform and the body, so that neither still holds the old
        // one when the next frame runs.
        object.transform().SetPosition(at);
        body->SetPosition(at);
        // Spin left from an earlier flight is cleared, so a second launch starts like the first.
        body->SetAngularVelocity(Vector3::zero());
        body->SetVelocity(velocity);
    }
    // The sources of the scene playing the clip.
    static std::vector<Engine::AudioSource*> Playing(const std::string& clip) {
        // The list is a snapshot of this call, so the tests ask again after stepping frames. Two
        // sources playing the same clip count as two.
        std::vector<Engine::AudioSource*> found;
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name() == clip) found.push_back(source);
        return found;
    }
};

} // namespace

TEST_F(CollisionEffectsPlayTest, ABallThrownDownOntoTheStoneBasinSplashesThudsAndBurstsChipsThatPatter) {
    BootInCourtyard();
    SceneObject& basin = Find("Stone Basin");
    SceneObject& chips = Find("Basin Chips");
    auto* burst = chips.GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(basin.GetComponent<Verrin::WildWeave::Rendering::OnCollisionEffect>(), nullptr);
    ASSERT_NE(burst, nullptr);
    SceneObject& ball = Find("Small Red Ball");

    // Straight down from 1.3 above the basin's position at 7 per second: at most about 0.19 s of
    // flight, well inside the 1 s limit below.
    Launch(ball, basin.transform().position() + Vector3(0, 1.3f, 0), {0, -7, 0});
    // Either clip counts as the thud.
    const auto thud = [&] { return !Playing("Stone Thud").empty() || !Playing("Stone Thud Low").empty(); };
    EXPECT_LT(Until(thud, 1.0f), 1.0f) << "the basin thuds";
    EXPECT_EQ(Playing("Basin Splash").size(), 1u) << "the ball went through the water on its way";
    // The loop body does not run when only the low clip sounded.
    for (Engine::AudioSource* source : Playing("Stone Thud"))
        EXPECT_EQ(&source->sceneObject(), &chips) << "on the effect's own source";
    // Timed from the frame the thud was heard, not from the throw, which is why the window is as
    // narrow as 0.25 to 0.4 s.
    const float delay = Until([&] { return burst->particleCount() > 0; }, 1.0f);
    EXPECT_GT(delay, 0.25f) << "the chips wait the visual delay";
    EXPECT_LT(delay, 0.4f);
    // The bound sits a little under 60, so a few chips may be gone by the time they are counted.
    EXPECT_GE(burst->particleCount(), 55) << "a burst of 60 at once";

    // The chips die where they land, and each object hit sounds where it stands.
    EXPECT_LT(Until([] { return !Playing("Stone Chip").empty(); }, 2.0f), 2.0f);
    const std::vector<Engine::AudioSource*> patter = Playing("Stone Chip");
    ASSERT_FALSE(patter.empty());
    // These are the objects' own positions, not the contact points: a chip landing anywhere on the
    // floor must sound at the floor's position. The ball is read only now, since it has moved
    // since the throw.
    const std::vector<Vector3> hitPlaces = {basin.transform().position(), Find("Floor").transform().position(),
                                            ball.transform().position()};
    for (Engine::AudioSource* source : patter) {
        EXPECT_NE(&source->sceneObject(), &chips) << "through the pooled player";
        const Vector3 at = source->transform().position();
        EXPECT_TRUE(std::any_of(hitPlaces.begin(), hitPlaces.end(), [&](Vector3 p) { return (p - at).magnitude() < 0.3f; }));
        EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    }
}

TEST_F(CollisionEffectsPlayTest, TheGardenBenchKnocksForABallOnceInItsCooldownThroughThePooledPlayer) {
    BootInCourtyard();
    SceneObject& bench = Find("Garden Bench");
    auto* knock = bench.GetComponent<Verrin::WildWeave::Rendering::OnCollisionEffectComplex>();
    ASSERT_NE(knock, nullptr);
    SceneObject& ball = Find("Large Blue Ball");
    const Vector3 above = bench.transform().position() + Vector3(0.3f, 0.9f, 0);

    Launch(ball, above, {0, -7, 0});
    EXPECT_LT(Until([] { return !Playing("Bench Knock Ball").empty(); }, 1.0f), 1.0f);
    const std::vector<Engine::AudioSource*> heard = Playing("Bench Knock Ball");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]->transform().position(), bench.transform().position()) << "at the bench";
    EXPECT_FLOAT_EQ(heard[0]->volume(), 0.8f);
    // Kept as the reference for the later checks: an ignored hit leaves this value alone, an
    // accepted one moves it on.
    const float first = knock->_lastImpact;

    // Dropped hard again half a second later, the bench stays silent; after its cooldown it knocks again.
    For(0.5f);
    // Silence must come first, or the tail of the first knock would pass for a second one in the
    // check after the next drop.
    ASSERT_TRUE(Playing("Bench Knock Ball").empty()) << "the first knock is over";
    Launch(ball, above, {0, -7, 0});
    For(0.4f);
    EXPECT_TRUE(Playing("Bench Knock Ball").empty());
    // Exact equality is meant: the ignored hit must not write the time again.
    EXPECT_EQ(knock->_lastImpact, first);
    // With the 0.5 s and 0.4 s before it, this puts the third launch about 1.9 s after the first
    // knock, in line with the final check for more than 1.5 s between accepted impacts.
    For(1.0f);
    Launch(ball, above, {0, -7, 0});
    EXPECT_LT(Until([] { return !Playing("Bench Knock Ball").empty(); }, 1.0f), 1.0f);
    EXPECT_GT(knock->_lastImpact, first + 1.5f);
}

TEST_F(CollisionEffectsPlayTest, TheDustByTheRuinsSaysItIsOnAndSettlesToNoEmission) {
    BootInCourtyard();
    // Taken before any further frames are stepped, so the message has to come from booting and
    // entering the courtyard.
    const std::vector<Engine::LogEntry> log = TakeLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const Engine::LogEntry& entry) {
        return entry.message == "HEY REPLACE ParticleSystemEmissionFallout! I'M ON: Settling Dust With parent: Ruin Dust (Transform)" &&
               entry.contextName == "Settling Dust";
    }));
    auto* dust = Find("Settling Dust").GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(dust, nullptr);
    EXPECT_LT(dust->emission().rateOverTimeMultiplier(), 30.0f) << "fading since the courtyard loaded";
    For(5.0f);
    EXPECT_FLOAT_EQ(dust->emission().rateOverTimeMultiplier(), 0.0f);
}

} // namespace CollisionEffectsPlayTests
