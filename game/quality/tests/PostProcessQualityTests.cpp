/*
 * Drives the post-processing layer, bloom volume and HDR flag of a camera through the two switches
 * held in one save record. The first test uses the record alone and pins the order of its events.
 * The others use a fixture where three components share the record, so a setter call reaches them
 * through its change events. Results are read both from the engine objects and from the log lines
 * captured by the fixture, and those lines are expected in the order in which the components were
 * added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/PostProcessing.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/quality/CameraPostProcessingQuality.h"

namespace {

using Engine::SceneObject;
using Verrin::WildWeave::Quality::PostProcessSaveData;
using Verrin::WildWeave::Quality::PostProcessChangedHandler;
using Verrin::WildWeave::Quality::CameraPostProcessingQuality;
using Verrin::WildWeave::Quality::BloomToggleByQuality;
using Verrin::WildWeave::Quality::DisableHDRWhenNoBloom;

TEST(PostProcessSaveDataTest, SettersRaiseEvenUnchangedAndResetTurnsBloomOffFirst) {
    PostProcessSaveData data;
    EXPECT_FALSE(data.Bloom());
    EXPECT_FALSE(data.PostProcess());
    // Both handlers append to this one list, so the order between the two events is checked as
    // well as the order within each.
    std::vector<std::string> raised;
    data.BloomChangedEvent.Add(PostProcessChangedHandler::FromLambda(&raised, [&raised](bool v) {
        raised.push_back(std::string("bloom ") + (v ? "on" : "off"));
    }));
    data.PostProcessLayerChangedEvent.Add(PostProcessChangedHandler::FromLambda(&data, [&raised](bool v) {
        raised.push_back(std::string("post ") + (v ? "on" : "off"));
    }));
    data.SetPostProcess(true);
    data.SetBloom(true);
    // Repeating the same value must raise the event again; a setter that skipped equal values
    // would leave a single "bloom on" in the list.
    data.SetBloom(true);
    data.ResetSessionData();
    EXPECT_FALSE(data.Bloom());
    EXPECT_FALSE(data.PostProcess());
    EXPECT_EQ(raised, (std::vector<std::string>{"post on", "bloom on", "bloom on", "bloom off", "post off"}));
}

// A camera with its post-processing layer, a bloom volume beside it and the three components.
class PostProcessQualityTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Added before any component exists, so that lines written during activation are captured
        // too.
        Engine::Log::AddListener(listener);
        SceneObject* eye = SceneObject::Create("Eye");
        // Building on an inactive object delays enabling until the volume, the camera and the
        // record have been handed over. Components enabled as they were added would start without
        // them.
        eye->SetActive(false);
        camera = eye->AddComponent<Engine::Camera>();
        layer = eye->AddComponent<Engine::PostProcessLayer>();
        volume = eye->AddComponent<Engine::PostProcessVolume>();
        post = eye->AddComponent<CameraPostProcessingQuality>();
        bloom = eye->AddComponent<BloomToggleByQuality>();
        hdr = eye->AddComponent<DisableHDRWhenNoBloom>();
        bloom->SetBloomPostProcessVolume(volume);
        hdr->SetCamera(camera);
        post->SetSaveData(data);
        bloom->SetSaveData(data);
        hdr->SetSaveData(data);
        eye->SetActive(true);
    }
    void TearDown() override {
        // Removed before the base teardown, so that nothing logged while the engine shuts down
        // reaches a lambda that captures this fixture.
        Engine::Log::RemoveListener(listener);
        EngineFixture::TearDown();
    }

    std::shared_ptr<PostProcessSaveData> data = std::make_shared<PostProcessSaveData>();
    Engine::Camera* camera = nullptr;
    Engine::PostProcessLayer* layer = nullptr;
    Engine::PostProcessVolume* volume = nullptr;
    CameraPostProcessingQuality* post = nullptr;
    BloomToggleByQuality* bloom = nullptr;
    DisableHDRWhenNoBloom* hdr = nullptr;
    std::vector<std::string> lines;
    // Kept as a member because removal is given the same listener that was added. Searching
    // backwards from position 0 can match only at the start of the message, so this is a prefix
    // test.
    Engine::LogListener listener = Engine::LogListener::FromLambda(this, [this](const Engine::LogEntry& e) {
        if (e.message.rfind("== Setting ", 0) == 0) lines.push_back(e.message);
    });
};

TEST_F(PostProcessQualityTest, EnablingAppliesTheRecordsValuesOnce) {
    EXPECT_FALSE(layer->enabled());
    EXPECT_FALSE(volume->enabled());
    EXPECT_FALSE(camera->allowHDR());
    // The whole list is compared, so a component that applied its value twice on activation would
    // add a fourth line and fail here.
    EXPECT_EQ(lines, (std::vector<std::string>{"== Setting post process: False", "== Setting bloom: False",
                                               "== Setting HDR: False"}));
}

// HDR needs both switches; the layer and the volume follow one each.
TEST_F(PostProcessQualityTest, TheCameraFollowsBothSwitches) {
    struct Case {
        bool postProcess, bloomOn;
        const char* hdrLine;
    };
    // The cases run on one fixture, each starting from the state the previous one left. In the
    // second, HDR stays off after the first setter and comes on only with the second.
    for (const Case c : {Case{true, false, "== Setting HDR: False"}, Case{true, true, "== Setting HDR: True"},
                         Case{false, true, "== Setting HDR: False"}, Case{false, false, "== Setting HDR: False"}}) {
        data->SetPostProcess(c.postProcess);
        data->SetBloom(c.bloomOn);
        EXPECT_EQ(layer->enabled(), c.postProcess);
        EXPECT_EQ(volume->enabled(), c.bloomOn);
        EXPECT_EQ(camera->allowHDR(), c.postProcess && c.bloomOn) << c.postProcess << c.bloomOn;
        ASSERT_FALSE(lines.empty());
        // The HDR line must come after the bloom line for the same event. In the last case HDR was
        // already off, so the line is expected even when the flag does not change.
        EXPECT_EQ(lines.back(), c.hdrLine);
    }
}

TEST_F(PostProcessQualityTest, DisabledComponentsStopListeningAndCatchUpWhenEnabled) {
    camera->sceneObject().SetActive(false);
    // Drops the lines written by the fixture's activation, so that the empty check covers only the
    // time the object was inactive.
    lines.clear();
    data->SetPostProcess(true);
    data->SetBloom(true);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(layer->enabled());
    camera->sceneObject().SetActive(true);
    EXPECT_TRUE(layer->enabled());
    EXPECT_TRUE(volume->enabled());
    EXPECT_TRUE(camera->allowHDR());
    EXPECT_EQ(lines, (std::vector<std::string>{"== Setting post process: True", "== Setting bloom: True",
                                               "== Setting HDR: True"}));
}

} // namespace
