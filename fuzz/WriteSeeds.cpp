// Writes the fuzz targets' seed corpora with the project's own writers:
//     build/fuzz/fuzz/fuzz_write_seeds fuzz/corpus
// Readers that have no writer of ours (haptic patterns) get hand-written seeds; the gesture graphs are
// the shipped ones. Seeds stay small so that a short run gets past them.
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/files/File.h"
#include "engine/files/Folders.h"
#include "engine/files/Preferences.h"
#include "fuzz/FuzzSaveData.h"
#include "game/voice/recorded/format/RecordedPhraseFile.h"
#include "packages/gestures/recording/BehaviorRecording.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/testing/TestPhrases.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/saving/SaveEncryptionSettings.h"
#include "packages/saving/SaveJson.h"

namespace fs = std::filesystem;

namespace {

// Makes the folder first, so a seed writer can name a file in a corpus folder that does not exist
// yet.
void Write(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    Engine::File::WriteAllText(file, bytes);
}

std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The target reads its input once as a stored entry and once as plain text that it enciphers
// itself. The .json seeds get through on the second way; filled.dat, enciphered with the same key
// and vector, gets through on the first.
void SaveFiles(const fs::path& corpus) {
    Verrin::Saving::SaveDataInstaller::Encryptor encryptor(Fuzz::Key, Fuzz::Vector);
    Fuzz::FuzzSaveData record;
    Write(corpus / "defaults.json", Verrin::Saving::SaveJson::ToJson(record));
    // Values away from the defaults and near the edges of their types: 1 << 40 needs more than 32
    // bits, 200 does not fit a signed byte, and the label needs escaped quotes and holds a
    // non-ASCII letter.
    record.count = -7;
    record.total = 1LL << 40;
    record.small = 200;
    record.ratio = 0.25f;
    record.exact = 1e-9;
    record.label = "t\u00e9st \"quoted\"";
    record.tags = {"a", "", "c"};
    record.mode = Fuzz::Mode::Run;
    record.inner.flag = true;
    record.inner.weights = {0.5f, -1.0f};
    // One filled element and one with an empty weights list.
    record.inners = {record.inner, Fuzz::Inner{}};
    const std::string json = Verrin::Saving::SaveJson::ToJson(record);
    Write(corpus / "filled.json", json);
    Write(corpus / "filled.dat", encryptor.Encrypt(json));
}

void SaveSettings(const fs::path& corpus) {
    const fs::path file = corpus / Verrin::Saving::SaveEncryptionSettings::FileName;
    std::error_code ignored;
    // LoadOrCreate keeps a file that is already there, so one left by an earlier run has to go
    // before a new one can be made. The error code overload keeps a failed removal from throwing.
    fs::remove(file, ignored);
    fs::create_directories(corpus);
    (void)Verrin::Saving::SaveEncryptionSettings::LoadOrCreate(file);
}

void Recordings(const fs::path& corpus) {
    // One recording without hand joints and one with them. The first frame keeps its defaults, the
    // second differs in time, left position and right tracking.
    for (bool joints : {false, true}) {
        Verrin::Gestures::BehaviorRecording recording;
        recording.HasHandJoints = joints;
        recording.Height = 1.7f;
        recording.Frames.resize(2);
        recording.Frames[1].Time = 0.02f;
        recording.Frames[1].Left.Position = {0.1f, 1.2f, 0.3f};
        recording.Frames[1].Right.LostTracking = true;
        Write(corpus / (joints ? "joints.behavior" : "poses.behavior"), recording.Encode());
    }
}

void PhraseGraph(const fs::path& corpus) {
    Verrin::Intents::IntentClassifier classifier;
    // The phrase-graph target registers the same collections, so the intent and word types named
    // in this graph are known there.
    Verrin::Intents::Testing::AddAll(classifier, Verrin::Intents::Testing::TestCollections());
    fs::create_directories(corpus);
    classifier.Model()->Save(corpus / "test-phrases.json");
}

// Builds an archive in memory, its two files either deflated or stored as they are.
std::vector<uint8_t> Zip(bool deflate) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Closing the archive gives up its reference to the source. The extra one taken here keeps the
    // buffer alive to be read afterwards, and zip_source_free at the end releases it.
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (zip == nullptr) throw std::runtime_error("zip_open_from_source failed");
    // libzip does not copy this text; it reads it when the archive is closed, so both strings have
    // to live until then.
    static const std::string readme = "a small model\n";
    static const std::string dictionary = "hello HH AH L OW\nworld W ER L D\n";
    zip_dir_add(zip, "model/", ZIP_FL_ENC_RAW);
    for (const auto& [name, content] : {std::pair{"model/readme.txt", &readme}, std::pair{"model/words.dict", &dictionary}}) {
        zip_source_t* source = zip_source_buffer(zip, content->data(), content->size(), 0);
        const zip_int64_t index = zip_file_add(zip, name, source, ZIP_FL_ENC_RAW);
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // The archive is written into the buffer only here, so the bytes must be read after this call.
    if (zip_close(zip) != 0) throw std::runtime_error("zip_close failed");
    std::vector<uint8_t> bytes;
    zip_source_open(buffer);
    // The position at the end gives the size; the second seek goes back to the start for the read.
    zip_source_seek(buffer, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

void Archives(const fs::path& corpus) {
    Write(corpus / "stored.zip", Bytes(Zip(false)));
    Write(corpus / "deflated.zip", Bytes(Zip(true)));
}

// Appends the lowest bytes of value, least significant first, as RIFF stores them: Put(out, 16000,
// 4) adds 80 3e 00 00. At most 4 bytes may be asked for, since shifting a 32-bit value by 32 is
// undefined.
void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// 16-bit PCM mono, with a chunk the reader skips.
void Wavs(const fs::path& corpus) {
    std::string body = "WAVE";
    body += "LIST";
    // The size says 3 although 4 bytes follow: RIFF pads an odd chunk to an even length without
    // counting the pad. The explicit length below keeps that zero byte in the string.
    Put(body, 3, 4);
    body += std::string("abc\0", 4);
    body += "fmt ";
    Put(body, 16, 4);
    Put(body, 1, 2);
    Put(body, 1, 2);
    Put(body, 16000, 4);
    // Bytes per second: 16000 samples of 2 bytes. The next two values, 2 bytes per frame and 16
    // bits per sample, have to agree with it.
    Put(body, 32000, 4);
    Put(body, 2, 2);
    Put(body, 16, 2);
    body += "data";
    Put(body, 8, 4);
    // Zero, the highest sample, the lowest and -1: four samples of 2 bytes, which is the 8 given
    // as the chunk size.
    for (uint32_t sample : {0u, 0x7fffu, 0x8000u, 0xffffu}) Put(body, sample, 2);
    std::string file = "RIFF";
    // Counts everything after this field, "WAVE" included: 4 + 12 + 24 + 16 = 56 here, for a file
    // of 64 bytes. The body therefore has to be complete first.
    Put(file, static_cast<uint32_t>(body.size()), 4);
    Write(corpus / "short.wav", file + body);
}

void Preferences(const fs::path& corpus) {
    fs::create_directories(corpus);
    // Has to come before the values are set and saved, so that the preferences file lands in the
    // corpus folder.
    Engine::Folders::SetPersistentDataPath(corpus);
    Engine::Preferences::SetFloat("volume", 0.75f);
    Engine::Preferences::SetString("language", "en-US");
    Engine::Preferences::SetInt("runs", 3);
    Engine::Preferences::Save();
}

void HapticPatterns(const fs::path& corpus) {
    // An event with parameters, one with a duration and an empty parameter list, and a curve
    // without control points.
    Write(corpus / "tap-and-buzz.json", R"({"Version": 1, "Pattern": [
  {"Event": {"Time": 0.0, "EventType": "HapticTransient", "EventParameters": [
    {"ParameterID": "HapticIntensity", "ParameterValue": 0.8}, {"ParameterID": "HapticSharpness", "ParameterValue": 0.4}]}},
  {"Event": {"Time": 0.1, "EventType": "HapticContinuous", "EventDuration": 0.25, "EventParameters": []}},
  {"ParameterCurve": {"ParameterID": "HapticIntensityControl", "Time": 0.1, "ParameterCurveControlPoints": []}}
]}
)");
}

void GestureGraphs(const fs::path& corpus, const fs::path& source) {
    fs::create_directories(corpus);
    // Both folders are copied into one, so a file of the second replaces one of the same name from
    // the first. Overwriting also lets the writer run again over an existing corpus.
    for (const fs::path& folder : {source / "assets/data/graphs", source / "packages/gestures/tests/data"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".json")
                fs::copy_file(entry.path(), corpus / entry.path().filename(), fs::copy_options::overwrite_existing);
}

// A phrase without a reaction, and one with a short mono reaction.
void RecordedPhrases(const fs::path& corpus) {
    using Verrin::WildWeave::Voice::RecordedPhraseFile;
    Write(corpus / "no-reaction.bin", RecordedPhraseFile::Write(1700000000, "hello skull", nullptr));
    // Room for 6 samples in 1 channel, which matches the six values below.
    Engine::AudioClip* clip = Engine::AudioClip::Create("hello", 6, 1, 16000);
    const std::vector<float> samples{0.0f, 0.5f, -0.99f, 0.25f, -0.125f, 0.0f};
    clip->SetData(samples, 0);
    Write(corpus / "reaction.bin", RecordedPhraseFile::Write(1700000001, "Hello, Skull!", clip));
    // The clip is ours to destroy, and only after Write has read it.
    Engine::Object::DestroyImmediate(clip);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // Made absolute once, so that the paths built from it do not depend on the working directory.
    const fs::path corpus = fs::absolute(argv[1]);
    SaveFiles(corpus / "save_file");
    SaveSettings(corpus / "save_settings");
    Recordings(corpus / "behavior_recording");
    PhraseGraph(corpus / "phrase_graph");
    Archives(corpus / "zip_archive");
    Wavs(corpus / "wav_file");
    Preferences(corpus / "preferences");
    HapticPatterns(corpus / "haptic_pattern");
    GestureGraphs(corpus / "gesture_graph", WW_SOURCE_DIR);
    RecordedPhrases(corpus / "recorded_phrase");
    return 0;
}
