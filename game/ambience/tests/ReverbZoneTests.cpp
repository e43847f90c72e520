// Reverb zones blended into the master mixer around the user's head, on the frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/scene/FrameLoop.h"
#include "game/ambience/AmbienceComponents.h"
#include "game/ambience/ReverbZone.h"
#include "game/ambience/ReverbZoneManager.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace ReverbZoneTests {

namespace {

using namespace WildWeave;
using Engine::Vector3;

TEST(ReverbZoneWeight, FallsLinearlyFromTheInnerToTheOuterRadius) {
    struct Case {
        float distance, inner, outer, weight;
    };
    // Between the radii the weight is (outer - distance) / (outer - inner): 4 m in 2..6 gives 2 /
    // 4 = 0.5. Equal radii leave no slope to divide by, so the weight is 1 inside and 0 from the
    // radius outwards, which also gives 0 for a zone with no size at its very centre.
    const Case cases[] = {
        {1.0f, 2.0f, 6.0f, 1.0f}, {2.0f, 2.0f, 6.0f, 1.0f}, {4.0f, 2.0f, 6.0f, 0.5f}, {6.0f, 2.0f, 6.0f, 0.0f},
        {9.0f, 2.0f, 6.0f, 0.0f}, {1.0f, 2.0f, 2.0f, 1.0f}, {2.0f, 2.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ReverbZone::Weight(c.distance, c.inner, c.outer), c.weight)
            << c.distance << " in " << c.inner << ".." << c.outer;
}

class ReverbScene : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        mixer = Engine::AudioMixer::Create("Master Mixer");
        // Get can read a parameter only if the mixer exposes it under that name, so all the names
        // the manager writes are exposed before it is made.
        for (const char* name : ReverbZoneManager::ParameterNames) Expose(name);
        Expose(ReverbZoneManager::WetnessName);
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user); // the head at (0, 1.6, 0)
        manager = Node("Reverb")->AddComponent<ReverbZoneManager>();
        manager->SetMasterAudioMixerGroup(mixer->masterGroup());
        manager->SetUserInfo(user);
    }
    void TearDown() override {
        Engine::Object::DestroyImmediate(mixer);
        SceneEntityFixture::TearDown();
    }
    void Expose(const std::string& name) {
        // Each parameter starts at 0, the value a test sees when the manager has never written it.
        mixer->ExposeParameter(name, mixer->AddEffectParameter(*mixer->masterGroup(), name, 0.0f));
    }
    // A zone whose settings are `base` + 0..12 in their order, integers where the engine keeps them.
    ReverbZone* Zone(Vector3 position, float inner, float outer, int base) {
        Engine::SceneObject* o = Node("Zone", position);
        auto* carrier = o->AddComponent<Engine::AudioReverbZone>();
        // The carrier's minimum and maximum distance become the zone's inner and outer radius.
        carrier->SetMinDistance(inner);
        carrier->SetMaxDistance(outer);
        const float b = static_cast<float>(base);
        carrier->SetRoom(base);
        carrier->SetRoomHF(base + 1);
        carrier->SetRoomLF(base + 2);
        carrier->SetDecayTime(b + 3);
        carrier->SetDecayHFRatio(b + 4);
        carrier->SetReflections(base + 5);
        carrier->SetReflectionsDelay(b + 6);
        carrier->SetReverb(base + 7);
        carrier->SetReverbDelay(b + 8);
        EntityOf(o).Add(ReverbZoneComponent{}); // the proxy first: the zone finds its entity when made
        // Added last, because the zone reads the carrier as soon as it is enabled; settings made
        // after this line would be missed.
        auto* zone = o->AddComponent<ReverbZone>();
        return zone;
    }
    float Get(const char* name) const {
        float value = 0.0f;
        EXPECT_TRUE(mixer->GetFloat(name, value)) << name;
        return value;
    }
    // The used settings in ParameterNames order for a zone made with `base`.
    static std::array<float, 8> Used(float base) {
        // The step from base + 1 to base + 3 is intended: base + 2 is RoomLF, which a zone stores
        // but which has no place among the mixer parameters checked here.
        return {base, base + 1, base + 3, base + 4, base + 5, base + 6, base + 7, base + 8};
    }
    static void Frames(int count) {
        // Each frame is 0.02 s, so 50 of them make a second.
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(0.02f);
    }

    Engine::AudioMixer* mixer = nullptr;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    ReverbZoneManager* manager = nullptr;
};

TEST_F(ReverbScene, AZoneReadsItsCarrierWhenEnabledAndSwitchesItOff) {
    ReverbZone* zone = Zone({0, 1.6f, 0}, 2.0f, 6.0f, 100);
    auto* carrier = zone->sceneObject().GetComponent<Engine::AudioReverbZone>();
    // The zone has taken over the values and switched the carrier off, so from here on its own
    // copies are what count.
    EXPECT_FALSE(carrier->enabled());
    EXPECT_FLOAT_EQ(zone->Settings.Room, 100.0f);
    EXPECT_FLOAT_EQ(zone->Settings.RoomLF, 102.0f);
    EXPECT_FLOAT_EQ(zone->Settings.ReverbDelay, 108.0f);
    EXPECT_FLOAT_EQ(zone->InnerRadius, 2.0f);
    EXPECT_FLOAT_EQ(zone->OuterRadius, 6.0f);

    carrier->SetRoom(-5);
    carrier->SetMaxDistance(9.0f);
    // Turning the zone off and on makes it read the carrier again, even though the carrier itself
    // is disabled by now.
    zone->SetEnabled(false);
    zone->SetEnabled(true);
    EXPECT_FLOAT_EQ(zone->Settings.Room, -5.0f);
    EXPECT_FLOAT_EQ(zone->OuterRadius, 9.0f);
}

