// Audio zones and their fader, and footstep zones, on the real frame loop, physics and audio model.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/environment-audio/AudioTriggers.h"
#include "game/environment-audio/FootstepTriggerZone.h"
#include "game/environment-audio/TriggerAudioManager.h"
#include "game/environment-audio/tests/EnvironmentAudioFixture.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace TriggerSoundsTests {

using namespace EnvironmentAudioTests;
using namespace Engine;
using namespace WildWeave;

namespace {

// A layer's index, not a mask: the zones shift it into a bit (1 << 3), and the tests use the index
// plus one as a layer that the zones do not count.
constexpr int TriggeringPlayerLayer = 3;

class AudioZonesTest : public EnvironmentSoundsTest {
protected:
    void SetUp() override {
        EnvironmentSoundsTest::SetUp();
        MakeUser({0, 0, 0});
        manager = Inactive<TriggerAudioManager>("Zones");
        manager->_userInfo = user;
        // Five seconds is more than the fades in these tests run, so the timer cuts none of them
        // short except where a test sets it lower.
        manager->_timerForFade = 5.0f;
        manager->sceneObject().SetActive(true);
        visitor = SceneObject::Create("Player");
        visitor->SetLayer(TriggeringPlayerLayer);
        // The visitor has a collider but no body. Most tests report its contacts by hand through
        // Enter and Leave; the walking test adds the body that lets physics do so.
        visitorCollider = visitor->AddComponent<SphereCollider>();
    }

    AudioSource* Source(const char* name, float volume) {
        AudioSource* source = SceneObject::Create(name)->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetVolume(volume);
        return source;
    }
    // A zone whose enter set fades `enter` in to 1 and whose exit set fades `exit` in to 1, at 1 per second.
    AudioTriggers* Zone(const char* name, int priority, AudioSource* enter, AudioSource* exit) {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<BoxCollider>()->SetIsTrigger(true);
        auto* zone = o->AddComponent<AudioTriggers>();
        zone->_priority = priority;
        zone->_layersToTrigger = LayerMask(1 << TriggeringPlayerLayer);
        // An entry holds the source, its rate and its target volume, in that order.
        zone->_audioTriggerObjectEnter.sourcesToFadeIn = {{enter, 1.0f, 1.0f}};
        zone->_audioTriggerObjectExit.sourcesToFadeIn = {{exit, 1.0f, 1.0f}};
        return zone;
    }
    // Calling through the base class reaches the zone's handler whatever access AudioTriggers
    // gives it, and passes the same collider that Leave reports later.
    void Enter(AudioTriggers* zone) const { static_cast<SceneComponent*>(zone)->OnTriggerEnter(*visitorCollider); }
    void Leave(AudioTriggers* zone) const { static_cast<SceneComponent*>(zone)->OnTriggerExit(*visitorCollider); }

    TriggerAudioManager* manager = nullptr;
    SceneObject* visitor = nullptr;
    SphereCollider* visitorCollider = nullptr;
};

TEST_F(AudioZonesTest, LeavingAZoneAppliesTheHighestPriorityZoneLeftElseItsExitSet) {
    AudioSource* aIn = Source("a in", 0);
    AudioSource* aOut = Source("a out", 0);
    AudioSource* bIn = Source("b in", 0);
    AudioSource* bOut = Source("b out", 0);
    // B has the higher priority. When A is entered last while the visitor is still in B, A's set
    // runs all the same, because priority is compared when a zone is left.
    AudioTriggers* a = Zone("A", 1, aIn, aOut);
    AudioTriggers* b = Zone("B", 2, bIn, bOut);
    // Each step's first frame of fading shows which set the fader runs now.
    struct Step {
        AudioTriggers* zone;
        bool enter;
        AudioSource* fading;
    };
    const std::vector<Step> steps = {{a, true, aIn}, {b, true, bIn}, {b, false, aIn}, {a, false, aOut},
                                     {b, true, bIn}, {a, true, aIn}}; // entering never compares priorities
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // With all four set back to zero, a volume above zero after the frame belongs to a fade
        // still running. This also catches an earlier fade that the new one failed to replace.
        for (AudioSource* s : {aIn, aOut, bIn, bOut}) s->SetVolume(0);
        steps[i].enter ? Enter(steps[i].zone) : Leave(steps[i].zone);
        Frames(1);
        for (AudioSource* s : {aIn, aOut, bIn, bOut}) EXPECT_EQ(s->volume() > 0, s == steps[i].fading) << s->sceneObject().name();
    }
}

