/*
 * Makes the well man's three silent lines and registers them, with his feature type, by asset key
 * until Dispose. RegisterCourtyardContent has to run first, because it adds the feature type that
 * the constructor looks up by name.
 */
#include "apps/wild-weave/composition/CourtyardScene.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/concepts/features/FeatureType.h"
#include "game/courtyard/golf/GolfLayers.h"
#include "packages/common/assets/AssetRegistry.h"

namespace WildWeave {

namespace {

FeatureType* WellGuyFeature() {
    for (const Engine::Handle<FeatureType>& type : Engine::Resources::LoadAll<FeatureType>(FeatureReservations::FolderName))
        if (type.Get() != nullptr && type.Get()->name() == WellGuyFeatureName) return type.Get();
    return nullptr;
}

} // namespace

CourtyardContent::CourtyardContent() {
    for (int i = 1; i <= 3; ++i) {
        // Mono 44.1 kHz lines of 2, 3 and 4 s.
        const std::string key = "Well Man " + std::to_string(i);
        Engine::AudioClip* clip = Engine::AudioClip::Create(key, (i + 1) * 44100, 1, 44100);
        Verrin::Audio::AudioClipAsset* line = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
        wellManLines.emplace_back(line);
        Verrin::Common::AssetRegistry::Register(key, *line);
        _assetKeys.push_back(key);
    }
    // If the type is not found, its key is neither registered nor noted, so Dispose does not try
    // to remove it.
    if (FeatureType* wellGuy = WellGuyFeature()) {
        Verrin::Common::AssetRegistry::Register(WellGuyFeatureName, *wellGuy);
        _assetKeys.emplace_back(WellGuyFeatureName);
    }
}

void CourtyardContent::Dispose() {
    for (const std::string& key : _assetKeys) Verrin::Common::AssetRegistry::Unregister(key);
    _assetKeys.clear();
    for (const auto& line : wellManLines)
        if (Verrin::Audio::AudioClipAsset* asset = line.Get()) {
            // The clip has no handle of its own and is reached through its asset, so it has to go
            // first. The feature type is not destroyed here; it stays in Resources.
            if (Engine::AudioClip* clip = asset->AudioClip()) Engine::Object::DestroyImmediate(clip);
            Engine::Object::DestroyImmediate(asset);
        }
    wellManLines.clear();
}

void RegisterCourtyardContent() {
    // The golf course's layers and the cups' covers that a holed ball passes through.
    GolfLayers::ApplyProjectSettings();
    // The lookup keeps a second call from adding another type of the same name.
    if (WellGuyFeature() == nullptr) Engine::Resources::Add(FeatureReservations::FolderName, new FeatureType(WellGuyFeatureName));
}

} // namespace WildWeave
