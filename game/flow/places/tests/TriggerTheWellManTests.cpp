/*
 * Drops small bodies through a well's trigger box in a stepped physics scene and watches which
 * voice line plays. A contact disarms TriggerTheWellMan, a line follows 2.5 s later through the
 * pooled audio sources, and the trigger arms itself again once the line's length has passed.
 * Ignored things, the bucket's first fall, the well's story and a reservation of the same feature
 * each change that course. The tests count on these times closely, so the 0.08 s that Drop takes
 * belongs in the sums.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/PhysicsFixture.h"
#include "engine/core/Resources.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/courtyard/well/WellFunctionality.h"
#include "game/entities/AudioEntitySpawner.h"
#include "game/flow/places/StopAudioSourceReaction.h"
#include "game/flow/places/TriggerTheWellMan.h"
#include "game/skull/IgnoreWellGuyTriggerComponent.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/voice/IdentifierComponent.h"

namespace TriggerTheWellManTests {

using namespace Verrin::WildWeave;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using WildWeave::FeatureReservationRequest;
using WildWeave::FeatureReservations;

namespace {

// One physics step is 0.02 s, so Seconds(2.6f) runs 130 steps.
constexpr int StepsPerSecond = 50;

// A booted level with sound entities on pooled sources; the well's trigger (a 2 m box at the origin) with
// its voice, three lines of 1, 2 and 3 s, the well, its bucket and the well man's feature type.
class WellManTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Engine::Audio::Reset();
        // The pool cache and the context registry are static, so leftovers are cleared here before
        // booting and again in TearDown.
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::SceneManager::RegisterScene("Courtyard", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Engine::Application::Boot("Courtyard");
        // The context goes to the active scene, so Boot must have run before this.
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(),
                                                      std::make_shared<Engine::DI::SceneContext>(nullptr));
        SceneObject* source = &Engine::ObjectTemplate::Create("Source")->root();
        // A source copied from this template must stay silent until it is told to play, or
        // Playing() would report it too early.
        source->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        audioSpawner = std::make_shared<Verrin::Audio::AudioSpawner>(Verrin::Audio::AudioSpawner::References{source, {}, {}, {}, {}});
        SceneObject::Create("Audio")->AddComponent<WildWeave::AudioEntitySpawner>()->_audioSpawner = audioSpawner;
        for (int i = 0; i < 3; ++i) {
            // (i + 1) * 1000 samples in one channel at 1000 per second make clips of 1, 2 and 3 s.
            auto* clip = Engine::AudioClip::Create("line " + std::to_string(i), (i + 1) * 1000, 1, 1000);
            lines.emplace_back(Verrin::Audio::AudioClipAsset::CreateInstance(clip));
        }
        featureType = new WildWeave::FeatureType("Well Guy");
        // The type is placed in the reservations' folder before Initialize runs, so that it is
        // there to be found.
        Engine::Resources::Add(FeatureReservations::FolderName, featureType);
        FeatureReservations::Initialize();
        Verrin::Entities::Components::EntityComponentsRegistry<WildWeave::IgnoreWellGuyTriggerComponent>::RegisterType();
        well = SceneObject::Create("Well")->AddComponent<WildWeave::WellFunctionality>();
        bucket = Thing("Bucket");
    }
    void TearDown() override {
        Engine::Resources::Reset();
        // Runs again over the emptied resources, so the reservations do not carry this test's type
        // into the next one.
        FeatureReservations::Initialize();
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        PhysicsFixture::TearDown();
        Engine::Audio::Reset();
    }

    TriggerTheWellMan* Voice(std::vector<Engine::Handle<Verrin::Audio::AudioAsset>> withLines) {
        SceneObject* trigger = Box("Well trigger", {0, 0, 0}, {2, 2, 2});
        trigger->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        // Inactive until the lines and references are set; the component already checks its
        // feature type when it is activated.
        trigger->SetActive(false);
        trigger->AddComponent<Verrin::Entities::EntityBehavior>();
        auto* voice = trigger->AddComponent<TriggerTheWellMan>();
        voice->SetLines(std::move(withLines));
        voice->SetReferences(well, bucket, featureType);
        trigger->SetActive(true);
        return voice;
    }
    TriggerTheWellMan* Voice() { return Voice({lines.begin(), lines.end()}); }

    // A kinematic ball with an entity, far from the well.
    static SceneObject* Thing(const char* name) {
        SceneObject* thing = Sphere(name, {50, 0, 0}, 0.2f);
        // A trigger contact needs a rigid body on one side. Being kinematic, the ball ignores
        // gravity and stays where Drop puts it.
        thing->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
        thing->AddComponent<Verrin::Entities::EntityBehavior>();
        return thing;
    }
    static Entity EntityOf(SceneObject* thing) { return thing->GetComponent<Verrin::Entities::EntityBehavior>()->Entity(); }
    // Into the well and out again: one contact, 0.08 s.
    static void Drop(SceneObject* thing) {
        // Two steps inside register the contact, and two outside end it, so the next Drop counts
        // as a new entry.
        thing->transform().SetPosition({0, 0, 0});
        Steps(2);
        thing->transform().SetPosition({50, 0, 0});
        Steps(2);
    }
    static void Seconds(float seconds) { Steps(static_cast<int>(seconds * StepsPerSecond + 0.5f)); }
    // The clips the well's sources are playing.
    static std::vector<std::string> Playing() {
        // Looks at every source in the scene, so an expected list with one name also says that no
        // second line overlaps it.
        std::vector<std::string> names;
        for (Engine::AudioSource* s : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (s->isPlaying() && s->clip() != nullptr) names.push_back(s->clip()->name());
        return names;
    }
    using Names = std::vector<std::string>;

    std::shared_ptr<Verrin::Audio::AudioSpawner> audioSpawner;
    std::vector<Engine::Handle<Verrin::Audio::AudioAsset>> lines;
    WildWeave::FeatureType* featureType = nullptr; // owned by the resources
    WildWeave::WellFunctionality* well = nullptr;
    SceneObject* bucket = nullptr;
};

} // namespace

TEST_F(WellManTest, EachDropGetsTheNextLineAfterTheDelayAndTheFourthRepeatsTheFirst) {
    TriggerTheWellMan* voice = Voice();
    SceneObject* stone = Thing("Stone");
    SceneObject* other = Thing("Other stone");
    Drop(stone);
    EXPECT_FALSE(voice->CanTrigger());
    // With the drop's 0.08 s this makes 2.38 s, just short of the delay; the next 0.3 s carries it
    // past.
    Seconds(2.3f);
    EXPECT_EQ(Playing(), Names{}) << "2.5 s of delay";
    Seconds(0.3f);
    EXPECT_EQ(Playing(), Names{"line 0"});
    EXPECT_TRUE(voice->AudioSourceForWell().IsValid());
    Drop(other);
    Seconds(3.0f);
    EXPECT_EQ(Playing(), Names{}) << "a drop while disarmed is not answered later";
    const char* expected[] = {"line 1", "line 2", "line 0"};
    for (const char* line : expected) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(voice->CanTrigger());
        Drop(stone);
        Seconds(2.6f);
        EXPECT_EQ(Playing(), Names{line});
        // 6.18 s after the drop began, enough for the delay plus the longest line, 2.5 + 3 = 5.5
        // s, so the trigger is armed for the next pass.
        Seconds(3.5f);
    }
}

TEST_F(WellManTest, TheWellsStoryStopsTheWellMansLineAndAStoppedLineAgainChangesNothing) {
    TriggerTheWellMan* voice = Voice();
    StopAudioSourceReaction stop;
    // The first call has no trigger assigned and the second a trigger that has not spoken; both
    // must pass without effect.
    stop.Action(); // nothing said yet
    stop._wellManTrigger = voice;
    stop.Action();
    Drop(Thing("Stone"));
    Seconds(2.6f);
    ASSERT_EQ(Playing(), Names{"line 0"});
    stop.Action();
    Steps(1);
    EXPECT_EQ(Playing(), Names{});
    stop.Action();
    Steps(1);
    EXPECT_EQ(Playing(), Names{});
}

TEST_F(WellManTest, TheBucketsFirstFallIsOnlyNotedAndReArmsAfterThreeSeconds) {
    TriggerTheWellMan* voice = Voice();
    Drop(bucket);
    Seconds(2.6f);
    // The note is made when the delay is over, at the moment when another thing would get its
    // line.
    EXPECT_TRUE(voice->HasBucketHit());
    EXPECT_EQ(Playing(), Names{});
    // The 3 s follow the 2.5 s delay, so the trigger arms at about 5.5 s. This check falls at 5.48
    // s and the next at 5.78 s.
    Seconds(2.8f);
    EXPECT_FALSE(voice->CanTrigger());
    Seconds(0.3f);
    EXPECT_TRUE(voice->CanTrigger());
    Drop(bucket);
    Seconds(2.6f);
    EXPECT_EQ(Playing(), Names{"line 0"}) << "later falls speak";
}

TEST_F(WellManTest, TheBonesAndThingsMarkedToBeIgnoredNeitherSpeakNorDisarm) {
    TriggerTheWellMan* voice = Voice();
    SceneObject* bones = Thing("Bones");
    // It is this identifier's value that exempts the bones; the object named further down carries
    // another identifier and is heard.
    EntityOf(bones).Add(Verrin::Voice::IdentifierComponent{TriggerTheWellMan::DefaultBoneIdentifier});
    SceneObject* marked = Thing("Marked");
    EntityOf(marked).Add(WildWeave::IgnoreWellGuyTriggerComponent{});
    SceneObject* otherName = Thing("Named");
    EntityOf(otherName).Add(Verrin::Voice::IdentifierComponent{"well-guy/bucket"});
    SceneObject* unmarked = Thing("Mark switched off");
    EntityOf(unmarked).Add(WildWeave::IgnoreWellGuyTriggerComponent{});
    // A mark that is switched off stays on the entity but no longer exempts it.
    EntityOf(unmarked).SetEnabled<WildWeave::IgnoreWellGuyTriggerComponent>(false);

    for (SceneObject* ignored : {bones, marked}) {
        SCOPED_TRACE(ignored->name());
        Drop(ignored);
        // Checked straight after the drop: an ignored thing does not disarm the trigger even for
        // the length of the delay.
        EXPECT_TRUE(voice->CanTrigger());
        Seconds(2.6f);
        EXPECT_EQ(Playing(), Names{});
    }
    for (SceneObject* heard : {otherName, unmarked}) {
        SCOPED_TRACE(heard->name());
        Drop(heard);
        EXPECT_FALSE(voice->CanTrigger());
        Seconds(2.6f);
        // Checks the number of clips rather than a name, because the second pass gets the next
        // line.
        EXPECT_EQ(Playing().size(), 1u);
        Seconds(3.5f);
    }
}

TEST_F(WellManTest, AReservationStopsTheLineAndTheTriggerReArmsOnlyAfterTheLinesFullLength) {
    TriggerTheWellMan* voice = Voice({lines[2]}); // 3 s
    SceneObject* stone = Thing("Stone");
    Drop(stone);
    Seconds(2.6f);
    ASSERT_EQ(Playing(), Names{"line 2"});
    std::shared_ptr<WildWeave::FeatureReservation> story;
    // Reserving the same feature type from elsewhere takes the stage from the well man. The
    // reservation is held through story until it is disposed of.
    ASSERT_TRUE(FeatureReservations::TryReserve(Entity::World, FeatureReservationRequest{}.With(featureType), story));
    Steps(1);
    EXPECT_EQ(Playing(), Names{}) << "stopped";
    EXPECT_FALSE(voice->AudioSourceForWell().IsValid());
    // Arming is due at 2.5 + 3 = 5.5 s although the line was cut off early. This wait ends at
    // about 5.4 s and the next at 5.8 s.
    Seconds(2.7f);
    EXPECT_FALSE(voice->CanTrigger());
    Seconds(0.4f);
    EXPECT_TRUE(voice->CanTrigger());

    Drop(stone);
    EXPECT_TRUE(voice->CanTrigger()) << "while the feature is held a drop neither speaks nor disarms";
    Seconds(2.6f);
    EXPECT_EQ(Playing(), Names{});
    story->Dispose();
    Drop(stone);
    Seconds(2.6f);
    EXPECT_EQ(Playing(), Names{"line 2"});
}

// Decided: a drop during the well's story is dropped, not a reason to stay silent for the rest of the
// visit; the well man answers again once the story lets go, until the well reports his story finished.
TEST_F(WellManTest, ADropDuringTheStoryIsNotAnsweredButLaterDropsAreUntilTheStoryEnds) {
    TriggerTheWellMan* voice = Voice();
    SceneObject* stone = Thing("Stone");
    voice->SetIsInStoryTrigger(true);
    Drop(stone);
    EXPECT_FALSE(voice->CanTrigger());
    // The drop disarms at first, and the trigger arms again right after the delay, since there is
    // no line to wait for.
    Seconds(2.6f);
    EXPECT_EQ(Playing(), Names{});
    EXPECT_TRUE(voice->CanTrigger()) << "re-armed, not disarmed for good";
    EXPECT_EQ(voice->NumberOfClip(), 0) << "no line used up";

    voice->SetIsInStoryTrigger(false);
    Drop(stone);
    Seconds(2.6f);
    EXPECT_EQ(Playing(), Names{"line 0"});
    Seconds(1.5f);

    well->SetWellGuyFinished(true);
    Drop(stone);
    // Once the story has finished, a drop does not even disarm the trigger, unlike a drop during
    // the story.
    EXPECT_TRUE(voice->CanTrigger());
    Seconds(2.6f);
    EXPECT_EQ(Playing(), Names{}) << "silent once the story has finished";
}

TEST_F(WellManTest, WithoutLinesNothingIsSaidAndDisablingMidAnswerReArms) {
    TriggerTheWellMan* silent = Voice({});
    SceneObject* stone = Thing("Stone");
    Drop(stone);
    Seconds(2.6f);
    EXPECT_EQ(Playing(), Names{});
    EXPECT_FALSE(silent->CanTrigger()) << "no lines: the contact leaves it disarmed";
    // Both triggers fill the same box, so the first is switched off to leave the next drops to the
    // second.
    silent->sceneObject().SetActive(false);

    TriggerTheWellMan* voice = Voice();
    Drop(stone);
    Seconds(1.0f);
    // Falls in the middle of the 2.5 s delay, before the line has started.
    voice->SetEnabled(false);
    EXPECT_TRUE(voice->CanTrigger()) << "the answer cut short is dropped";
    voice->SetEnabled(true);
    Seconds(2.0f);
    EXPECT_EQ(Playing(), Names{});
    Drop(stone);
    Seconds(2.6f);
    EXPECT_EQ(Playing(), Names{"line 0"});
}

TEST_F(WellManTest, AMissingFeatureTypeIsLoggedAndNeverHoldsTheStage) {
    // Built by hand instead of through Voice(), which would add an EntityBehavior and pass the
    // feature type.
    SceneObject* trigger = Box("Well trigger", {0, 0, 0}, {2, 2, 2});
    trigger->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    trigger->SetActive(false);
    auto* voice = trigger->AddComponent<TriggerTheWellMan>();
    voice->SetLines({lines[0]});
    voice->SetReferences(well, bucket, nullptr);
    // The capture must exist before activation, because that is when the error is logged.
    Engine::LogCapture log;
    trigger->SetActive(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "TriggerTheWellMan has no registered feature type"));
    Drop(Thing("Stone"));
    Seconds(2.6f);
    EXPECT_EQ(Playing(), Names{"line 0"}) << "spoken from the null entity: the trigger has no entity";
}

} // namespace TriggerTheWellManTests
