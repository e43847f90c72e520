/*
 * Lets a caller ask an audio asset for its clip data without knowing the concrete type.
 */
#pragma once
#include "packages/audio/AudioClipData.h"

namespace Verrin::Audio {

class IAudioAsset {
public:
    virtual ~IAudioAsset() = default;
    virtual AudioClipData GetAudioClipData() = 0;

protected:
    // Protected, so copying through the interface cannot slice an asset.
    IAudioAsset() = default;
    IAudioAsset(const IAudioAsset&) = default;
    IAudioAsset& operator=(const IAudioAsset&) = default;
};

} // namespace Verrin::Audio
