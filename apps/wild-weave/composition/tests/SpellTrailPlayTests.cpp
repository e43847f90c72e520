// The magic a player earns flying into the hands, as the runner plays it on the headset: a touch of the
// crypt's booster crystal spawns the magic-gain effect in the booster's colour, its particles head for
// the hands, 0.4 s later the reward sound plays, the heartbeat is raised and both controllers get their
// pulse, and 5 s after the flight began the effect is gone; with only the right hand tracked the left
// particles stay where they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DungeonLevels.h"
#include "GameBoot.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/crystals/MagicBoosterCrystal.h"
#include "game/services/TriggerHeartbeatEvent.h"
#include "game/spell-trails/MagicalTrailToHand.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/input/haptics/ThreadedHapticsExecutor.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/scene/user/IUserInfo.h"

namespace SpellTrailPlayTests {

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Input::InputSource;
using Verrin::WildWeave::TESSERA::Prototypes::MagicBoosterCrystal;
using WildWeave::MagicalTrailToHand;

// Plays the crypt's first level up to the touch of the booster crystal, then watches the spawned
// effect through its particles, sounds, haptics and heartbeat events. Both tests share one path:
// load the level, start counting heartbeats, put the right hand on the crystal and pick up the
// effect that appears. From there they poll the effect's own state flags and measure particle
// distances to the hands or to earlier positions. Most helpers need a loaded level, since they
// reach through the active dungeon or the scene's services.
class SpellTrailPlayTest : public GameTest::DungeonGame {
protected:
    void TearDown() override {
        // Removes every listener of this event, including the lambda that captured this fixture,
        // which must not be called once the fixture is destroyed.
        Verrin::Entities::Events::EntityEvents::ClearListeners<WildWeave::TriggerHeartbeatEvent>();
        DungeonGame::TearDown();
    }

    static Verrin::Scene::User::IUserInfo& User() { return *Scene().Resolve<Verrin::Scene::User::IUserInfo>(); }
    static const Engine::Transform& StartRoom() { return WildWeave::ActiveDungeon::Dungeon()->mainPathTiles().front()->transform(); }
    // The player on the floor beside `point`, the right grip moved onto it.
    static void RightHandTo(Vector3 point) {
        // Stands the player half a metre from the point, on the side towards the room's origin, at
        // floor height. With the room at (0, 0, 0) and the point at (3, 1, 0), the flattened
        // direction is (-1, 0, 0) and the player stands at (2.5, 0, 0).
        Vector3 way = StartRoom().position() - point;
        way.y = 0.0f;
        const Vector3 stand = point + way.normalized() * 0.5f;
        User().GameObject()->transform().SetPosition(Vector3(stand.x, StartRoom().position().y, stand.z));
        // Physics must know of the jump, and the grip must have followed the rig for a few frames,
        // before the grip's position is measured below.
        Engine::Physics::SyncTransforms();
        Frames(3);
        const auto grip = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
        // Adds the grip's remaining error to the hand's resting pose, so it relies on the hand
        // being at (0.2, 1.2, 0.3) beforehand. If the grip is off by (0.3, -0.2, -0.3), the hand
        // is sent to (0.5, 1.0, 0.0).
        Move(InputSource::RightHand, Vector3(0.2f, 1.2f, 0.3f) + point - grip->Transform().position());
    }
    static MagicalTrailToHand* Trail() {
        const std::vector<MagicalTrailToHand*> found = Engine::SceneManager::FindObjectsOfType<MagicalTrailToHand>();
        // Null for none and also for more than one, so a non-null result proves there is exactly
        // one effect.
        return found.size() == 1 ? found.front() : nullptr;
    }
    static std::vector<Engine::Particle> Particles(Engine::ParticleSystem& system) {
        // The buffer is sized to the live count first. The result is a snapshot that later frames
        // do not change.
        std::vector<Engine::Particle> out(static_cast<std::size_t>(system.particleCount()));
        system.GetParticles(out);
        return out;
    }
    static float Nearest(Engine::ParticleSystem& system, Vector3 to) {
        // With no particles the answer stays at 1e9, so every "closer than" check fails instead of
        // passing on an empty system.
        float nearest = 1e9f;
        for (const Engine::Particle& p : Particles(system)) nearest = std::min(nearest, Vector3::Distance(p.position, to));
        return nearest;
    }
    static bool Playing(const std::string& clip) {
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name() == clip) return true;
        return false;
    }
    void CountHeartbeats() {
        Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::TriggerHeartbeatEvent>(
            Engine::Delegate<void(WildWeave::TriggerHeartbeatEvent&)>::FromLambda(this, [this](WildWeave::TriggerHeartbeatEvent&) { ++heartbeats; }));
    }
    // Touches the start room's booster crystal with the right hand; the effect it spawned, or null.
    MagicalTrailToHand* EarnTheBoost() {
        // EXPECT is used here because ASSERT returns without a value, which a function returning a
        // pointer cannot do.
        EXPECT_EQ(LoadMuralLevelWith<MagicBoosterCrystal>(1), 1);
        Frames(10);
        // Counting starts after the level has loaded and before the touch, so the reward's
        // heartbeat is caught and earlier ones are left out.
        CountHeartbeats();
        MagicBoosterCrystal& booster = *Engine::SceneManager::FindObjectsOfType<MagicBoosterCrystal>().front();
        EXPECT_EQ(Trail(), nullptr) << "nothing flies before the magic is earned";
        RightHandTo(booster.transform().position());
        Until([&] { return booster.HasBeenUsed(); }, 0.5f);
        EXPECT_TRUE(booster.HasBeenUsed());
        return Trail();
    }

