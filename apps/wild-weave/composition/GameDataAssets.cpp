/*
 * Loads the game's data assets and object templates from disk and takes them down again.
 * MakeLoader ties type names to factories and JSON readers; the constructor then runs in four
 * stages, probe grids, early data files, templates and remaining data files, so that what is named
 * by key is there before the files that name it. The stages meet in the shared AssetRegistry,
 * where names are looked up. The object remembers the assets and template ids it loaded, and
 * Dispose uses those two lists to unregister and destroy them.
 */
#include "GameDataAssets.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <string>
#include <system_error>
#include <vector>

#include "MainScene.h"
#include "engine/base/Exceptions.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "engine/render/Texture2D.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationClipReader.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/dungeon/DungeonAssetReaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "game/agents/golem/attack/GolemAttackScriptableObject.h"
#include "game/agents/larvops/LarvopsActionAssets.h"
#include "game/agents/larvops/LarvopsReactionAssets.h"
#include "game/agents/vessel/ObserverVesselAttackScriptableObject.h"
#include "game/agents/reactions/AgentGeneralReactionScriptableObject.h"
#include "game/dungeon/DungeonConfigurationReaders.h"
#include "game/dungeon/IntercomAudioObject.h"
#include "game/dungeon/traps/TrapTypeObject.h"
#include "game/dungeon/spawning/DungeonSpawningRegistration.h"
#include "game/dungeon/dressing/DressingRegistration.h"
#include "engine/uitk/UITemplateAsset.h"
#include "engine/input/InputActionDataAsset.h"
#include "game/desktop/DesktopInputActionBindingInfo.h"
#include "game/magic/MagicAssets.h"
#include "game/magic/shield/WildWeaveShieldSettings.h"
#include "game/mural/types/MuralSO.h"
#include "game/timed-events/PrefabTimedEventSO.h"
#include "game/voice/conversation/VoicePhraseCollection.h"
#include "packages/ai/assets/ActionAssets.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/input/haptics/HapticActionAssets.h"
#include "packages/interaction/InteractionAssets.h"
#include "packages/voice/LabelsAsset.h"
#include "engine/files/BinaryAsset.h"
#include "game/voice/suggestions/VoiceSuggestionTemplatesAsset.h"
#include "game/scavenger/lock-wards/LockWardAssets.h"
#include "packages/texture-decals/TextureDecalSO.h"
#include "game/quality/PlatformQualityPresetSO.h"
#include "packages/disintegration/FieldTables.h"
#include "packages/wave-propagation/FieldTables.h"
#include "game/eye-overlays/WearableOcclusion.h"

