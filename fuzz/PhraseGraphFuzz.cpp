// The stored phrase graph the build step writes, loaded and then asked a few phrases.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/base/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "packages/intents/graph/CompiledUtterances.h"
#include "packages/intents/graph/CompiledUtterancesFormatException.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/testing/TestPhrases.h"

using namespace Verrin::Intents;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzz::QuietLogs();
    // The test command set's intent and word types, which its stored graph names.
    static const bool registered = [] {
        IntentClassifier classifier;
        Testing::AddAll(classifier, Testing::TestCollections());
        return true;
    }();
    (void)registered;
    const std::filesystem::path path = Fuzz::ScratchFolder() / "phrases.json";
    Fuzz::WriteScratch(path, Fuzz::Text(data, size));
    std::shared_ptr<CompiledUtterances> model;
    try {
        model = CompiledUtterances::Load(path);
    } catch (const CompiledUtterancesFormatException&) {
        return 0;
    }
    const IntentClassifier classifier(model);
    std::shared_ptr<Intent> intent;
    for (const char* phrase : {"stop", "please make it bigger thanks", "give me 3 apples", "say hello world", ""})
        (void)classifier.TryGetIntent(phrase, intent);
    return 0;
}
