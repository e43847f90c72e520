#pragma once
// A data asset: the lines the dungeon's intercom plays, one entry per level of a mural's dungeon run, as
// it begins and once it is finished. Read from its data-asset JSON (AssetTypeName):
//
//   {"type": "IntercomAudioObject", "name": ...,
//    "_intercomLevelAudios": [{"StartAudioAsset": <sound asset key or null>, "EndAudioAsset": ...}, ...]}
//
// Reading refuses (ArgumentException, the loader drops the asset) an entry that is not an object, a
// field that is not a key or null, and a key that names no loaded sound asset. Main thread only.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "packages/audio/AudioAsset.h"

namespace WildWeave {

// One level's intercom lines; either may be absent (an empty entry has neither).
struct IntercomLevelAudio {
    Engine::Handle<Verrin::Audio::AudioAsset> StartAudioAsset;
    Engine::Handle<Verrin::Audio::AudioAsset> EndAudioAsset;
};

class IntercomAudioObject final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "IntercomAudioObject";

    explicit IntercomAudioObject(std::string name = "Intercom Audio") : Engine::Object(std::move(name)) {}

    std::span<const IntercomLevelAudio> IntercomLevelAudios() const noexcept { return _intercomLevelAudios; }
    // Editor data.
    void SetIntercomLevelAudios(std::vector<IntercomLevelAudio> levelAudios) { _intercomLevelAudios = std::move(levelAudios); }

    friend void from_json(const nlohmann::json& json, IntercomAudioObject& intercom);

private:
    std::vector<IntercomLevelAudio> _intercomLevelAudios;
};

} // namespace WildWeave
