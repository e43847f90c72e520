// WAV files the microphone stand-in is fed with.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>

#include "engine/audio/WavFile.h"
#include "engine/base/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const Engine::WavSound sound = Engine::WavFile::ParsePcm16Mono(std::span<const uint8_t>(data, size), "fuzz.wav");
        // A sound that was read is whole: its samples fit in what was given.
        if (sound.sampleRate <= 0 || sound.samples.size() * 2 > size) std::abort();
        (void)sound.ToFloat();
    } catch (const Engine::FormatException&) {
    }
    return 0;
}