namespace WildWeave {

namespace {

// {"shader": name, "color": {"r", "g", "b", "a"}}, both optional: the "Standard" shader, its colour unset.
void ReadMaterial(const nlohmann::json& json, Engine::Object& asset) {
    // The cast is unchecked. It holds because MakeLoader registers this reader together with a
    // factory that makes a Material, and the other readers here depend on their factories in the
    // same way.
    auto& material = static_cast<Engine::Material&>(asset);
    if (auto it = json.find("shader"); it != json.end()) material.SetShaderName(it->get<std::string>());
    // Once a colour is given, r, g and b are required, as at() throws when one is missing; alpha
    // alone has a default, 1.
    if (auto it = json.find("color"); it != json.end())
        material.SetColor(Engine::Color(it->at("r").get<float>(), it->at("g").get<float>(), it->at("b").get<float>(),
                                        it->value("a", 1.0f)));
    // An optional third key with the same layout as the colour, written to the shader's
    // _EmissionColor property.
    if (auto it = json.find("emission"); it != json.end())
        material.SetColor(Engine::Shader::PropertyToID("_EmissionColor"),
                          Engine::Color(it->at("r").get<float>(), it->at("g").get<float>(), it->at("b").get<float>(), it->value("a", 1.0f)));
}

// {"seconds": length}: a silent mono line of the Dialog group (headless, a clip is its name and length).
// The clip is the asset's own and goes with it.
void ReadAudioClipAsset(const nlohmann::json& json, Engine::Object& asset) {
    auto& clipAsset = static_cast<Verrin::Audio::AudioClipAsset&>(asset);
    const float seconds = json.at("seconds").get<float>();
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // lengths.
    if (!(seconds > 0.0f)) throw std::invalid_argument("'seconds' must be more than 0");
    constexpr int32_t frequency = 44100;
    // The length is turned into whole samples and the fraction is dropped: 0.5 seconds gives 22050
    // samples in one channel. The clip takes the asset's name, so the name must be set before this
    // reader runs.
    clipAsset._audioClip = Engine::AudioClip::Create(clipAsset.name(), static_cast<int32_t>(seconds * frequency), 1, frequency);
    clipAsset._audioGroup = Verrin::Audio::AudioGroup::Dialog;
    // A clip that something measures (a level meter) needs samples: a steady tone stands in for the line.
    if (auto it = json.find("toneHz"); it != json.end()) {
        const float hz = it->get<float>();
        // The upper limit is half the sample rate, 22050 here, and is itself refused: a sampled
        // signal cannot carry a tone at or above that frequency without turning it into another
        // one.
        if (!(hz > 0.0f) || hz >= frequency / 2.0f) throw std::invalid_argument("'toneHz' must be between 0 and half the clip's rate");
        Engine::AudioClip& clip = *clipAsset._audioClip.Get();
        std::vector<float> samples(static_cast<std::size_t>(clip.samples()));
        // A sine of amplitude 0.5, so the samples stay between -0.5 and 0.5. With toneHz 441, one
        // cycle spans 44100 / 441 = 100 samples, and sample 25 is at the positive peak.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(frequency));
        clip.SetData(samples, 0);
    }
}

// A clip with its events and animated floats (engine/animation/AnimationClipReader.h).
void ReadAnimationClip(const nlohmann::json& json, Engine::Object& asset) {
    Engine::ReadAnimationClip(json, static_cast<Engine::AnimationClip&>(asset));
}

// {"width", "height" (1 .. 4096, default 1), "color": {"r", "g", "b", "a" (default 1)}}.
void ReadSolidTexture(const nlohmann::json& json, Engine::Object& asset) {
    auto& texture = static_cast<Engine::Texture2D&>(asset);
    const int width = json.value("width", 1);
    const int height = json.value("height", 1);
    // Checked before the texture is touched, so a refused file leaves it at the size the factory
    // gave it. The upper limit also bounds the pixel loop below.
    if (width < 1 || height < 1 || width > 4096 || height > 4096)
        throw Engine::ArgumentException("A texture's width and height must be 1 to 4096.");
    Engine::Color color(1.0f, 1.0f, 1.0f, 1.0f);
    if (auto it = json.find("color"); it != json.end())
        color = Engine::Color(it->at("r").get<float>(), it->at("g").get<float>(), it->at("b").get<float>(), it->value("a", 1.0f));
    // The size has to be set before the pixels are written, because the factory makes the texture
    // 1 by 1.
    texture.Reinitialize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture.SetPixel(x, y, color);
    texture.Apply();
}

// {"bools", "floats", "ints", "triggers": lists of parameter names}, each optional; defaults 0 / false.
void ReadAnimatorController(const nlohmann::json& json, Engine::Object& asset) {
    auto& controller = static_cast<Engine::AnimatorController&>(asset);
    // A missing key yields an empty list, so its loop below does nothing; a value that is not a
    // list of strings throws. The list is returned by value, which lets the loops move the names
    // out of it.
    const auto names = [&json](const char* key) {
        std::vector<std::string> found;
        if (auto it = json.find(key); it != json.end()) found = it->get<std::vector<std::string>>();
        return found;
    };
    // Parameters are added by kind, bools, floats, ints and then triggers, whatever order the keys
    // have in the file.
    for (std::string& name : names("bools")) controller.AddBool(std::move(name));
    for (std::string& name : names("floats")) controller.AddFloat(std::move(name));
    for (std::string& name : names("ints")) controller.AddInt(std::move(name));
    for (std::string& name : names("triggers")) controller.AddTrigger(std::move(name));
}

// {"primitive": "Sphere" | "Capsule" | "Cube" | "Plane" | "Quad", "bounds": {"center": [x, y, z], "size":
// [x, y, z]}, "blendShapes": [names in index order]}, each optional: without a primitive a mesh without
// geometry (nothing is drawn); with one, that shape's vertices and triangles (for shaders that read the
// vertices); its box and its shapes' names.
void ReadMesh(const nlohmann::json& json, Engine::Object& asset) {
    auto& mesh = static_cast<Engine::Mesh&>(asset);
    if (auto it = json.find("primitive"); it != json.end()) {
        static const std::pair<const char*, Engine::PrimitiveType> shapes[] = {
            {"Sphere", Engine::PrimitiveType::Sphere}, {"Capsule", Engine::PrimitiveType::Capsule},
            {"Cube", Engine::PrimitiveType::Cube},     {"Plane", Engine::PrimitiveType::Plane},
            {"Quad", Engine::PrimitiveType::Quad}};
        const std::string wanted = it->get<std::string>();
        // The match is exact, including case: "Cube" is found, "cube" ends in the exception below.
        // A new shape needs a row in the table above.
        const auto* shape = std::find_if(std::begin(shapes), std::end(shapes), [&](const auto& s) { return wanted == s.first; });
        if (shape == std::end(shapes)) throw std::invalid_argument("unknown primitive '" + wanted + "'");
        // The asset's mesh object exists already, so the shape is built as a second mesh and its
        // data copied over.
        Engine::Mesh* made = Engine::Mesh::CreatePrimitive(shape->second);
        mesh.SetVertices(made->vertices());
        mesh.SetNormals(made->normals());
        mesh.SetUV(made->uv());
        mesh.SetTriangles(made->triangles());
        // These are the shape's own bounds; a "bounds" key in the file replaces them further down,
        // so the two steps must keep this order.
        mesh.SetBounds(made->bounds());
        // The helper mesh is not kept in any list, so it is destroyed here once its data has been
        // copied.
        Engine::Object::DestroyImmediate(made);
    }
    const auto vector = [](const nlohmann::json& value) {
        // A list with two or four numbers is refused instead of being padded or cut, and an entry
        // that is not a number throws in get.
        const auto v = value.get<std::vector<float>>();
        if (v.size() != 3) throw std::invalid_argument("a vector needs three numbers");
        return Engine::Vector3(v[0], v[1], v[2]);
    };
    if (auto it = json.find("bounds"); it != json.end()) {
        // Both "size" and "center" are required once "bounds" is present. A zero component is
        // accepted, so a flat box such as [10, 0, 10] is valid.
        const Engine::Vector3 size = vector(it->at("size"));
        if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) throw std::invalid_argument("'size' must not be negative");
        mesh.SetBounds(Engine::Bounds(vector(it->at("center")), size));
    }
    // The names are appended in file order, so ["blink", "smile"] adds "blink" first. They can be
    // moved because get returns a fresh list and leaves the JSON as it was.
    if (auto it = json.find("blendShapes"); it != json.end())
        for (std::string& name : it->get<std::vector<std::string>>()) mesh.AddBlendShape(std::move(name));
}

} // namespace