    int heartbeats = 0;
};

} // namespace

TEST_F(SpellTrailPlayTest, TheBoostersMagicFliesIntoBothHandsWithItsReward) {
    Boot(true);
    MagicalTrailToHand* trail = EarnTheBoost();
    ASSERT_NE(trail, nullptr) << "the booster spawns the magic-gain effect";
    // The handle reads null once the object is destroyed, so the end of the effect can be polled
    // without touching the raw trail pointer.
    const Engine::Handle<SceneObject> effect(&trail->sceneObject());
    EXPECT_EQ(trail->spellColor(), Engine::Color(2.0f, 0.5f, 0.1f, 1.0f)) << "the booster's default particle colour";
    ASSERT_NE(trail->trailMaterial(true), nullptr);
    EXPECT_EQ(trail->trailMaterial(true)->GetColor("_TintColor"), trail->spellColor());

    // The particle counts and the flight list are read only after the effect reports itself
    // initialized.
    Until([&] { return trail->hasInitialized(); }, 0.2f);
    ASSERT_TRUE(trail->hasInitialized());
    Engine::ParticleSystem& left = *trail->_REF_MagicGainParticles_Left.Get();
    Engine::ParticleSystem& right = *trail->_REF_MagicGainParticles_Right.Get();
    ASSERT_GT(left.particleCount(), 0);
    ASSERT_GT(right.particleCount(), 0);
    EXPECT_EQ(trail->particles().size(), static_cast<std::size_t>(left.particleCount() + right.particleCount()))
        << "both hands are tracked: every particle flies";

    // 0.4 s in: the sound, the heartbeat and a 0.7 s pulse at full strength on each controller.
    auto* executor = dynamic_cast<Verrin::Input::ThreadedHapticsExecutor*>(Scene().Resolve<Verrin::Input::IHapticsExecutor>().get());
    ASSERT_NE(executor, nullptr);
    float waited = Until([&] { return heartbeats > 0; }, 1.0f);
    EXPECT_NEAR(waited, 0.4f, 0.05f);
    EXPECT_EQ(heartbeats, 1);
    std::vector<InputSource> pulsed;
    // A 0.7 s pulse that has just begun has more than 0.4 s left; the filter drops weaker pulses
    // and those nearly over.
    for (const auto& haptic : executor->QueuedHaptics())
        if (haptic.amplitude == 1.0f && haptic.timeRemaining > 0.4f) pulsed.push_back(haptic.inputSource);
    EXPECT_NE(std::find(pulsed.begin(), pulsed.end(), InputSource::LeftHand), pulsed.end());
    EXPECT_NE(std::find(pulsed.begin(), pulsed.end(), InputSource::RightHand), pulsed.end());
    EXPECT_TRUE(Playing("Magic Gained"));

    // Past the room point the particles close in on their own hands; the first within reach starts the fade.
    const Vector3 leftHand = User().LeftHand()->Transform().position();
    const Vector3 rightHand = User().RightHand()->Transform().position();
    For(0.2f);
    // Baseline for the approach, taken about 0.6 s into the flight.
    const float leftAtRoomPoint = Nearest(left, leftHand), rightAtRoomPoint = Nearest(right, rightHand);
    Until([&] { return trail->hasFadedOut(); }, 3.0f);
    ASSERT_TRUE(trail->hasFadedOut());
    // The smaller of the two distances is used because one hand's particle is enough to start the
    // fade. The extra 0.02 allows for movement within the frame.
    EXPECT_LT(std::min(Nearest(left, leftHand), Nearest(right, rightHand)), MagicalTrailToHand::FadeDistance + 0.02f);
    EXPECT_LT(Nearest(left, leftHand), leftAtRoomPoint);
    EXPECT_LT(Nearest(right, rightHand), rightAtRoomPoint);
    Until([&] { return left.particleCount() == 0 && right.particleCount() == 0; }, 3.0f);
    EXPECT_TRUE(trail->hasFadedOut());
    EXPECT_EQ(left.particleCount() + right.particleCount(), 0) << "they vanish at the hands";
    // Still one: the reward is given once for the flight, not once per hand or per arriving
    // particle.
    EXPECT_EQ(heartbeats, 1);

    Until([&] { return effect.Get() == nullptr; }, 5.0f);
    EXPECT_EQ(effect.Get(), nullptr) << "the effect is gone 5 s after the flight began";
}

