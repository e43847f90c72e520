#pragma once
// The fixture of the scene reader's tests: a clean engine with the test schema, two data assets and a
// look-up for them, and helpers to read and build files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "engine/scene/data/testing/SchemaTypes.h"
#include "engine/testing/EngineFixture.h"

namespace SceneDataTest {

class SceneDataFixture : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneDataTesting::RegisterSchema();
        brassKey = Engine::Handle<SceneDataTesting::Sample>(new SceneDataTesting::Sample("Brass Key"));
        copperCoin = Engine::Handle<SceneDataTesting::Other>(new SceneDataTesting::Other("Copper Coin"));
        options.findAsset = [this](std::string_view id) -> Engine::Object* {
            if (id == "Brass Key") return brassKey.Get();
            if (id == "Copper Coin") return copperCoin.Get();
            return nullptr;
        };
    }
    void TearDown() override {
        if (auto* a = brassKey.Get()) Engine::Object::DestroyImmediate(a);
        if (auto* a = copperCoin.Get()) Engine::Object::DestroyImmediate(a);
        EngineFixture::TearDown();
    }

    // Loads template files, failing the test when any is refused.
    void LoadTemplates(const std::vector<std::string>& texts) {
        std::vector<Engine::TemplateSource> sources;
        for (std::size_t i = 0; i < texts.size(); ++i) sources.push_back({"template" + std::to_string(i) + ".json", texts[i]});
        const Engine::TemplateLoadResult result = Engine::TemplateLibrary::LoadTexts(sources, options);
        for (const auto& e : result.errors) ADD_FAILURE() << e.ToString();
    }

    // Reads and builds a scene file into a new scene named "Built"; null (with failures) when refused.
    Engine::Scene* Build(std::string_view text) {
        auto plan = Engine::SceneReader::ReadScene(text, "test.json", options);
        for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
        if (!plan->ok()) return nullptr;
        Engine::Scene& scene = Engine::SceneManager::CreateScene("Built");
        std::vector<Engine::SceneFileError> errors;
        const bool built = plan->Build(scene, errors);
        for (const auto& e : errors) ADD_FAILURE() << e.ToString();
        return built ? &scene : nullptr;
    }

    // The object at a path of names from a root of the scene ("Root/Child"); null when none.
    static Engine::SceneObject* At(Engine::Scene& scene, std::string_view path) {
        const std::size_t cut = path.find('/');
        const std::string_view rootName = path.substr(0, cut);
        std::vector<Engine::SceneObject*> roots;
        scene.GetRootSceneObjects(roots);
        for (Engine::SceneObject* root : roots) {
            if (root->name() != rootName) continue;
            if (cut == std::string_view::npos) return root;
            Engine::Transform* t = root->transform().Find(path.substr(cut + 1));
            return t == nullptr ? nullptr : &t->sceneObject();
        }
        return nullptr;
    }

    template <class T>
    static T* ComponentAt(Engine::Scene& scene, std::string_view path) {
        Engine::SceneObject* object = At(scene, path);
        return object == nullptr ? nullptr : object->GetComponent<T>();
    }

    Engine::SceneReadOptions options;
    Engine::Handle<SceneDataTesting::Sample> brassKey;
    Engine::Handle<SceneDataTesting::Other> copperCoin;
};

} // namespace SceneDataTest
