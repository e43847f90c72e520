#pragma once
// The game's data assets: every JSON file under one folder and its sub-folders, read together (in the
// order of their paths, so that a run is repeatable) by one loader that knows every data-asset type of
// the game (MakeLoader), and released by Dispose. A folder that does not exist (or cannot be listed) is
// logged as an error and gives no assets; bad files and assets are logged by the loader and left out.
// Before them it reads the templates the data assets name (a folder of template files and its
// sub-folders: the mural's piece, the timed events' visitors, the dungeon's tiles), entered in the asset registry by template id and released with
// the assets; those templates name no data asset but the probe grids and the assets of the folders
// FoldersBeforeTemplates (the creatures' settings, sounds and materials), which are read before them
// and name no template (a setting that names one, as the Larvops's attack, looks it up at first use).
// Before the templates come the
// scene volumes' probe grids: every file ending ".probegrid" under the data folder, a raw-byte asset
// (Engine::BinaryAsset) named after the file without its extension, at most MaxProbeGridBytes (a file
// that cannot be read, or whose name is taken, is logged as an error and left out). Main thread only.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/di/IDisposable.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace WildWeave {

class GameDataAssets final : public Engine::DI::IDisposable {
public:
    // The data-asset folder of the source tree (assets/data), where the runner looks by default.
    static std::filesystem::path DefaultFolder();
    // The templates the game's data assets name (assets/templates/spawned).
    static std::filesystem::path DefaultTemplateFolder();
    // A loader with the interaction's, the haptic actions', the gestures' (graphs and hand shapes), the
    // magic's and its shield's, the murals', the intercom's, the timed events', the skull's phrase and the voice
    // suggestions' template asset types, "Material" (an Engine::Material: "shader", "color" {"r", "g", "b", "a"}, "emission" the same, its "_EmissionColor") and
    // "AudioClipAsset" (a line of the Dialog group: "seconds" > 0, a silent clip of the asset's name) and
    // "AnimationClip" ("seconds" > 0, "loop" optional), "AnimatorController" (its parameters: "bools",
    // "floats", "ints", "triggers", lists of names), "Mesh" (no geometry: "bounds" {"center", "size"} and
    // "blendShapes", names in index order), and the flat screen's input actions and glyphs
    // ("InputActionAsset", "DesktopInputActionBindingInfos"), and the dungeon's "DungeonTileSet",
    // "DungeonArchetype" and "DungeonFlow" (engine/dungeon/DungeonAssetReaders.h), and the agents' action
    // settings (packages/ai/assets, the general reaction's in game/agents/reactions).
    static Verrin::Common::DataAssetLoader MakeLoader();

    explicit GameDataAssets(const std::filesystem::path& folder,
                            const std::filesystem::path& templates = DefaultTemplateFolder());
    void Dispose() override;

    std::size_t Count() const noexcept { return _assets.size(); }
    // The ids of the templates read before the assets, in load order.
    const std::vector<std::string>& templateIds() const noexcept { return _templateIds; }
    // The loaded assets that are a T and still exist, in load order.
    template <class T>
    std::vector<T*> OfType() const {
        std::vector<T*> found;
        for (const Engine::Handle<Engine::Object>& handle : _assets)
            if (T* asset = dynamic_cast<T*>(handle.Get())) found.push_back(asset);
        return found;
    }

    static constexpr const char* ProbeGridExtension = ".probegrid";
    // Sub-folders of the data folder (at any depth) read before the templates.
    static constexpr const char* FoldersBeforeTemplates[] = {"agents", "animation", "materials", "sounds", "furnishings"};
    static constexpr std::size_t MaxProbeGridBytes = 16u << 20;

private:
    void LoadProbeGrids(const std::filesystem::path& folder);

    std::vector<Engine::Handle<Engine::Object>> _assets;
    std::vector<std::string> _templateIds;
};

} // namespace WildWeave