TEST_F(SpellTrailPlayTest, WithOnlyTheRightHandTrackedTheLeftMagicStaysWhereItIs) {
    Boot(true);
    Engine::HeadsetNodeState& node = Feed().node(Engine::HeadsetNode::HandLeft);
    // Tracking is dropped before the crystal is touched, so the effect finds only the right hand
    // when it sets up its flight list.
    node.orientationTracked = node.positionTracked = false;
    MagicalTrailToHand* trail = EarnTheBoost();
    ASSERT_NE(trail, nullptr);
    const Engine::Handle<SceneObject> effect(&trail->sceneObject());
    Until([&] { return trail->hasInitialized(); }, 0.2f);
    ASSERT_TRUE(trail->hasInitialized());
    Engine::ParticleSystem& left = *trail->_REF_MagicGainParticles_Left.Get();
    const std::vector<Engine::Particle> before = Particles(left);
    // An empty snapshot would let the comparison below pass without comparing anything.
    ASSERT_FALSE(before.empty());
    for (const auto& t : trail->particles()) EXPECT_FALSE(t._IsLeftHand);
    // Long enough for a flight to show, yet inside the effect's 5 s life, so the left particles
    // still exist to be compared.
    For(2.5f);
    const std::vector<Engine::Particle> after = Particles(left);
    // Equal sizes let the particles be paired by index; each may drift less than 0.05.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_LT(Vector3::Distance(after[i].position, before[i].position), 0.05f);
    // With the 2.5 s already spent, this limit reaches past the 5 s at which the effect ends.
    Until([&] { return effect.Get() == nullptr; }, 3.0f);
    EXPECT_EQ(effect.Get(), nullptr) << "and vanishes with the effect";
}

} // namespace SpellTrailPlayTests
