/*
 * Builds a collection from raw pointers and answers a play request by picking one member and
 * passing the request on to it. A member may itself be a collection, so the call can descend
 * several levels before a clip answers.
 */
#include "packages/audio/AudioAssetCollection.h"

#include "engine/core/Log.h"
#include "packages/common/math/RandomUtil.h"

namespace Verrin::Audio {

AudioAssetCollection* AudioAssetCollection::CreateInstance(std::vector<AudioAsset*> collection) {
    auto* made = new AudioAssetCollection("AudioAssetCollection");
    made->_collection.reserve(collection.size());
    for (AudioAsset* asset : collection) made->_collection.emplace_back(asset);
    return made;
}

AudioClipData AudioAssetCollection::GetAudioClipData() {
    if (_collection.empty()) {
        Engine::Log::Warning("The audio collection '" + name() + "' is empty: nothing to play.", this);
        return AudioClipData{};
    }
    // The pick is a handle, which gives null once its asset is destroyed.
    AudioAsset* picked = Common::RandomUtil::GetBetterRandom(_collection).Get();
    if (picked == nullptr) {
        Engine::Log::Warning("The audio collection '" + name() + "' holds a destroyed asset: nothing to play.", this);
        return AudioClipData{};
    }
    return picked->GetAudioClipData();
}

} // namespace Verrin::Audio
