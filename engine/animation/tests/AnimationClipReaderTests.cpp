/*
 * Checks that clip JSON read by ReadAnimationClip ends up in an AnimationClip and, through a
 * player, in the events and float values it delivers. The fixture makes one clip of length 0 for
 * each test, and reads fill that same object in place, so its content can be compared before and
 * after a further read. Hooks sits beside the player and collects the events the clip fires. The
 * last test feeds broken files to a clip that already holds data and expects a refusal with the
 * right message and unchanged content.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/AnimationClipReader.h"
#include "engine/animation/AnimationEventReceivers.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"

namespace AnimationClipReaderTests {

using namespace Engine;

namespace {

class Hooks final : public SceneComponent {
public:
    Hooks() {
        // The initializer of a function-local static runs once, when the first Hooks is made, so
        // adding more of them does not register the name again. A Hooks must exist before the
        // player is evaluated, or "SpawnEffect" has no receiver.
        static const bool registered = [] {
            AnimationEventReceivers::Register<Hooks>("SpawnEffect", &Hooks::Spawn);
            return true;
        }();
        (void)registered;
    }
    void Spawn(const AnimationEvent& e) { received.push_back(e); }
    std::vector<AnimationEvent> received;
};

class ClipReading : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        clip = AnimationClip::Create("Attack", 0.0f);
    }
    void TearDown() override {
        if (clip.Get() != nullptr) Object::DestroyImmediate(clip.Get());
        Application::Reset();
    }
    Handle<AnimationClip> clip;
};

} // namespace

TEST_F(ClipReading, EventsAndCurvesFromTheFileReachThePlayersReceiversAndFloats) {
    // The event at 0.5 is listed before the one at 0.25, so events()[0] is the file's second
    // entry. The last two numbers of each curve key are 40, the slope from (0, 0) to (1, 40),
    // which makes the curve a straight line.
    ReadAnimationClip(nlohmann::json::parse(R"({ "type": "AnimationClip", "name": "Attack", "seconds": 1.0,
        "events": [ { "time": 0.5, "function": "SpawnEffect", "int": 2, "float": 1.5, "string": "Left" },
                    { "time": 0.25, "function": "SpawnEffect" } ],
        "curves": { "EmitRate": [[0, 0, 40, 40], [1, 40, 40, 40]] } })"),
                      *clip.Get());
    EXPECT_FLOAT_EQ(clip.Get()->length(), 1.0f);
    EXPECT_FALSE(clip.Get()->isLooping());
    ASSERT_EQ(clip.Get()->events().size(), 2u);
    EXPECT_FLOAT_EQ(clip.Get()->events()[0].time, 0.25f); // kept in time order

    SceneObject* golem = SceneObject::Create("Golem");
    auto* hooks = golem->AddComponent<Hooks>();
    auto* player = golem->AddComponent<AnimationPlayer>();
    player->Play(clip.Get());
    // One step from 0 to 0.6 crosses both events, so received[0] is the one at 0.25 and
    // received[1] the one with arguments. EmitRate is sampled at 0.6: 40 x 0.6 = 24.
    player->Evaluate(0.6f);
    EXPECT_NEAR(player->GetFloat("EmitRate"), 24.0f, 1e-4f);
    ASSERT_EQ(hooks->received.size(), 2u);
    EXPECT_EQ(hooks->received[1].intParameter, 2);
    EXPECT_FLOAT_EQ(hooks->received[1].floatParameter, 1.5f);
    EXPECT_EQ(hooks->received[1].stringParameter, "Left");
    EXPECT_EQ(hooks->received[0].stringParameter, "");
}

TEST_F(ClipReading, ReadingAgainReplacesEventsAndCurves) {
    const auto first = nlohmann::json::parse(R"({ "seconds": 2, "loop": true, "events": [ { "time": 1, "function": "A" } ],
        "curves": { "Glow": [[0, 1]] } })");
    ReadAnimationClip(first, *clip.Get());
    // This file holds nothing but a length, so whatever it omits must go back to none or false
    // instead of keeping the value from the first read.
    ReadAnimationClip(nlohmann::json::parse(R"({ "seconds": 1 })"), *clip.Get());
    EXPECT_TRUE(clip.Get()->events().empty());
    EXPECT_EQ(clip.Get()->FindCurve("Glow"), nullptr);
    EXPECT_FALSE(clip.Get()->isLooping());
}

TEST_F(ClipReading, BrokenClipsAreRefusedAndTheClipKeepsWhatItHad) {
    // The content that has to survive each refusal: length 2 and one event. No case below uses a
    // length of 2 or the name "Keep", so a partly applied file would show.
    ReadAnimationClip(nlohmann::json::parse(R"({ "seconds": 2, "events": [ { "time": 1, "function": "Keep" } ] })"), *clip.Get());
    struct Case {
        const char* what;
        const char* json;
        // Text the exception must contain, so a case that is refused for a different reason still
        // fails.
        const char* message;
    };
    // An event is measured against the length in its own file: 1.5 is refused where 'seconds' is
    // 1, although it would fit the 2 seconds the clip has at that moment.
    const Case cases[] = {
        {"no length", R"({ "loop": true })", "'seconds' must be more than 0"},
        {"zero length", R"({ "seconds": 0 })", "'seconds' must be more than 0"},
        {"unknown member", R"({ "seconds": 1, "speed": 2 })", "'speed' is not a member of an animation clip"},
        {"event past the end", R"({ "seconds": 1, "events": [ { "time": 1.5, "function": "A" } ] })", "must lie within the clip"},
        {"event without function", R"({ "seconds": 1, "events": [ { "time": 0.5 } ] })", "needs its time and function"},
        {"event with a fraction for int", R"({ "seconds": 1, "events": [ { "time": 0, "function": "A", "int": 0.5 } ] })",
         "whole number"},
        {"unknown event member", R"({ "seconds": 1, "events": [ { "time": 0, "function": "A", "object": 1 } ] })",
         "'object' is not a member of an animation event"},
        {"broken curve", R"({ "seconds": 1, "curves": { "Glow": "bright" } })", "curves.Glow"},
        {"curves as a list", R"({ "seconds": 1, "curves": [] })", "'curves' must map"},
    };
    for (const Case& c : cases) {
        try {
            ReadAnimationClip(nlohmann::json::parse(c.json), *clip.Get());
            // Reached only when the read returns normally. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_FLOAT_EQ(clip.Get()->length(), 2.0f) << c.what;
        // An ASSERT, because the next check indexes the first event and must not run on an empty
        // list.
        ASSERT_EQ(clip.Get()->events().size(), 1u) << c.what;
        EXPECT_EQ(clip.Get()->events()[0].functionName, "Keep") << c.what;
    }
}

} // namespace AnimationClipReaderTests
