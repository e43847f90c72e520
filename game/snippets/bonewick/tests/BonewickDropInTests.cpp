// The visiting skull and the scene component that brings it: one skull for many events, its lines in
// order with their delays, forced looks and their ends, the mouth's smoothing and the head's pitch clamp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/snippets/bonewick/BonewickDropIn.h"
#include "game/snippets/bonewick/BonewickGenericDropIn.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace BonewickDropInTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using WildWeave::BonewickDropIn;
using WildWeave::BonewickGenericDropIn;

namespace {

// Empty events, told apart by type alone. Knock and Ring get listed on a drop-in; Unheard never
// does, so it must bring nobody.
struct Knock {};
struct Ring {};
struct Unheard {};

// Marks the teleport effect's copies.
class TeleportMark final : public Engine::SceneComponent {};

constexpr int StepsPerSecond = 50;

// Gives each test a booted scene with a player and a wired visitor template in skull. Tests spawn
// from it with Visit or hand it to a BonewickGenericDropIn, then advance time with Seconds.
class DropInTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Engine::Audio::Reset();
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::ComponentTypes::Register<TeleportMark>();
        Engine::SceneManager::RegisterScene("Yard", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Verrin::Entities::Spawning::RegisterSpawningLoadTimeHooks();
        // Boot names the scene to open, so it has to be registered by now; the load-time hooks go
        // in beforehand too, to be present when it loads.
        Engine::Application::Boot("Yard");
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        rig.height->transform().SetPosition({0, 0, 4});
        auto context = std::make_shared<Engine::DI::SceneContext>(nullptr);
        context->Container().Bind<Verrin::Scene::User::UserInfo, Verrin::Scene::User::IUserInfo>().FromInstance(user);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), context);

        Engine::ObjectTemplate* effect = Engine::ObjectTemplate::Create("Teleport");
        effect->root().AddComponent<Verrin::Entities::EntityBehavior>();
        effect->root().AddComponent<TeleportMark>();
        skull = Engine::ObjectTemplate::Create("Visitor");
        SceneObject& root = skull->root();
        root.AddComponent<Verrin::Entities::EntityBehavior>();
        SceneObject* head = SceneObject::Create("Head", &root.transform());
        // The eyes hang under the head and inherit its turn, so their local angles are measured
        // from the head. The glance test relies on this.
        SceneObject* eyes = SceneObject::Create("Eyes", &head->transform());
        SceneObject* particles = SceneObject::Create("Particles", &root.transform());
        auto* source = root.AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        auto* dropIn = root.AddComponent<BonewickDropIn>();
        dropIn->_bonewick = &head->transform();
        dropIn->_gazeContainer = &eyes->transform();
        dropIn->_holdingParticles = &particles->transform();
        dropIn->_bonewickAudioSource = source;
        dropIn->_teleportEffect = effect;
        // The pitch test expects the head to stop at 21 degrees, which is 0.7 of these 30.
        dropIn->_gazeClampingRangeX = {-30.0f, 30.0f};
        dropIn->_lookSpeed = 4.0f;
    }
    void TearDown() override {
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        PhysicsFixture::TearDown();
        Engine::Audio::Reset();
    }

    Engine::Handle<Verrin::Audio::AudioAsset> Line(const std::string& name, float seconds) {
        // One channel at 1000 samples a second makes the sample count the length in milliseconds:
        // 0.5 s gives 500 samples.
        auto* clip = Engine::AudioClip::Create(name, static_cast<int32_t>(seconds * 1000), 1, 1000);
        return Verrin::Audio::AudioClipAsset::CreateInstance(clip);
    }
    // A visiting skull spawned straight from its template, at the origin unless told.
    BonewickDropIn* Visit(Vector3 at = {0, 1.6f, 0}) {
        // Spawning as an entity gives the visitor something to despawn; its scene object is then
        // read back from the component the spawner leaves on that entity.
        const Entity made = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(skull).WithPosition(at).SpawnedBy(Entity::Null);
        SceneObject* instance = made.Get<Verrin::Entities::Spawning::EntityPrefabSpawner::SpawnedPrefabComponent>().Instance.Get();
        return instance->GetComponent<BonewickDropIn>();
    }
    // Adding 0.5 before the cast rounds to the nearest step: 0.25 s is 12.5 steps, and 12.5 + 0.5
    // gives 13.
    static void Seconds(float seconds) { Steps(static_cast<int>(seconds * StepsPerSecond + 0.5f)); }
    static std::size_t Effects() { return Engine::SceneManager::FindObjectsOfType<TeleportMark>().size(); }
    static std::vector<BonewickDropIn*> Visitors() { return Engine::SceneManager::FindObjectsOfType<BonewickDropIn>(); }
    static std::string Playing(BonewickDropIn* visitor) {
        // A missing source, a stopped one and one without a clip all give an empty string, which
        // the tables use for silence.
        Engine::AudioSource* s = visitor->AudioSource();
        return s != nullptr && s->isPlaying() && s->clip() != nullptr ? s->clip()->name() : "";
    }
    static float Pitch(const Engine::Transform& t) {
        // Folds the angle into the range from -180 to 180, so that up and down differ by sign: 339
        // becomes -21, which is looking up.
        float pitch = std::fmod(t.eulerAngles().x, 360.0f);
        return pitch > 180.0f ? pitch - 360.0f : pitch;
    }
    // The angle between the object's forward and the direction to a point.
    static float AngleTo(const Engine::Transform& t, Vector3 point) {
        const Vector3 to = (point - t.position()).normalized();
        // Rounding can push the dot product of two unit vectors just past 1, where acos returns
        // NaN.
        const float dot = std::clamp(Vector3::Dot(t.forward().normalized(), to), -1.0f, 1.0f);
        return std::acos(dot) * 57.29578f;
    }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    Engine::ObjectTemplate* skull = nullptr;
};