TEST_F(AudioZonesTest, AmongEqualPrioritiesTheZoneEnteredFirstWins) {
    AudioSource* firstIn = Source("first in", 0);
    AudioSource* secondIn = Source("second in", 0);
    AudioTriggers* first = Zone("First", 4, firstIn, Source("first out", 0));
    AudioTriggers* second = Zone("Second", 4, secondIn, Source("second out", 0));
    AudioTriggers* third = Zone("Third", 1, Source("third in", 0), Source("third out", 0));
    Enter(first);
    Enter(second);
    Enter(third);
    // A fade takes its first step as soon as it is asked for. The volumes are cleared so that what
    // is read below comes from leaving the third zone and not from entering the first two.
    firstIn->SetVolume(0);
    secondIn->SetVolume(0);
    // The two zones left share priority 4, so the order of entering decides and the first one's
    // set is applied.
    Leave(third);
    Frames(1);
    EXPECT_GT(firstIn->volume(), 0.0f);
    EXPECT_EQ(secondIn->volume(), 0.0f);
}

TEST_F(AudioZonesTest, AFadeStepsBothSidesUntilTheirLastEntriesAreWithinReach) {
    AudioSource* in1 = Source("in 1", 0);
    AudioSource* in2 = Source("in 2", 0);
    AudioSource* out = Source("out", 1);
    manager->_speedOfFade = 2.0f;
    AudioTriggerObject set;
    // A frame moves in1 by 0.5 and in2 by 0.25. After two frames in1 stands at 1.0, beyond its
    // target of 0.6, while in2 is exactly at 0.5. The last entry decides when the side is
    // finished, so the order of the list matters.
    set.sourcesToFadeIn = {{in1, 1.0f, 0.6f}, {in2, 0.5f, 0.5f}};
    set.sourcesToFadeOut = {{out, 1.0f, 0.0f}};
    manager->Fade(set);                 // the first step runs at once, with this frame's time
    Frames(1);                          // 0.25 s × 2: every entry moves by 0.5 × its rate
    EXPECT_NEAR(in2->volume(), 0.25f, 1e-4f);
    EXPECT_NEAR(out->volume(), 0.5f, 1e-4f);
    Frames(1);
    // The last fade-in entry has reached its target: that side is done, though in1 passed its own.
    EXPECT_NEAR(in2->volume(), 0.5f, 1e-4f);
    EXPECT_NEAR(out->volume(), 0.0f, 1e-4f);
    const float in1Volume = in1->volume();
    // Another second of fading would show clearly at these rates. Unchanged volumes mean that the
    // fade has ended.
    Frames(4);
    EXPECT_FLOAT_EQ(in1->volume(), in1Volume);
    EXPECT_NEAR(in2->volume(), 0.5f, 1e-4f);
}