std::filesystem::path GameDataAssets::DefaultFolder() { return std::filesystem::path(WW_DATA_ASSETS_DIR); }

// Names the "spawned" sub-folder, so a caller that hands this path to the constructor does not
// load template files lying beside that folder.
std::filesystem::path GameDataAssets::DefaultTemplateFolder() { return std::filesystem::path(WW_TEMPLATE_ASSETS_DIR) / "spawned"; }

// Builds the table by which the loader finds a factory and a reader for a type name. Some modules
// add their types through a helper function, types with their own AssetTypeName are added by
// template argument, and those that need a reader from this file or a lookup function are given a
// factory and a reader explicitly. A new asset type has to be added here, or in a helper called
// here, before the constructor can load files of that type.
Verrin::Common::DataAssetLoader GameDataAssets::MakeLoader() {
    Verrin::Common::DataAssetLoader loader;
    Verrin::Interaction::AddInteractionAssetTypes(loader);
    Verrin::Input::AddHapticActionAssetTypes(loader);
    Verrin::Gestures::AddGestureAssetTypes(loader);
    AddMagicAssetTypes(loader);
    loader.AddType<WildWeaveShieldSettings>(WildWeaveShieldSettings::AssetTypeName);
    loader.AddType<Verrin::WildWeave::MuralSO>(Verrin::WildWeave::MuralSO::AssetTypeName);
    loader.AddType<IntercomAudioObject>(IntercomAudioObject::AssetTypeName); loader.AddType<Engine::UIElements::UITemplateAsset>(Engine::UIElements::UITemplateAsset::AssetTypeName);
    loader.AddType<PrefabTimedEventSO>(PrefabTimedEventSO::AssetTypeName);
    loader.AddType<Prototypes::TrapTypeObject>(Prototypes::TrapTypeObject::AssetTypeName);
    loader.AddType<Verrin::WildWeave::Rendering::WearableOcclusionMesh::WearableOcclusion>(
        Verrin::WildWeave::Rendering::WearableOcclusionMesh::WearableOcclusion::AssetTypeName);
    loader.AddType<Verrin::AI::Actions::IdleScriptableObject>(Verrin::AI::Actions::IdleScriptableObject::AssetTypeName);
    loader.AddType<Verrin::AI::Actions::MoveToTransformScriptableObject>(Verrin::AI::Actions::MoveToTransformScriptableObject::AssetTypeName);
    loader.AddType<Verrin::AI::Actions::FleeFromTransformScriptableObject>(Verrin::AI::Actions::FleeFromTransformScriptableObject::AssetTypeName);
    loader.AddType<Verrin::WildWeave::Agents::Golem::GolemAttackScriptableObject>(
        Verrin::WildWeave::Agents::Golem::GolemAttackScriptableObject::AssetTypeName);
    loader.AddType<Verrin::WildWeave::Agents::Vessel::ObserverVesselAttackScriptableObject>(
        Verrin::WildWeave::Agents::Vessel::ObserverVesselAttackScriptableObject::AssetTypeName);
    {
        namespace L = Verrin::WildWeave::Agents::Larvops;
        loader.AddType<L::LarvopsWanderScriptableObject>(L::LarvopsWanderScriptableObject::AssetTypeName);
        loader.AddType<L::LarvopsDashScriptableObject>(L::LarvopsDashScriptableObject::AssetTypeName);
        loader.AddType<L::LarvopsAttackScriptableObject>(L::LarvopsAttackScriptableObject::AssetTypeName);
        loader.AddType<L::Actions::LarvopsDamagedReactionScriptableObject>(L::Actions::LarvopsDamagedReactionScriptableObject::AssetTypeName);
        loader.AddType<L::Actions::LarvopsDeathReactionScriptableObject>(L::Actions::LarvopsDeathReactionScriptableObject::AssetTypeName);
    }
    loader.AddType<Verrin::WildWeave::Agents::Reactions::AgentGeneralReactionScriptableObject>(
        Verrin::WildWeave::Agents::Reactions::AgentGeneralReactionScriptableObject::AssetTypeName);
    loader.AddType<Engine::InputActionDataAsset>(Engine::InputActionDataAsset::AssetTypeName);
    loader.AddType<Verrin::WildWeave::DesktopInputActionBindingInfosAsset>(
        Verrin::WildWeave::DesktopInputActionBindingInfosAsset::AssetTypeName);
    loader.AddType<Verrin::Voice::LabelsAsset>(Verrin::Voice::LabelsAsset::AssetTypeName);
    loader.AddType<Verrin::WildWeave::Voice::VoiceSuggestionTemplatesAsset>(
        Verrin::WildWeave::Voice::VoiceSuggestionTemplatesAsset::AssetTypeName);
    loader.AddType<Verrin::WildWeave::Voice::VoicePhraseCollection>(Verrin::WildWeave::Voice::VoicePhraseCollection::AssetTypeName);
    loader.AddType<Verrin::TextureDecals::TextureDecalSO>(Verrin::TextureDecals::TextureDecalSO::AssetTypeName);
    {
        namespace Q = Verrin::WildWeave::Quality;
        loader.AddType<Q::PlatformQualityPresetSO>(Q::PlatformQualityPresetSO::AssetTypeName);
        loader.AddType<Q::PCPlatformQualityPresetSO>(Q::PCPlatformQualityPresetSO::AssetTypeName);
        loader.AddType<Q::PSVRPlatformQualityPresetSO>(Q::PSVRPlatformQualityPresetSO::AssetTypeName);
        loader.AddType<Q::MobilePlatformQualityPresetSO>(Q::MobilePlatformQualityPresetSO::AssetTypeName);
        loader.AddType<Q::QuestPlatformQualityPresetSO>(Q::QuestPlatformQualityPresetSO::AssetTypeName);
    }
    loader.AddType(
        "Material",
        [](const std::string& name) -> Engine::Object* {
            // The material is constructed without a name, so the factory sets it as a separate
            // step. The factory returns a raw pointer; for assets that load, the constructor keeps
            // a handle and Dispose destroys them.
            auto* material = new Engine::Material();
            material->SetName(name);
            return material;
        },
        &ReadMaterial);
    // The name goes in at construction because ReadAudioClipAsset reads it back to name the clip
    // it creates.
    loader.AddType(
        "AudioClipAsset", [](const std::string& name) -> Engine::Object* { return new Verrin::Audio::AudioClipAsset(name); },
        &ReadAudioClipAsset);
    loader.AddType(
        "AnimationClip", [](const std::string& name) -> Engine::Object* { return Engine::AnimationClip::Create(name, 0.0f); },
        &ReadAnimationClip);
    loader.AddType(
        "AnimatorController", [](const std::string& name) -> Engine::Object* { return new Engine::AnimatorController(name); },
        &ReadAnimatorController);
    loader.AddType(
        "Mesh", [](const std::string& name) -> Engine::Object* { return new Engine::Mesh(name); }, &ReadMesh);
    // A plain texture of one colour (reflection cube maps are kept as textures).
    loader.AddType(
        "Texture2D",
        [](const std::string& name) -> Engine::Object* {
            // One pixel is just a starting size; ReadSolidTexture sets the size from the file,
            // which is again 1 by 1 when the file gives none.
            auto* texture = new Engine::Texture2D(1, 1);
            texture->SetName(name);
            return texture;
        },
        &ReadSolidTexture);
    Scavenger_Update::AddLockWardAssetTypes(loader);
    Verrin::WavePropagation::AddWavePropagationAssetTypes(loader);
    Verrin::Disintegration::AddDisintegrationAssetTypes(loader);
    // The dungeon's tile sets, archetypes and flows name each other and the tile templates by key.
    const Engine::DungeonAssetFinder find = [](std::string_view key) { return Verrin::Common::AssetRegistry::Find(key); };
    // The lookup function is captured by value because the loader is returned and outlives this
    // function's locals; a reference would dangle. It searches AssetRegistry when a reader calls
    // it, not when the type is added, so it sees what has been registered by then.
    loader.AddType(
        Engine::TileSet::AssetTypeName, [](const std::string& name) -> Engine::Object* { return new Engine::TileSet(name); },
        [find](const nlohmann::json& json, Engine::Object& asset) { Engine::ReadTileSet(json, static_cast<Engine::TileSet&>(asset), find); });
    loader.AddType(
        Engine::DungeonArchetype::AssetTypeName,
        [](const std::string& name) -> Engine::Object* { return new Engine::DungeonArchetype(name); },
        [find](const nlohmann::json& json, Engine::Object& asset) {
            Engine::ReadDungeonArchetype(json, static_cast<Engine::DungeonArchetype&>(asset), find);
        });
    loader.AddType(
        Engine::DungeonFlow::AssetTypeName, [](const std::string& name) -> Engine::Object* { return new Engine::DungeonFlow(name); },
        [find](const nlohmann::json& json, Engine::Object& asset) {
            Engine::ReadDungeonFlow(json, static_cast<Engine::DungeonFlow&>(asset), find);
        });
    // The dungeon run's level configuration and injected sections.
    AddDungeonConfigurationAssetTypes(loader, find);
    // The dungeon's spawn tables, which name their templates and each other by key.
    WildWeave::Spawners::AddDungeonSpawningAssetTypes(loader);
    // The debris the tiles' spawners scatter, which names its pieces' templates.
    WildWeave::Code::Spawners::AddDungeonDressingAssetTypes(loader);
    // The despawner of the dungeon's debris, which starts its routine once read.
    loader.AddType<Verrin::WildWeave::TESSERA::DungeonObjectDespawner>(Verrin::WildWeave::TESSERA::DungeonObjectDespawner::AssetTypeName);
    return loader;
}

