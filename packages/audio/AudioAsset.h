#pragma once
// A sound as data: one clip (AudioClipAsset) or a random choice among assets (AudioAssetCollection),
// held alike by the code that plays it.
#include <string>

#include "engine/core/Object.h"
#include "packages/audio/IAudioAsset.h"

namespace Verrin::Audio {

class AudioAsset : public Engine::Object, public IAudioAsset {
public:
    AudioClipData GetAudioClipData() override = 0;

protected:
    AudioAsset() = default;
    explicit AudioAsset(std::string name) : Engine::Object(std::move(name)) {}
};

} // namespace Verrin::Audio