TEST_F(ReverbScene, OneZoneHalfWayGivesItsValuesAndAboutMinusSixDecibels) {
    // The zone is 4 m from the head at the same height, so its weight is (6 - 4) / (6 - 2) = 0.5.
    Zone({4, 1.6f, 0}, 2.0f, 6.0f, 100);
    Frames(1);
    // The settings are averaged over the total weight, so a single zone gives its full values even
    // at half weight; only the wetness shows the distance.
    const auto expected = Used(100.0f);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(Get(ReverbZoneManager::ParameterNames[i]), expected[i], 1e-3f) << ReverbZoneManager::ParameterNames[i];
    // The weight as decibels: 20 · log10(0.5) is about -6.0206.
    EXPECT_NEAR(Get(ReverbZoneManager::WetnessName), -6.0206f, 1e-3f);
}

TEST_F(ReverbScene, OverlappingZonesGiveWeightedMeansAndTheStrongerWeightsWetness) {
    Zone({0, 1.6f, 0}, 2.0f, 6.0f, 100);  // weight 1
    Zone({0, 1.6f, 4}, 2.0f, 6.0f, 400);  // weight 0.5
    Zone({0, 1.6f, 40}, 2.0f, 6.0f, 900); // far: no weight
    Frames(1);
    const auto a = Used(100.0f);
    const auto b = Used(400.0f);
    // The first setting, for example, becomes (100 · 1 + 400 · 0.5) / 1.5 = 200. The zone 40 m
    // away has weight 0 and pulls nothing towards 900.
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(Get(ReverbZoneManager::ParameterNames[i]), (a[i] * 1.0f + b[i] * 0.5f) / 1.5f, 1e-3f);
    // The wetness follows the strongest weight, here 1 and so 0 dB. The sum of 1.5 would give
    // about 3.5 dB.
    EXPECT_NEAR(Get(ReverbZoneManager::WetnessName), 0.0f, 1e-5f);
}

TEST_F(ReverbScene, LeavingEveryZoneFadesTheWetnessOnceAndComingBackEndsTheFade) {
    ReverbZone* zone = Zone({0, 1.6f, 0}, 2.0f, 6.0f, 100);
    Frames(1);
    EXPECT_TRUE(manager->WasReverbActive());

    zone->transform().SetPosition({50, 0, 0});
    // 60 frames are 1.2 s, enough for the one-second fade to reach its floor of -80 dB.
    Frames(60);
    EXPECT_NEAR(Get(ReverbZoneManager::WetnessName), -80.0f, 1e-3f);
    // The flag has to drop on leaving, as it marks the change from active to inactive that starts
    // the fade once.
    EXPECT_FALSE(manager->WasReverbActive());
    mixer->SetFloat(ReverbZoneManager::WetnessName, -12.0f); // a fade started again would move it
    Frames(30);
    EXPECT_FLOAT_EQ(Get(ReverbZoneManager::WetnessName), -12.0f);

    // Half way through a fade the user is back: the zone's full wetness holds.
    zone->transform().SetPosition({0, 1.6f, 0});
    Frames(1);
    zone->transform().SetPosition({50, 0, 0});
    // 25 frames are 0.5 s, so the fade is still running when the zone comes back.
    Frames(25);
    zone->transform().SetPosition({0, 1.6f, 0});
    // Several frames are needed here: a fade left running would go on pulling the wetness down
    // after the first one.
    Frames(10); // the fade would still have half a second to run
    EXPECT_NEAR(Get(ReverbZoneManager::WetnessName), 0.0f, 1e-5f);
}

TEST_F(ReverbScene, ADisabledZoneAndAZoneWithoutItsMarkerDoNotCount) {
    ReverbZone* zone = Zone({0, 1.6f, 0}, 2.0f, 6.0f, 100);
    Verrin::Entities::Entity entity = zone->entity();
    // Only the marker on the entity is disabled; the zone component itself stays enabled.
    entity.SetEnabled<ReverbZoneComponent>(false);
    Engine::SceneObject* unmarked = Node("Unmarked", {0, 1.6f, 0});
    // The head is at the centre of this zone's 3 m inner radius, so distance cannot be what keeps
    // it out: only the missing marker does.
    unmarked->AddComponent<Engine::AudioReverbZone>()->SetMinDistance(3.0f);
    unmarked->AddComponent<ReverbZone>();
    Frames(1);
    EXPECT_FALSE(manager->WasReverbActive());
    EXPECT_FLOAT_EQ(Get(ReverbZoneManager::WetnessName), 0.0f); // the parameter's default: never written
    // Enabling the marker is enough for the zone to count on the next frame, without making or
    // enabling the zone again.
    entity.SetEnabled<ReverbZoneComponent>(true);
    Frames(1);
    EXPECT_TRUE(manager->WasReverbActive());
}

} // namespace

} // namespace ReverbZoneTests