namespace {

// Every file under `folder` whose name ends in `extension`, by path, the same on every machine whatever
// order the file system lists in. An empty `error` when the folder was listed whole.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder, std::string_view extension,
                                              std::error_code& error) {
    // The error code overloads are used so that a failure ends the walk without an exception. A
    // missing folder gives an empty list with the error set; a failure halfway still returns the
    // files found up to then, so the caller has to look at the error to tell a short list from a
    // full one. Sub-folders closed to the process are passed over without an error. The extension
    // must match exactly, so "a.JSON" is not found for ".json".
    std::vector<std::filesystem::path> files;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, error);
    for (const std::filesystem::recursive_directory_iterator end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == extension) files.push_back(it->path());
    // The generic form uses forward slashes on each platform, so separators do not alter the
    // order. The comparison goes by character code, not by alphabet: "Z.json" comes before
    // "a.json".
    std::sort(files.begin(), files.end(), [](const std::filesystem::path& a, const std::filesystem::path& b) {
        return a.generic_string() < b.generic_string();
    });
    return files;
}

} // namespace

// Loads the binary probe grids one by one and registers them by name. The listing error is not
// reported here: a missing folder simply yields no files, and the constructor has already logged
// it.
void GameDataAssets::LoadProbeGrids(const std::filesystem::path& folder) {
    std::error_code error;
    for (const std::filesystem::path& file : FilesUnder(folder, ProbeGridExtension, error)) {
        // The try block is inside the loop, so a file that cannot be read costs its own grid and
        // the rest still load.
        try {
            Engine::BinaryAsset* grid = Engine::BinaryAsset::FromFile(file, MaxProbeGridBytes);
            // The name is looked up before registering so that an asset already loaded keeps its
            // key. Of two grids with the same name, the one whose path sorts first stays. The
            // refused grid is not yet in the list Dispose works from, so it must be destroyed
            // here.
            if (Verrin::Common::AssetRegistry::Find(grid->name()) != nullptr) {
                Engine::Log::Error("The probe grid '" + file.string() + "' is named like an asset already loaded: it is left out.");
                Engine::Object::DestroyImmediate(grid);
                continue;
            }
            Verrin::Common::AssetRegistry::Register(grid->name(), *grid);
            // From here on Dispose is responsible for unregistering and destroying the grid.
            _assets.emplace_back(grid);
        } catch (const std::exception& e) {
            Engine::Log::Error("The probe grid '" + file.string() + "' cannot be read: " + e.what());
        }
    }
}

