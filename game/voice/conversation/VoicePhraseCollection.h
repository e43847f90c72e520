#pragma once
// A data asset: fixed sentences the skull answers with a recorded line. The skull's phrase installer
// makes each phrase with a Response into a reaction to a finished sentence exactly equal (ordinal) to
// one of its Alternatives; Id only names the phrase, and a phrase without a Response is skipped. Read
// from its data-asset JSON (AssetTypeName):
//
//   {"type": "VoicePhraseCollection", "name": ...,
//    "VoicePhrases": [{"Id": ..., "Alternatives": [<sentence>...], "Response": <sound asset key or null>}, ...]}
//
// Reading refuses (ArgumentException, the loader drops the asset) a phrase that is not an object, an
// Id or alternative that is not text, and a Response that is not a key or null or names no loaded
// sound asset. Main thread only.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "packages/audio/AudioAsset.h"

namespace Verrin::WildWeave::Voice {

struct VoicePhrase {
    std::string Id;
    std::vector<std::string> Alternatives;
    Engine::Handle<::Verrin::Audio::AudioAsset> Response;
};

class VoicePhraseCollection final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "VoicePhraseCollection";

    explicit VoicePhraseCollection(std::string name = "Voice Phrases") : Engine::Object(std::move(name)) {}

    std::vector<VoicePhrase> VoicePhrases;

    friend void from_json(const nlohmann::json& json, VoicePhraseCollection& collection);
};

} // namespace Verrin::WildWeave::Voice
