// Writes the recording fixture "raise-right-hand.behavior" of the recording tests: a right hand raised
// palm up on the tests' scripted body, written by our writer (1.5 s of the window, at 0.0213 s a frame).
// Run by hand when the format changes on purpose:
//     verrin_gestures_recording_write_fixture [<file>]    (default: the tests' data folder)
#include <cstdio>
#include <exception>
#include <filesystem>

#include "engine/files/File.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/recording/BehaviorRecording.h"
#include "packages/gestures/testing/BodyMotionSupport.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Hand;
using Verrin::Gestures::BehaviorRecording;

constexpr float Step = 0.0213f;
constexpr float Kept = 1.5f;

// The tests' scripted body, set up and torn down as a test would, outside a test run.
class RaiseWriter : public BodyMotion::ScriptedBody {
public:
    void Write(const std::filesystem::path& file) {
        SetUp();
        const Quaternion palmUp = Quaternion::Euler(0, 0, 180);
        const auto move = [&](Vector3 from, Vector3 to, int frames) {
            for (int i = 1; i <= frames; ++i) {
                SetHand(Hand::Right, Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)), palmUp);
                SetHand(Hand::Left, {-0.15f, 1.3f, 0.0f});
                Append(Step);
            }
        };
        move({0.25f, 0.9f, 0.3f}, {0.25f, 0.9f, 0.3f}, 900);
        move({0.25f, 0.9f, 0.3f}, {0.25f, 1.6f, 0.3f}, 9);
        move({0.25f, 1.6f, 0.3f}, {0.25f, 1.55f, 0.3f}, 5);
        move({0.25f, 1.55f, 0.3f}, {0.25f, 1.55f, 0.3f}, 20);

        // Only the last 1.5 s, their times counted from the first kept frame.
        BehaviorRecording recording = BehaviorRecording::FromHistory(*history, 0.0f);
        const float from = recording.Frames.back().Time - Kept;
        std::erase_if(recording.Frames, [from](const auto& frame) { return frame.Time < from; });
        const float t0 = recording.Frames.front().Time;
        for (auto& frame : recording.Frames) frame.Time -= t0;
        Engine::File::WriteAllText(file, recording.Encode());
        TearDown();
    }

private:
    void TestBody() override {}
};

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [<file>]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path file =
        argc == 2 ? std::filesystem::path(argv[1]) : std::filesystem::path(WW_RECORDING_TEST_DATA) / "raise-right-hand.behavior";
    try {
        RaiseWriter().Write(file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    std::printf("wrote %s\n", file.string().c_str());
    return 0;
}