// The order of the stages is the rule to keep: a file that names an asset by key must be read
// after that asset is registered. Missing folders are logged and do not throw, so the object can
// end up holding few assets or none.
GameDataAssets::GameDataAssets(const std::filesystem::path& folder, const std::filesystem::path& templates) {
    std::error_code error;
    // With an error code this returns false instead of throwing, both for a path that does not
    // exist and for one that is not a folder.
    const bool hasFolder = std::filesystem::is_directory(folder, error);
    if (!hasFolder) {
        Engine::Log::Error("The data-asset folder '" + folder.string() + "' does not exist: the game has none of its data assets.");
        // The templates still load: only what names the missing assets is refused.
    }
    // The probe grids name nothing and the tiles name them, so they come before the templates; so do
    // the settings the creatures' templates name, with the animation clips those settings name.
    LoadProbeGrids(folder);
    // Data files loaded before the templates go in the first list; the second holds the full
    // listing at first and what is left for the last stage afterwards.
    std::vector<std::filesystem::path> early;
    std::vector<std::filesystem::path> files;
    if (hasFolder) {
        files = FilesUnder(folder, ".json", error);
        // The files listed before the failure are still loaded.
        if (error) Engine::Log::Error("The data-asset folder '" + folder.string() + "' could not be listed.");
        // In such a folder at any depth (a data folder may hold the shipped one as a sub-folder).
        const auto isEarly = [&folder](const std::filesystem::path& file) {
            // The relative path is worked out from the text alone, without touching the disk. For
            // the folder "data" and the file "data/a/b/x.json" the parts compared are "a" and "b";
            // the file's own name is left out by parent_path, so a file cannot become early
            // through its name.
            for (const std::filesystem::path& part : file.parent_path().lexically_relative(folder))
                for (const char* name : FoldersBeforeTemplates)
                    if (part == name) return true;
            return false;
        };
        std::vector<std::filesystem::path> late;
        // Both lists keep the sorted order of the listing, so files load in the same sequence on
        // each run. The paths are moved out, which leaves empty shells in the old list until the
        // next line replaces it.
        for (std::filesystem::path& file : files) (isEarly(file) ? early : late).push_back(std::move(file));
        files = std::move(late);
    }
    // One loader serves both batches of data files, so early and late files know the same types.
    Verrin::Common::DataAssetLoader loader = MakeLoader();
    for (Engine::Object* asset : loader.LoadFiles(early)) _assets.emplace_back(asset);

    // The error variable is used again: the directory iterator clears it when it opens the folder,
    // so a failure from the data folder is not reported a second time here.
    const std::vector<std::filesystem::path> templateFiles = FilesUnder(templates, ".json", error);
    if (error) Engine::Log::Error("The template folder '" + templates.string() + "' cannot be read: " + error.message());
    for (std::string& id : Engine::TemplateLibrary::LoadFiles(templateFiles, SceneFileOptions()).loaded) {
        // The template is also entered in AssetRegistry under its id, because the data files read
        // below look up their templates there by key and not in TemplateLibrary.
        if (Engine::ObjectTemplate* objectTemplate = Engine::TemplateLibrary::Find(id))
            Verrin::Common::AssetRegistry::Register(id, *objectTemplate);
        // The id is moved away last, since the lookup and the registration above still need it.
        _templateIds.push_back(std::move(id));
    }
    // These come last because they may name templates: tile sets, for example, refer to tile
    // templates through the lookup given to their reader.
    for (Engine::Object* asset : loader.LoadFiles(files)) _assets.emplace_back(asset);
}