TEST_F(AudioZonesTest, AFadeThatCannotStartOrFinishIsBoundedByItsTimer) {
    struct Case {
        const char* name;
        float timer;
        bool destroyLast;
        float expected; // the first entry's volume after the step at once (last frame's 0.25 s) and 8 frames
    };
    // Without this frame the step at once would have no time to work with, and the running case
    // would end one step lower, at 0.5.
    Frames(1); // a frame's time for the step at once
    for (const Case c : {Case{"no time", 0.0f, false, 0.0f}, Case{"last source gone", 5.0f, true, 0.0f},
                         Case{"runs", 5.0f, false, 0.5625f}}) {
        SCOPED_TRACE(c.name);
        manager->_timerForFade = c.timer;
        AudioSource* first = Source("first", 0);
        AudioSource* last = Source("last", 0);
        AudioTriggerObject set;
        // In the running case the first entry makes nine steps of 0.25 s at a rate of 0.25: 9 ×
        // 0.0625 = 0.5625. That is 2.25 s in all, well within the 5 s timer, and the last entry is
        // then at 0.225, far from its target, so nothing ends the fade early.
        set.sourcesToFadeIn = {{first, 0.25f, 1.0f}, {last, 0.1f, 1.0f}};
        // The source is destroyed after it has been listed, so the set keeps an entry whose source
        // is gone. As that is the last entry, the first one does not move either.
        if (c.destroyLast) Object::DestroyImmediate(&last->sceneObject());
        manager->Fade(set);
        Frames(8);
        EXPECT_NEAR(first->volume(), c.expected, 1e-4f);
    }
}

TEST_F(AudioZonesTest, FadesAskedForBeforeTheRigLoadsAreDroppedAndOthersLayersAreIgnored) {
    auto unloaded = std::make_shared<UserInfo>();
    auto* early = Inactive<TriggerAudioManager>("Early");
    early->_userInfo = unloaded;
    early->_timerForFade = 5.0f;
    // The fixture's manager has a loaded rig and could run the fade itself. It is switched off
    // before the early one wakes, so a silent source shows that the early one dropped the request.
    manager->SetEnabled(false);
    early->sceneObject().SetActive(true);
    EXPECT_FALSE(early->HasInitialized());
    AudioSource* in = Source("in", 0);
    AudioTriggers* zone = Zone("Zone", 1, in, Source("out", 0));
    Enter(zone);
    Frames(2);
    EXPECT_EQ(in->volume(), 0.0f);

    // The zone's mask holds just the triggering layer, so this second entry is ignored and adds
    // nothing to the list. The first one is still listed, although its fade was dropped.
    visitor->SetLayer(TriggeringPlayerLayer + 1);
    Enter(zone);
    EXPECT_TRUE(TriggerAudioManager::audioTriggerColliders().size() == 1u); // listed once, by the counted entry
    visitor->SetLayer(TriggeringPlayerLayer);
}

TEST_F(AudioZonesTest, APlayerWalkingIntoAZoneFadesItsSetIn) {
    AudioSource* in = Source("in", 0);
    AudioTriggers* zone = Zone("Room", 1, in, Source("out", 0));
    zone->sceneObject().transform().SetPosition({0, 0, 0});
    visitor->transform().SetPosition({-3, 0, 0});
    RigidBody* body = visitor->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetVelocity({5, 0, 0});
    // 60 frames of 0.02 s at 5 m/s carry the visitor 6 m, from x = -3 to 3, so it both enters and
    // leaves the zone at the origin. The exit set names a different source, so the volume gained
    // inside is still there to be read afterwards.
    Frames(60, 0.02f);
    EXPECT_GT(in->volume(), 0.0f);
    EXPECT_TRUE(TriggerAudioManager::audioTriggerColliders().empty()); // walked through and out again
}

// ---- footsteps ----

class FootstepsTest : public EnvironmentSoundsTest {
protected:
    FootstepTriggerZone* Zone(float stepDistance) {
        SceneObject* o = SceneObject::Create("Gravel");
        o->AddComponent<BoxCollider>()->SetIsTrigger(true);
        auto* zone = o->AddComponent<FootstepTriggerZone>();
        zone->_footstepAssetCollection = collection;
        zone->_layersToTrigger = LayerMask(1 << TriggeringPlayerLayer);
        zone->_stepInterwalDistance = stepDistance;
        return zone;
    }
    SceneObject* Walker(bool withBody) {
        SceneObject* o = SceneObject::Create("Walker");
        o->SetLayer(TriggeringPlayerLayer);
        o->transform().SetPosition({1, 0, 0});
        o->AddComponent<SphereCollider>();
        // A kinematic body is not pushed by physics, so the walker stays where the test puts it.
        if (withBody) o->AddComponent<RigidBody>()->SetIsKinematic(true);
        return o;
    }
};

