// The audio components read from a scene file.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFieldTables.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/tests/AudioTestSupport.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/SceneReader.h"

namespace AudioFieldTableTests {

using namespace Engine;

using AudioFiles = AudioTest::AudioFixture;

// Reads audio components from scene text and checks that the values written there arrive in the
// live objects. The field tables are registered first, the text is read into a plan, the plan is
// built into a new scene, and the components are read back through the object found by name.
TEST_F(AudioFiles, FieldsReachTheComponents) {
    RegisterAudioFieldTables();
    AudioClip* bell = AudioClip::Create("Bell", 100, 1, 1000);
    SceneReadOptions options;
    // "Bell" resolves to the clip made above and any other id to null. The lambda holds a plain
    // pointer, so the clip is kept until the last line.
    options.findAsset = [bell](std::string_view id) -> Object* { return id == "Bell" ? bell : nullptr; };
    auto plan = SceneReader::ReadScene(R"({ "objects": [ { "name": "Tower", "components": [
        { "type": "Engine.AudioSource", "fields": { "clip": "Bell", "volume": 0.5, "loop": true, "playOnAwake": false,
            "spatialBlend": 1, "rolloffMode": "Linear", "maxDistance": 30 } },
        { "type": "Engine.AudioReverbZone", "fields": { "room": -500, "decayTime": 2.5 } },
        { "type": "Engine.AudioListener" } ] } ] })",
                                       "audio.json", options);
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    // An assertion, because the checks below dereference what Build creates.
    ASSERT_TRUE(plan->Build(scene, errors));
    SceneObject* tower = SceneObject::Find("Tower", true);
    AudioSource* source = tower->GetComponent<AudioSource>();
    EXPECT_EQ(source->clip(), bell);
    // The numbers in the text are exact in binary floating point, so these checks need no
    // tolerance.
    EXPECT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->loop());
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_EQ(source->rolloffMode(), AudioRolloffMode::Linear);
    EXPECT_EQ(source->maxDistance(), 30.0f);
    EXPECT_EQ(tower->GetComponent<AudioReverbZone>()->room(), -500);
    EXPECT_EQ(tower->GetComponent<AudioReverbZone>()->decayTime(), 2.5f);
    Object::DestroyImmediate(tower);
    Object::DestroyImmediate(bell);
}

} // namespace AudioFieldTableTests