TEST_F(DropInTest, ManyEventsBringOneSkullThatSpeaksItsLinesInOrderAndLeaves) {
    SceneObject* spawnPoint = Node("Spawn", {2, 1.5f, 0});
    spawnPoint->transform().SetEulerAngles({0, 90, 0});
    SceneObject* holder = Node("Drop-in");
    // Kept inactive while its fields are filled, so that the component is first enabled with its
    // event list complete.
    holder->SetActive(false);
    auto* dropIn = holder->AddComponent<BonewickGenericDropIn>();
    dropIn->_bonewickDropIn = skull;
    dropIn->_spawnPosition = &spawnPoint->transform();
    dropIn->_eventsToSpawnBonewick = {Engine::TypeId::Of<Knock>(), Engine::TypeId::Of<Ring>()};
    dropIn->_delayUntilSpawn = 1.0f;
    dropIn->_delayBetweenSentences = 0.5f;
    dropIn->_voiceLines = {{Line("first", 1.0f), {}}, {Line("second", 2.0f), {}}};
    dropIn->_overrideBonewickLookSpeed = {7.0f, true};
    holder->SetActive(true);

    Verrin::Entities::Events::EntityEvents::Invoke(Unheard{});
    Seconds(2.0f);
    EXPECT_TRUE(Visitors().empty()) << "an event type not listed brings nobody";

    // This Knock starts the 1 s delay. Ring in the same step and another Knock at 0.1 s must not
    // add skulls; the checks at 0.9 s and 1.1 s bracket the arrival.
    Verrin::Entities::Events::EntityEvents::Invoke(Knock{});
    Verrin::Entities::Events::EntityEvents::Invoke(Ring{});
    Seconds(0.1f);
    Verrin::Entities::Events::EntityEvents::Invoke(Knock{});
    Seconds(0.8f);
    EXPECT_TRUE(Visitors().empty()) << "before the spawn delay";
    Seconds(0.2f);
    ASSERT_EQ(Visitors().size(), 1u);
    BonewickDropIn* visitor = Visitors()[0];
    EXPECT_LT(Vector3::Distance(visitor->transform().position(), {2, 1.5f, 0}), 1e-3f);
    EXPECT_NEAR(visitor->transform().eulerAngles().y, 90.0f, 1e-2f);
    EXPECT_FLOAT_EQ(visitor->LookSpeed(), 7.0f);
    EXPECT_EQ(Effects(), 1u) << "the arrival's teleport effect";

    // Lines: 0.5 s wait, "first" 1 s, 0.5 s, "second" 2 s, 0.5 s, then gone.
    const struct {
        float after;
        std::string playing;
    } road[] = {{0.3f, ""}, {0.4f, "first"}, {1.0f, ""}, {0.6f, "second"}, {1.5f, "second"}, {0.4f, ""}};
    // The skull arrived about 0.1 s ago, so the checks fall near 0.4, 0.8, 1.8, 2.4, 3.9 and 4.3 s
    // of its visit. The first line runs from 0.5 to 1.5 s, the second from 2 to 4 s, and the skull
    // is due to leave at 4.5 s.
    for (const auto& at : road) {
        Seconds(at.after);
        ASSERT_EQ(Visitors().size(), 1u);
        EXPECT_EQ(Playing(visitor), at.playing) << "after another " << at.after << " s";
    }
    // Copied now because visitor must not be used once its object is gone.
    const Entity entity = visitor->Entity();
    Seconds(0.5f);
    EXPECT_TRUE(Visitors().empty()) << "despawned after the last line";
    EXPECT_TRUE(entity.IsDestroyed());
    EXPECT_EQ(Effects(), 2u) << "the departure's teleport effect";

    Verrin::Entities::Events::EntityEvents::Invoke(Ring{});
    Seconds(3.0f);
    EXPECT_TRUE(Visitors().empty()) << "never comes again";
}

