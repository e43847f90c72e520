// The lip-sync driver: the level it measures, the entity's multiplier, the jaw override and the joints'
// reports.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/snippets/LipSync.h"
#include "packages/snippets/LipSyncComponents.h"

namespace {

using Verrin::Snippets::LipSync;

// One Head object carries the entity, the audio source and the driver, with Jaw as its child. The
// driver finds the first two by itself, so they are in place before LipSync is added.
class LipSyncTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        head = Node("Head");
        entity = EntityOf(head);
        jaw = Node("Jaw", {0, 0, 0}, head);
        source = head->AddComponent<Engine::AudioSource>();
        // Playback has to wait for the test's own Play, because its first Drive expects an angle
        // of 0.
        source->SetPlayOnAwake(false);
        source->SetSpatialBlend(0.0f);
        // Every sample 0.25 (mono feeds both channels): a level of 0.5.
        Engine::AudioClip* clip = Engine::AudioClip::Create("hum", 48000, 1, 48000);
        clip->SetData(std::vector<float>(48000, 0.25f), 0);
        source->SetClip(clip);
        lipSync = head->AddComponent<LipSync>();
        // Strength 40 at level 0.5 asks for 20 degrees, above the maximum of 15, while the later
        // multiplier of 0.5 asks for 10. The two cases fall on either side of the clamp.
        joint = lipSync->AddJoint(&jaw->transform(), 40.0f, 15.0f);
        lipSync->JointAngleChanged(joint).Add(
            LipSync::JointEvent::DelegateType::FromLambda(this, [this](float angle) { heard.push_back(angle); }));
    }
    float JawAngle() const { return jaw->transform().localEulerAngles().x; }

    Engine::SceneObject* head = nullptr;
    Engine::SceneObject* jaw = nullptr;
    Verrin::Entities::Entity entity;
    Engine::AudioSource* source = nullptr;
    LipSync* lipSync = nullptr;
    int32_t joint = 0;
    std::vector<float> heard;
};

TEST_F(LipSyncTest, TheJawFollowsTheLevelUpToItsMaximum_TheMultiplierScalesIt_TheOverrideHoldsIt) {
    lipSync->Drive();
    EXPECT_EQ(heard, (std::vector<float>{0.0f})) << "silent while the source is stopped";

    source->Play();
    // At 48,000 Hz a step of 0.1 s covers 4,800 samples, more than the 2,048 the level averages,
    // so the window holds the hum alone.
    Engine::FrameLoop::Step(0.1f);
    EXPECT_NEAR(lipSync->MeasureLevel(), 0.5f, 1e-4f);
    // Earlier reports are dropped so that the size check counts a single Drive.
    heard.clear();
    lipSync->Drive();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0], 15.0f) << "40 x 0.5 clamped to the maximum";
    EXPECT_NEAR(JawAngle(), 15.0f, 1e-3f);

    // 40 x 0.5 x 0.5 = 10, now below the maximum.
    entity.Set(Verrin::Snippets::LipSyncMultiplierComponent{0.5f});
    lipSync->Drive();
    EXPECT_FLOAT_EQ(heard.back(), 10.0f);
    EXPECT_NEAR(JawAngle(), 10.0f, 1e-3f);

    // The multiplier stays on the entity, so listeners still hear 10 while the jaw goes to 0.2 x
    // 15 = 3.
    entity.Set(Verrin::Snippets::LipSyncOverrideJawComponent{0.2f});
    lipSync->Drive();
    EXPECT_FLOAT_EQ(heard.back(), 10.0f) << "the event still reports the level's angle";
    EXPECT_NEAR(JawAngle(), 3.0f, 1e-3f) << "0.2 of the maximum";

    // One joint was added, so 0 is the only valid index.
    EXPECT_THROW(lipSync->JointAngleChanged(5), Engine::ArgumentOutOfRangeException);
}

} // namespace
