// Scene and template files: the same bytes read as a scene file and as a template file against a
// small schema with every codec (and a setter that throws), then built when the plan is complete.
// Promises: a refused read builds nothing; a failed build leaves nothing behind.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "engine/scene/data/testing/SchemaTypes.h"
#include "fuzz/FuzzSupport.h"

namespace {

const Engine::SceneReadOptions& Options() {
    static const Engine::SceneReadOptions options = [] {
        Engine::SceneReadOptions o;
        static Engine::Handle<SceneDataTesting::Sample> key(new SceneDataTesting::Sample("Brass Key"));
        o.findAsset = [](std::string_view id) -> Engine::Object* { return id == "Brass Key" ? key.Get() : nullptr; };
        return o;
    }();
    return options;
}

// Templates the fuzzed files may instantiate; loaded once, kept for the process.
void Prepare() {
    static const bool once = [] {
        SceneDataTesting::RegisterSchema();
        const Engine::TemplateLoadResult result = Engine::TemplateLibrary::LoadTexts(
            {{"wheel.json", R"({ "template": "wheel", "root": { "name": "Wheel", "components": [ { "type": "Test.Probe",
                "fields": { "anchor": "hub" } } ], "children": [ { "name": "Hub", "id": "hub",
                "components": [ { "type": "Test.Marker" } ] } ] } })"},
             {"cart.json", R"({ "template": "cart", "root": { "name": "Cart", "children": [
                { "name": "Front", "template": "wheel", "overrides": [ { "type": "Test.Probe", "fields": { "count": 2 } } ] } ] } })"}},
            Options());
        if (!result.ok()) std::abort();
        return true;
    }();
    (void)once;
}

void ReadAsScene(std::string_view text) {
    auto plan = Engine::SceneReader::ReadScene(text, "fuzz.json", Options());
    Engine::Scene& scene = Engine::SceneManager::CreateScene("Fuzz");
    std::vector<Engine::SceneFileError> errors;
    const bool built = plan->Build(scene, errors);
    if (!plan->ok() && built) std::abort();
    if (!built && (scene.rootCount() != 0 || errors.empty())) std::abort();
    Engine::SceneManager::UnloadScene(scene);
}

void ReadAsTemplate(std::string_view text) {
    const Engine::TemplateLoadResult result = Engine::TemplateLibrary::LoadText(text, "fuzz-template.json", Options());
    if (!result.ok() && !result.loaded.empty()) std::abort();
    for (const std::string& id : result.loaded) Engine::TemplateLibrary::Remove(id);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzz::QuietLogs();
    Prepare();
    const std::string_view text = Fuzz::Text(data, size);
    Fuzz::ExpectNoObjectsLeft([&] {
        ReadAsScene(text);
        ReadAsTemplate(text);
    });
    return 0;
}