// Undoes the constructor's work, first the assets and then the templates. Both lists are emptied,
// so a second call finds nothing to do.
void GameDataAssets::Dispose() {
    // The list holds handles, so an asset destroyed elsewhere in the meantime comes back as null
    // and is skipped.
    for (const Engine::Handle<Engine::Object>& handle : _assets)
        if (Engine::Object* asset = handle.Get()) {
            // The key is obtained from the asset itself, so this must happen while the asset still
            // exists; it also means that the registry does not keep a key for a destroyed object.
            Verrin::Common::AssetRegistry::Unregister(Verrin::Common::AssetRegistry::KeyOf(asset));
            // The clip inside an AudioClipAsset is a separate object that is not in the list, so
            // it is destroyed here, before the asset through which it is reached.
            if (auto* clipAsset = dynamic_cast<Verrin::Audio::AudioClipAsset*>(asset))
                if (Engine::AudioClip* clip = clipAsset->AudioClip()) Engine::Object::DestroyImmediate(clip);
            Engine::Object::DestroyImmediate(asset);
        }
    _assets.clear();
    for (const std::string& id : _templateIds) {
        // A template is entered in two places, and the registry entry goes first so that no key is
        // left pointing at a template the library has removed.
        Verrin::Common::AssetRegistry::Unregister(id);
        Engine::TemplateLibrary::Remove(id);
    }
    _templateIds.clear();
}

} // namespace WildWeave
