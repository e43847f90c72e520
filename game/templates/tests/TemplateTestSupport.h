#pragma once
// What the template files of assets/templates need from a test: the field tables (the entity
// behaviour's stood in for, until the rig's composition registers its own), the data assets they name
// (the shipped gesture graphs, the magic's and the shield's settings, the props' materials and
// sounds) and the files loaded through the template library.
#include "packages/input/haptics/HapticActionSO.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/CustomRenderTexture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/held/testing/ShippedGraphs.h"
#include "game/magic/shield/WildWeaveShieldSettings.h"
#include "game/templates/TemplateFieldTables.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/texture-decals/TextureDecalSO.h"

namespace TemplateTest {

// The shipped files of the magic and the props (assets/templates/magic and props; the rig's templates
// beside them are the rig composition's), in path order.
inline std::vector<std::filesystem::path> TemplateFiles() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"magic", "props"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(WW_TEMPLATES_DIR) / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

namespace Detail {
inline void CollectStrings(const nlohmann::json& json, std::vector<std::string>& out) {
    if (json.is_string()) out.push_back(json.get<std::string>());
    if (json.is_array() || json.is_object())
        for (const auto& item : json) CollectStrings(item, out);
}
inline void Visit(std::size_t at, const std::vector<std::vector<std::size_t>>& needs, std::vector<int>& state,
                  std::vector<std::filesystem::path>& out, const std::vector<std::filesystem::path>& files) {
    if (state[at] != 0) return;
    state[at] = 1;
    for (std::size_t need : needs[at]) Visit(need, needs, state, out, files);
    state[at] = 2;
    out.push_back(files[at]);
}
} // namespace Detail

// The files in an order that builds every template before a file whose fields name it: the library
// orders a batch by what its files instantiate, and a template field resolves only to a template
// built already.
inline std::vector<std::filesystem::path> OrderedTemplateFiles() {
    const std::vector<std::filesystem::path> files = TemplateFiles();
    std::vector<std::string> ids(files.size());
    std::vector<std::vector<std::string>> strings(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::ifstream in(files[i]);
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_object() && doc.contains("template") && doc["template"].is_string()) ids[i] = doc["template"].get<std::string>();
        if (doc.is_object() && doc.contains("root")) Detail::CollectStrings(doc["root"], strings[i]);
    }
    std::vector<std::vector<std::size_t>> needs(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = 0; j < files.size(); ++j)
            if (i != j && !ids[j].empty() && std::find(strings[i].begin(), strings[i].end(), ids[j]) != strings[i].end())
                needs[i].push_back(j);
    std::vector<int> state(files.size(), 0);
    std::vector<std::filesystem::path> ordered;
    for (std::size_t i = 0; i < files.size(); ++i) Detail::Visit(i, needs, state, ordered, files);
    return ordered;
}

inline void RegisterTables() {
    WildWeave::RegisterTemplateFieldTables();
    // No fields: the templates give their entities no components of their own yet.
    if (Engine::FieldTables::Find<Verrin::Entities::EntityBehavior>() == nullptr &&
        !Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<Verrin::Entities::EntityBehavior>()))
        Engine::FieldTableBuilder<Verrin::Entities::EntityBehavior>("Verrin.Entities.EntityBehavior", "Verrin.Entities").Register();
}

// The data assets the templates name, registered by name; released with Release.
class TemplateAssets {
public:
    static constexpr const char* MaterialNames[] = {"Prop White", "Prop Red", "Prop Blue", "Prop Green", "Prop Yellow", "Prop Wood", "Prop Metal", "Hoop Rim"};

    TemplateAssets() = default;
    TemplateAssets(const TemplateAssets&) = delete;
    TemplateAssets& operator=(const TemplateAssets&) = delete;
    ~TemplateAssets() { Release(); }

