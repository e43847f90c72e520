// The mixers' pitch follows the user's scale.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "game/user/UserScalePitchHandler.h"
#include "game/user/testing/UserTestScene.h"

using Verrin::WildWeave::Entities::UserScalePitchHandler;

namespace {

// Two mixers are used so that a handler that writes only the first one fails.
class ScalePitchTest : public Verrin::WildWeave::Tests::UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        Engine::Audio::Reset();
        for (int i = 0; i < 2; ++i) {
            Engine::AudioMixer*& mixer = mixers[i];
            mixer = Engine::AudioMixer::Create("Mixer " + std::to_string(i));
            // The parameters have different names, but both are exposed as "MasterPitch", the name
            // Pitch reads. They start at 1, so an untouched mixer can be told from one set to 0.5
            // or 1.5.
            const std::string id = mixer->AddEffectParameter(*mixer->masterGroup(), "Pitch" + std::to_string(i), 1.0f);
            mixer->ExposeParameter("MasterPitch", id);
        }
        object = EntityObject("User Entity");
        handler = object->AddComponent<UserScalePitchHandler>();
        handler->_audioMixers = {mixers[0], mixers[1]};
        handler->SetUserInfo(user);
    }

    float Pitch(int i) const {
        float value = 0;
        EXPECT_TRUE(mixers[i]->GetFloat("MasterPitch", value));
        return value;
    }

    Engine::AudioMixer* mixers[2] = {};
    Engine::SceneObject* object = nullptr;
    UserScalePitchHandler* handler = nullptr;
};

TEST_F(ScalePitchTest, PitchIsOnePlusThePitchRangeAtTheScalesPlaceClamped) {
    struct Case {
        float scale, pitch;
    };
    // Scale 0.75 lies a quarter of the way from 0.5 to 1.5; a quarter into a pitch range of -0.5
    // to 0.5 is -0.25, and 1 - 0.25 = 0.75. Scales 0.25 and 3 are held at the ends.
    const Case cases[] = {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {1, 1}, {1.5f, 1.5f}, {3, 1.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(handler->PitchForScale(c.scale), c.pitch) << c.scale;
    // A range of zero width has no place to compute, so scales on either side of it get the low
    // end's pitch.
    handler->_scaleRange = {1, 1};
    EXPECT_FLOAT_EQ(handler->PitchForScale(0.2f), 0.5f);
    EXPECT_FLOAT_EQ(handler->PitchForScale(4), 0.5f);
}

TEST_F(ScalePitchTest, EveryMixerFollowsTheScaleFromTheMomentTheUserLoads) {
    user->SetScale(0.5f);
    object->SetActive(true);
    // Not loaded yet: nothing written until the load, then the current scale.
    EXPECT_FLOAT_EQ(Pitch(0), 1.0f);
    LoadUser();
    EXPECT_FLOAT_EQ(Pitch(0), 0.5f);
    EXPECT_FLOAT_EQ(Pitch(1), 0.5f);
    user->SetScale(1.5f);
    EXPECT_FLOAT_EQ(Pitch(0), 1.5f);
    EXPECT_FLOAT_EQ(Pitch(1), 1.5f);

    // Disabling freezes the last written pitch: it neither follows the new scale nor returns to
    // its starting value.
    handler->SetEnabled(false);
    user->SetScale(1.0f);
    EXPECT_FLOAT_EQ(Pitch(0), 1.5f);
    // Enabled again with the user loaded: applied at once.
    handler->SetEnabled(true);
    EXPECT_FLOAT_EQ(Pitch(0), 1.0f);
}

} // namespace