TEST_F(DropInTest, ADisabledDropInHearsNothingAndDisablingEndsARunningVisit) {
    SceneObject* holder = Node("Drop-in");
    holder->SetActive(false);
    auto* dropIn = holder->AddComponent<BonewickGenericDropIn>();
    dropIn->_bonewickDropIn = skull;
    dropIn->_eventsToSpawnBonewick = {Engine::TypeId::Of<Knock>()};
    dropIn->_delayUntilSpawn = 0.5f;
    dropIn->_voiceLines = {{Line("only", 1.0f), {}}};
    holder->SetActive(true);
    // Enabled once and then disabled, so the test shows that listening is undone, not merely that
    // it never began.
    holder->SetActive(false);
    Verrin::Entities::Events::EntityEvents::Invoke(Knock{});
    Seconds(1.0f);
    EXPECT_TRUE(Visitors().empty());
    EXPECT_FALSE(dropIn->hasSpawned());

    holder->SetActive(true);
    Verrin::Entities::Events::EntityEvents::Invoke(Knock{});
    // Stops 0.2 s into the 0.5 s delay; the wait after it runs to 1.2 s, well past the time the
    // skull was due.
    Seconds(0.2f);
    holder->SetActive(false);
    Seconds(1.0f);
    EXPECT_TRUE(Visitors().empty()) << "the pending arrival was cancelled";
}

TEST_F(DropInTest, AForcedLookOutlastsItsLineAndANewOneReplacesItsEnd) {
    BonewickDropIn* visitor = Visit();
    Engine::Transform& head = visitor->_bonewick.Get()->transform();
    Engine::Transform& eyes = visitor->_gazeContainer.Get()->transform();
    const Vector3 left{-3, 1.6f, 0};
    const Vector3 right{3, 1.6f, 0};
    visitor->SpeakVoiceLine(Engine::AudioClip::Create("short", 200, 1, 1000));
    // This look would end at 2 s. The second one runs from 1.5 to 2.5 s, so the check at 2.2 s
    // fails if the first end still applies, and the one at 2.6 s fails if the second end never
    // comes.
    visitor->ForceLookAt(left, 2.0f);
    Seconds(1.5f);
    EXPECT_TRUE(visitor->forceLooking()) << "beyond the 0.2 s line";
    EXPECT_LT(AngleTo(eyes, left), 1.0f);
    // The head is allowed 10 degrees where the eyes get 1, which leaves room for a head that is
    // still turning.
    EXPECT_LT(AngleTo(head, left), 10.0f);

    visitor->ForceLookAt(right, 1.0f);
    Seconds(0.7f); // 2.2 s: past the first look's end
    EXPECT_TRUE(visitor->forceLooking()) << "the first look's end no longer applies";
    EXPECT_LT(AngleTo(eyes, right), 1.0f);
    Seconds(0.4f);
    EXPECT_FALSE(visitor->forceLooking());
    Seconds(2.0f);
    EXPECT_LT(AngleTo(head, rig.head->transform().position()), 10.0f) << "back to following the player";
}