    // `settings` becomes "Default Wild Weave Settings".
    void Register(WildWeave::WildWeaveSettings* settings) {
        graphs.Load({"gather-magic.json", "lightning.json", "magic-shield.json", "magic-sword.json", "neutron-orb.json",
                     "neutron-orb-explosion.json", "spectral-orb.json", "tornado.json"});
        Keep("Default Wild Weave Settings", *settings);
        Keep("Shield Settings", *new WildWeave::WildWeaveShieldSettings("Shield Settings"));
        for (const char* name : MaterialNames) {
            auto* material = new Engine::Material();
            material->SetName(name);
            Keep(name, *material);
        }
        auto* slice = new Engine::Material("Verrin/Decals/SwordSlice");
        slice->SetName("Sword Slice Decal");
        Keep("Sword Slice Decal", *slice);
        Keep("Magic Glow Decal", *new Verrin::TextureDecals::TextureDecalSO("Magic Glow Decal"));
        // The painted crate's mesh, smear map and impact marks.
        auto* crateMesh = new Engine::Mesh();
        crateMesh->SetName("Painted Crate Mesh");
        Keep("Painted Crate Mesh", *crateMesh);
        auto* smear = new Engine::Texture2D(4, 4);
        smear->SetName("Wet Smear Map");
        Keep("Wet Smear Map", *smear);
        // The meshes and materials of the orb burst's glow and the healing water's surface.
        for (const char* name : {"Orb Burst Glow Mesh", "Healing Water Surface Mesh"}) {
            auto* mesh = new Engine::Mesh();
            mesh->SetName(name);
            Keep(name, *mesh);
        }
        // The haptics of the courtyard's push button and volume knob.
        for (const char* name : {"Button Press Haptics", "Button Release Haptics", "Knob Switch Haptics", "Knob Step Haptics"})
            Keep(name, *new Verrin::Input::HapticActionSO(name));
        // The hoop's score sound.
        Keep("Hoop Score", *Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create("Hoop Score", 900, 1, 1000)));
        // The sticker's unlock sound, and the darts' and targets' sounds.
        for (const char* name : {"Sticker Unlock", "Dart Throw", "Dart Board Bullseye", "Target Explode"})
            Keep(name, *Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(name, 100, 1, 1000)));
        for (const char* name : {"Trash Frog Swallow", "Trash Frog Spit", "Trash Frog Munch", "Trash Frog Burp",
                                 "Trash Frog Lid Open", "Trash Frog Lid Close"})
            Keep(name, *Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(name, 100, 1, 1000)));
        // The golf club's, ball's and hole's sounds and the club's hit haptic.
        for (const char* name : {"Golf Ball Rolling", "Golf Club High Impact", "Golf Club Medium Impact", "Golf Club Ground Hit",
                                 "Golf Hole Reward"})
            Keep(name, *Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(name, 100, 1, 1000)));
        Keep("Golf Club Hit Haptics", *new Verrin::Input::HapticActionSO("Golf Club Hit Haptics"));
        // The cauldron brew's wave textures, force material and quad.
        for (const char* name : {"Cauldron Brew Collisions", "Cauldron Brew Waves"}) {
            auto* texture = new Engine::CustomRenderTexture(128, 128, Engine::RenderTextureFormat::ARGBHalf);
            texture->SetName(name);
            Keep(name, *texture);
        }
        // The brew's water loop and splashes.
        for (const char* name : {"Cauldron Brew Loop", "Brew Splash 1", "Brew Splash 2"})
            Keep(name, *Engine::AudioClip::Create(name, 100, 1, 1000));
        auto* force = new Engine::Material("Wild Weave/Wave Apply Force");
        force->SetName("Cauldron Brew Apply Force");
        Keep("Cauldron Brew Apply Force", *force);
        auto* quad = new Engine::Mesh();
        quad->SetName("Wave Force Quad");
        Keep("Wave Force Quad", *quad);
        for (const char* name : {"Decal Scuff", "Decal Crack", "Decal Soot", "Orb Burst Glow", "Healing Water Surface"}) {
            auto* mark = new Engine::Material("Wild Weave/Lit Decal Projector");
            mark->SetName(name);
            Keep(name, *mark);
        }
        // The courtyard's articulated props and cell door: their sounds, loops, pictures, clips and looks.
        for (const char* name : {"Articulation Button Click", "Bell Dong", "Door Slam", "Poster Flop", "Poster Rip",
                                 "Cell Door Chains", "Cell Door Clank", "Cell Door Grinding"})
            Keep(name, *Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(name, 100, 1, 1000)));
        for (const char* name : {"Door Creak", "Chain Rattle"}) Keep(name, *Engine::AudioClip::Create(name, 100, 1, 1000));
        for (const char* name : {"Poster Wanted", "Poster Lost Cat", "Poster Festival", "Poster Festival Lit"}) {
            auto* picture = new Engine::Texture2D(1, 1);
            picture->SetName(name);
            Keep(name, *picture);
        }
        for (const char* name : {"Cell Door Opening", "Cell Door Closing"}) Keep(name, *Engine::AnimationClip::Create(name, 2.5f));
        for (const char* name : {"Poster Paper", "Cell Bars"}) {
            auto* look = new Engine::Material();
            look->SetName(name);
            Keep(name, *look);
        }
        auto* banner = new Engine::Mesh();
        banner->SetName("Banner Mesh");
        Keep("Banner Mesh", *banner);
    }

    void Release() {
        for (const Engine::Handle<Engine::Object>& handle : _made)
            if (Engine::Object* asset = handle.Get()) Engine::Object::DestroyImmediate(asset);
        _made.clear();
        graphs.Release();
        Verrin::Common::AssetRegistry::Clear();
    }

    static Engine::SceneReadOptions Options() {
        Engine::SceneReadOptions options;
        options.findAsset = [](std::string_view id) { return Verrin::Common::AssetRegistry::Find(id); };
        return options;
    }

    HeldMagicTest::ShippedGraphs graphs;

private:
    void Keep(const char* name, Engine::Object& asset) {
        Verrin::Common::AssetRegistry::Register(name, asset);
        _made.emplace_back(&asset);
    }

    std::vector<Engine::Handle<Engine::Object>> _made;
};

// Loads every shipped template file; a refused file fails the test with its errors.
inline Engine::TemplateLoadResult LoadShippedTemplates() {
    Engine::TemplateLoadResult result = Engine::TemplateLibrary::LoadFiles(OrderedTemplateFiles(), TemplateAssets::Options());
    for (const Engine::SceneFileError& error : result.errors) ADD_FAILURE() << error.ToString();
    return result;
}

} // namespace TemplateTest
