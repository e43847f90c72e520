// ".behavior" recordings of tracked motion.
#include <cstdint>
#include <cstdlib>

#include "engine/base/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "packages/gestures/recording/BehaviorRecording.h"

using Verrin::Gestures::BehaviorRecording;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const BehaviorRecording recording = BehaviorRecording::Decode(Fuzz::Text(data, size));
        // What was read is written back to the same length: the reader took every byte it was given.
        if (recording.Encode().size() != size) std::abort();
    } catch (const Engine::FormatException&) {
    }
    return 0;
}
