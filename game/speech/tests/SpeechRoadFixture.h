/*
 * Builds the voice road for the speech tests and collects what the gate writes. A test normally
 * calls Allow(), MakeRoad() and Wake() in that order, queues input with Hear() and lets frames
 * consume it with Seconds(). The gate's write event fills chunks and its finish event extends
 * closed, so comparing their sizes tells whether a recording is open. SetUp() and TearDown() reset
 * the static microphone, permission and pause state that would otherwise leak into the next test.
 */
#pragma once
// The voice road on one scene object: the microphone stand-in fed with samples, the capture service,
// the voice gate and (when asked) the speech front end, with the records they read and a user entity.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/platform/Permission.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/save/MicSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/speech/MicInput.h"
#include "game/speech/SpeechMicInput.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/speech/MicrophonePermission.h"
#include "packages/speech/VanticMicrophone.h"

namespace SpeechRoadTest {

using namespace Verrin::WildWeave::Speech;
using Verrin::WildWeave::Save::MicSaveData;
using Verrin::WildWeave::Save::VoiceDisclaimerSaveData;

// Registered in SetUp() and used again by Hear(), so input reaches the same device the capture is
// offered.
inline constexpr const char* Device = "Headset";
inline constexpr float Frame = 0.02f; // 320 samples

class SpeechRoadFixture : public EngineTesting::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Microphone::Reset();
        Engine::Permission::Reset();
        Engine::Microphone::SetDevices(std::vector<std::string>{Device});
        MicInput::SetMicrophone(std::make_unique<Verrin::Speech::VanticMicrophone>());
        // Consent and the active flag are static, so a value left by an earlier test has to be
        // cleared here.
        Verrin::Speech::MicrophonePermission::SetVoiceConsent(false);
        SpeechMicInput::SetIsActive(false);
        micSaveData = std::make_shared<MicSaveData>();
        // A new record has flat-screen push-to-talk switched on; with it off, loudness alone can
        // open the gate.
        micSaveData->SetUsePushToTalkInScreen(false);
        consent = std::make_shared<VoiceDisclaimerSaveData>();
        user = Verrin::Entities::Entity::CreateEmpty();
        // A test may call TearDown() and SetUp() itself between cases on the same fixture, so
        // these lists can still hold earlier recordings.
        chunks.clear();
        closed.clear();
    }
    void TearDown() override {
        Verrin::Common::VerrinTime::SetPause(false);
        // Some tests build no road, hence the null check. Clearing the pointer afterwards keeps a
        // second TearDown() from destroying the object twice.
        if (object != nullptr) Engine::Object::DestroyImmediate(object);
        object = nullptr;
        Engine::Microphone::Reset();
        Engine::Permission::Reset();
        EngineFixture::TearDown();
    }

    // Sets the two states only; tests that need the matching events raise them themselves.
    void Allow(bool permission, bool consented) {
        Engine::Permission::SetAuthorized(Engine::Permission::Microphone, permission);
        consent->SetUserConsented(consented);
    }

    // The road's object, its components woken once their references are in.
    template <class... Extra>
    void MakeRoad(bool withGate = true) {
        object = Engine::SceneObject::Create("Voice");
        // Switched off before any component is added, so none wakes until Wake(), when the
        // references and the extra components are in place.
        object->SetActive(false);
        object->AddComponent<Engine::AudioSource>();
        mic = object->AddComponent<MicInput>();
        mic->SetReferences(micSaveData, consent);
        if (withGate) {
            gate = object->AddComponent<SpeechMicInput>();
            // The push-to-talk action is handed over here, so a test must assign it before
            // MakeRoad(). Left null, no action is bound.
            gate->SetReferences(user, micSaveData, pushToTalk, nullptr);
            gate->WriteSampleEvent.Add(Write::FromLambda(this, [this](const std::vector<uint8_t>& data, int32_t count) {
                // A new list starts only when no recording is open. With one list and nothing
                // closed, bytes are appended to it; once closed also has one entry, the next write
                // opens a second list.
                if (chunks.empty() || closed.size() == chunks.size()) chunks.emplace_back();
                // Only the first count bytes belong to this write, whatever the size of the
                // buffer.
                chunks.back().insert(chunks.back().end(), data.begin(), data.begin() + count);
            }));
            // The stored value is never read; the number of entries is the number of finished
            // recordings.
            gate->FinishedWritingEvent.Add(Engine::Action::FromLambda(this, [this] { closed.push_back(true); }));
        }
        (object->AddComponent<Extra>(), ...);
    }
    void Wake() { object->SetActive(true); }

    // Samples the device hears next.
    static void Hear(float amplitude, float seconds) {
        // At 16000 samples a second, 0.5 s becomes 8000 equal samples. They are only queued, and
        // time advances when frames run.
        std::vector<float> samples(static_cast<std::size_t>(seconds * 16000), amplitude);
        Engine::Microphone::WriteInput(Device, samples, 16000);
    }
    static void Hear(const std::vector<float>& samples) { Engine::Microphone::WriteInput(Device, samples, 16000); }
    // Rounded because the division is not exact in floats: 0.5 s gives 25 frames, and a quotient
    // just under a whole number doesn't lose one.
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / Frame)), Frame); }

    // The 16-bit samples of recording i.
    std::vector<int16_t> Recorded(std::size_t i) const {
        std::vector<int16_t> out;
        // Joins byte pairs with the low byte first: 0x34, 0x12 gives 0x1234, and 0xFF, 0xFF gives
        // -1. An odd byte at the end is left out.
        for (std::size_t at = 0; at + 1 < chunks[i].size(); at += 2)
            out.push_back(static_cast<int16_t>(static_cast<uint16_t>(chunks[i][at] | (chunks[i][at + 1] << 8))));
        return out;
    }

    using Write = Engine::Delegate<void(const std::vector<uint8_t>&, int32_t)>;
    std::shared_ptr<MicSaveData> micSaveData;
    std::shared_ptr<VoiceDisclaimerSaveData> consent;
    std::shared_ptr<InputTest::TestBoolean> pushToTalk;
    Verrin::Entities::Entity user;
    // Owns the components behind mic and gate, so those pointers are valid only until it is
    // destroyed.
    Engine::SceneObject* object = nullptr;
    MicInput* mic = nullptr;
    SpeechMicInput* gate = nullptr;
    std::vector<std::vector<uint8_t>> chunks; // one byte list per recording
    std::vector<bool> closed;
};

} // namespace SpeechRoadTest