TEST_F(FootstepsTest, ABodyMakesAStepEachTimeItHasMovedTheStepDistance) {
    struct Case {
        const char* name;
        float stepDistance;
        bool withBody;
        int layer;
        int sounds;
    };
    // Moved 0.25 m in steps of 1/32 m from x = 1 (binary-exact distances).
    for (const Case c : {Case{"steps of 0.125", 0.125f, true, TriggeringPlayerLayer, 2},
                         Case{"steps of 0.1", 0.1f, true, TriggeringPlayerLayer, 2},
                         Case{"no body", 0.125f, false, TriggeringPlayerLayer, 0},
                         Case{"other layer", 0.125f, true, TriggeringPlayerLayer + 1, 0}}) {
        SCOPED_TRACE(c.name);
        HeardSounds().clear();
        FootstepTriggerZone* zone = Zone(c.stepDistance);
        SceneObject* walker = Walker(c.withBody);
        walker->SetLayer(c.layer);
        auto* collider = walker->GetComponent<SphereCollider>();
        // Nine contacts cover eight moves of 1/32 m. Four moves make 0.125 m, which meets that
        // step distance exactly, so sounds come at i = 4 and i = 8. With 0.1 m, three moves give
        // 0.09375 m, which is too little, so the fourth brings the step here as well.
        for (int i = 0; i <= 8; ++i) {
            walker->transform().SetPosition({1.0f + static_cast<float>(i) / 32.0f, 0, 0});
            zone->OnTriggerStay(*collider);
        }
        EXPECT_EQ(SoundsSpawned(), c.sounds);
        // The first contact sets the reference; a counted one always does, body or not.
        if (c.layer == TriggeringPlayerLayer && !c.withBody) {
            // Eight further contacts without a body leave the reference at the first one's
            // position.
            EXPECT_EQ(zone->LastSoundPosition(), Vector3(1, 0, 0));
        }
        Object::DestroyImmediate(&zone->sceneObject());
        Object::DestroyImmediate(walker);
    }
}

TEST_F(FootstepsTest, TheStepsAreSpawnedByTheZonesEntity) {
    FootstepTriggerZone* zone = Zone(0.125f);
    const Entity own = zone->sceneObject().AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    ASSERT_FALSE(own.IsNull());
    SceneObject* walker = Walker(true);
    auto* collider = walker->GetComponent<SphereCollider>();
    std::vector<Entity>& sources = RecordSpawnSources();
    // The last position is 4/32 = 0.125 m from the first, which is exactly one step. The list
    // therefore holds a single entry: the zone's entity.
    for (int i = 0; i <= 4; ++i) {
        walker->transform().SetPosition({1.0f + static_cast<float>(i) / 32.0f, 0, 0});
        zone->OnTriggerStay(*collider);
    }
    EXPECT_EQ(sources, std::vector<Entity>{own});
}

TEST_F(FootstepsTest, ABodyWalkingThroughAZoneOnThePhysicsStepsMakesSteps) {
    FootstepTriggerZone* zone = Zone(0.5f);
    // The walker is made without a body and given its own below, because Walker's is kinematic and
    // would not be carried along by a velocity.
    SceneObject* walker = Walker(false);
    walker->transform().SetPosition({-3, 0, 0});
    RigidBody* body = walker->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetVelocity({5, 0, 0});
    Frames(60, 0.02f);
    // About 2 m inside the 1 m box with a 0.5 m sphere: a few steps, none outside.
    EXPECT_GE(SoundsSpawned(), 2);
    // The whole walk is 6 m, which would make about twelve steps of 0.5 m. The upper bound
    // therefore fails if movement outside the zone is counted.
    EXPECT_LE(SoundsSpawned(), 4);
    // The last step lies past the zone's centre, so the steps went on through the zone and did not
    // stop after the way in.
    EXPECT_GT(zone->LastSoundPosition().x, 0.0f);
}

} // namespace

} // namespace TriggerSoundsTests
