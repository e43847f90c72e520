#pragma once
// Spoken sentences for the recogniser's tests and benchmarks: espeak-ng speaks a text, sox makes it
// 16 kHz mono 16-bit with a little silence around it (and the faint, repeatable dither of a quiet line),
// and the WAV's samples are read back as bytes. The grammar "game.jsgf" beside this header holds a few
// of the game's sentences.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/speech/SpeechModel.h"
#include "engine/speech/SpeechRecognizer.h"

// The build names the model, the grammar and the tools (testing/CMakeLists.txt); these stand in
// where a file includes the header without them.
#ifndef WW_SPEECH_MODEL_DIR
#define WW_SPEECH_MODEL_DIR "/usr/share/pocketsphinx/model/en-us"
#endif
#ifndef WW_SPEECH_TEST_GRAMMAR
#define WW_SPEECH_TEST_GRAMMAR "engine/speech/testing/game.jsgf"
#endif
#ifndef WW_ESPEAK_NG
#define WW_ESPEAK_NG "/usr/bin/espeak-ng"
#endif
#ifndef WW_SOX
#define WW_SOX "/usr/bin/sox"
#endif

namespace SpeechTest {

inline std::filesystem::path GrammarPath() { return WW_SPEECH_TEST_GRAMMAR; }
inline std::filesystem::path ModelDir() { return WW_SPEECH_MODEL_DIR; }

inline Engine::SpeechModel LoadGameModel() {
    return Engine::SpeechModel(ModelDir(), Engine::SpeechGrammar::FromFile(GrammarPath()));
}

// Runs a program with its arguments (no shell) and returns its exit status.
inline int Run(std::vector<std::string> args) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::filesystem::path WorkDir() {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("ww-speech-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The samples of a 16-bit PCM WAV file, as the bytes a recording holds.
inline std::vector<uint8_t> ReadWavSamples(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 | uint32_t(file[at + 3]) << 24;
    };
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return {};
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const uint32_t size = u32(at + 4);
        if (std::memcmp(file.data() + at, "data", 4) == 0) {
            const std::size_t end = std::min<std::size_t>(file.size(), at + 8 + size);
            return std::vector<uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                        file.begin() + static_cast<std::ptrdiff_t>(end));
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

// `text` spoken into the WAV file `wav` (16 kHz mono 16-bit), with `leadSeconds` of silence before and
// `tailSeconds` after; false (and a test failure) when the tools fail.
inline bool SpeakToWav(const std::string& text, const std::filesystem::path& wav, double leadSeconds = 0.3,
                       double tailSeconds = 0.8) {
    static int counter = 0;
    const std::filesystem::path dir = WorkDir();
    const std::string id = std::to_string(++counter);
    const std::filesystem::path textFile = dir / (id + ".txt");
    const std::filesystem::path raw = dir / (id + "-voice.wav");
    std::ofstream(textFile) << text;
    const bool spoken = Run({WW_ESPEAK_NG, "-v", "en-us", "-s", "150", "-f", textFile.string(), "-w", raw.string()}) == 0;
    EXPECT_TRUE(spoken) << "espeak-ng failed on '" << text << "'";
    const bool converted = spoken && Run({WW_SOX, "-R", raw.string(), "-r", "16000", "-c", "1", "-b", "16", "-e",
                                          "signed-integer", wav.string(), "pad", std::to_string(leadSeconds),
                                          std::to_string(tailSeconds)}) == 0;
    EXPECT_TRUE(!spoken || converted) << "sox failed on '" << text << "'";
    std::error_code ignored;
    for (const std::filesystem::path& made : {textFile, raw}) std::filesystem::remove(made, ignored);
    std::filesystem::remove(dir, ignored);  // when empty
    return converted;
}

// `text` spoken at 16 kHz mono 16-bit, with `leadSeconds` of silence before and `tailSeconds` after.
inline std::vector<uint8_t> Speak(const std::string& text, double leadSeconds = 0.3, double tailSeconds = 0.8) {
    static int counter = 0;
    const std::filesystem::path wav = std::filesystem::temp_directory_path() /
                                      ("ww-speech-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".wav");
    std::vector<uint8_t> samples;
    if (SpeakToWav(text, wav, leadSeconds, tailSeconds)) samples = ReadWavSamples(wav);
    EXPECT_FALSE(samples.empty()) << "no audio for '" << text << "'";
    std::error_code ignored;
    std::filesystem::remove(wav, ignored);
    return samples;
}

inline std::vector<uint8_t> Silence(double seconds) {
    return std::vector<uint8_t>(static_cast<std::size_t>(seconds * 16000) * 2, 0);
}

// Feeds `audio` in 512-byte chunks as the speech worker does; the segments' texts and the final text,
// joined by blanks (empty texts left out).
struct Heard {
    std::vector<std::string> segments;
    std::string final;
    std::string sentence;
};

// The one member `key` of a result's JSON object; a failure when the shape is another.
inline std::string TextOf(const std::string& json, const char* key) {
    const nlohmann::json parsed = nlohmann::json::parse(json);
    EXPECT_TRUE(parsed.is_object() && parsed.size() == 1 && parsed.contains(key) && parsed[key].is_string()) << json;
    return parsed.value(key, std::string());
}

inline Heard Recognise(Engine::SpeechRecognizer& recognizer, const std::vector<uint8_t>& audio) {
    Heard heard;
    auto add = [&](const std::string& text) {
        if (text.empty()) return;
        if (!heard.sentence.empty()) heard.sentence += ' ';
        heard.sentence += text;
    };
    for (std::size_t at = 0; at < audio.size(); at += 512) {
        const std::size_t n = std::min<std::size_t>(512, audio.size() - at);
        if (recognizer.FeedWaveform(audio.data() + at, static_cast<int32_t>(n))) {
            heard.segments.push_back(TextOf(recognizer.SegmentResult(), "text"));
            add(heard.segments.back());
        }
    }
    heard.final = TextOf(recognizer.FinalResult(), "text");
    add(heard.final);
    return heard;
}

} // namespace SpeechTest
