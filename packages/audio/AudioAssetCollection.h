#pragma once
// A random choice among audio assets (which may be collections themselves): each pick is a member not
// picked since the list last ran out, and never the one picked last.
#include <vector>

#include "engine/core/Handle.h"
#include "packages/audio/AudioAsset.h"

namespace Verrin::Audio {

class AudioAssetCollection : public AudioAsset {
public:
    AudioAssetCollection() = default;
    explicit AudioAssetCollection(std::string name) : AudioAsset(std::move(name)) {}

    // A new in-memory collection of the given assets, owned by the caller (release with Object::Destroy).
    static AudioAssetCollection* CreateInstance(std::vector<AudioAsset*> collection);

    // The picked member's data. An empty collection (or a destroyed member) gives no clip.
    AudioClipData GetAudioClipData() override;

    std::vector<Engine::Handle<AudioAsset>> _collection;
};

} // namespace Verrin::Audio