TEST_F(DropInTest, TheHeadsPitchStaysWithinTheScaledRangeExceptWhileLookingAround) {
    // The skull's head is at height 1.6. A player at height 30 and one unit ahead is atan(28.4),
    // about 88 degrees up, so an unclamped head would go far beyond 21. The one unit of z keeps
    // the target from being straight overhead, where there is no heading to turn to.
    const struct {
        const char* what;
        Vector3 userHead;
        std::optional<Vector3> forced;
        float expectedPitch;
    } cases[] = {
        {"player far above", {0, 30, 1}, std::nullopt, -21.0f},
        {"player far below", {0, -30, 1}, std::nullopt, 21.0f},
        {"forced point below", {0, 1.6f, 4}, Vector3{0, -30, 1}, 21.0f},
        {"player level", {0, 1.6f, 4}, std::nullopt, 0.0f},
    };
    for (const auto& c : cases) {
        BonewickDropIn* visitor = Visit();
        rig.head->transform().SetPosition(c.userHead);
        if (c.forced) visitor->ForceLookAt(*c.forced, 100.0f);
        Seconds(4.0f);
        const Engine::Transform& head = visitor->_bonewick.Get()->transform();
        EXPECT_NEAR(Pitch(head), c.expectedPitch, 0.5f) << c.what;
        EXPECT_NEAR(std::fmod(head.eulerAngles().z + 360.0f, 360.0f), 0.0f, 0.5f) << c.what << ": no roll";
        // Each case starts with a fresh visitor; the old one is sent off and given two steps to
        // go, so no pose carries over.
        visitor->DespawnBonewick();
        Steps(2);
    }

    BonewickDropIn* visitor = Visit();
    rig.head->transform().SetPosition({0, 30, 1});
    Seconds(4.0f);
    visitor->LookAround(5.0f);
    float steepest = 0.0f;
    // The pitch is sampled at each step because the head keeps moving. The limit of 21.5 is the
    // clamp's 21 plus the 0.5 tolerance used above.
    for (int i = 0; i < StepsPerSecond; ++i) {
        Steps(1);
        steepest = std::max(steepest, std::fabs(Pitch(visitor->_bonewick.Get()->transform())));
    }
    EXPECT_GT(steepest, 21.5f) << "looking around is not clamped";
}

// The look-around points lie around the skull wherever it stands: a skull far from the world's z = 0
// facing away from it looks ahead, not back towards that plane.
TEST_F(DropInTest, LookingAroundPicksPointsAroundTheSkullWhereverItStands) {
    for (int round = 0; round < 8; ++round) {
        // The player is 4 units ahead on +z, so the settled skull faces away from z = 0. A point
        // taken around the world's origin would turn the eyes to a forward z near -1, while -0.2
        // still admits points about 11.5 degrees behind sideways. Eight rounds make a lucky pick
        // unlikely to hide this.
        BonewickDropIn* visitor = Visit({3.0f, 1.6f, 10.0f});
        rig.head->transform().SetPosition({3.0f, 1.6f, 14.0f});
        Seconds(4.0f);
        visitor->LookAround(5.0f);
        Steps(1);
        const Engine::Transform& eyes = visitor->_gazeContainer.Get()->transform();
        EXPECT_GT(eyes.forward().z, -0.2f) << "round " << round << ": the eyes turned back towards z = 0";
        EXPECT_NEAR(eyes.forward().y, 0.0f, 0.05f) << "at the head's height";
        visitor->DespawnBonewick();
        Steps(2);
    }
}

TEST_F(DropInTest, TheMouthOpeningIsSmoothedAndClamped) {
    const struct {
        float strength;
        float settled;
    } cases[] = {{0.0f, 0.0f}, {10.0f, 0.5f}, {20.0f, 1.0f}, {400.0f, 1.0f}};
    BonewickDropIn* visitor = Visit();
    Steps(1);
    float before = 0.0f;
    // The opening settles at the strength divided by 20, capped at 1: 10 gives 0.5, and 400 gives
    // 1 instead of 20. The strengths rise, so the mouth only has to open further or stay.
    for (const auto& c : cases) {
        visitor->LipSyncCallback(c.strength);
        // Checked only when the target rises. From 20 to 400 it stays at 1, and a mouth already
        // there could not be below it.
        if (c.settled > before)
            EXPECT_LT(visitor->currentLipSyncStrength(), c.settled) << "one call only moves part of the way";
        // No step runs between these calls, so the callbacks alone must bring the value to its
        // target.
        for (int i = 0; i < 1000; ++i) visitor->LipSyncCallback(c.strength);
        EXPECT_NEAR(visitor->currentLipSyncStrength(), c.settled, 1e-3f) << c.strength;
        before = c.settled;
    }
}

TEST_F(DropInTest, TheEyesBeginOnThePlayerThenGlanceWithinTwentyDegrees) {
    BonewickDropIn* visitor = Visit();
    const Engine::Transform& eyes = visitor->_gazeContainer.Get()->transform();
    Seconds(2.5f);
    EXPECT_LT(AngleTo(eyes, rig.head->transform().position()), 1.0f);
    Seconds(1.0f); // into the first glance
    const Vector3 glance = eyes.localEulerAngles();
    for (float angle : {glance.x, glance.y, glance.z}) {
        // Euler angles may come back as 350 for -10, so they are folded before the size is
        // compared. The limit is 20 degrees plus 0.5 of tolerance.
        const float wrapped = angle > 180.0f ? angle - 360.0f : angle;
        EXPECT_LE(std::fabs(wrapped), 20.5f);
    }
    EXPECT_GT(AngleTo(eyes, rig.head->transform().position()), 0.0f);
}

} // namespace

} // namespace BonewickDropInTests
