/*
 * Checks DataAssetLoader with JSON files written to a temporary folder, and the curve, range and
 * vector readers of DataAssetJson. The fixture teaches the loader one small asset type whose
 * references go through AssetRegistry, so the tests can tell whether names are known before fields
 * are read. Loaded assets are kept in a list that TearDown destroys before it clears the registry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/testing/TempFolder.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace Verrin::Common {
namespace {

using Engine::LogCapture;
using Engine::LogType;

// A small asset with a number and a reference to another asset.
class Note final : public Engine::Object {
public:
    explicit Note(std::string name) : Engine::Object(std::move(name)) {}
    float value = 0.0f;
    Engine::Handle<Note> next;
};

// Found by the JSON library through argument-dependent lookup, so it must stay in the namespace of
// Note. Missing fields keep their values, and a field of the wrong kind makes get throw, which the
// loader is expected to handle.
void from_json(const nlohmann::json& json, Note& note) {
    if (auto it = json.find("value"); it != json.end()) note.value = it->get<float>();
    if (auto it = json.find("next"); it != json.end()) note.next = AssetRegistry::Find<Note>(it->get<std::string>());
}

class DataAssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        loader.AddType<Note>("Note");
    }
    void TearDown() override {
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        // Emptied because TearDown is also called by hand between cases; a second call must not
        // destroy the same assets again.
        loaded.clear();
        AssetRegistry::Clear();
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = folder / name;
        // Opening the stream truncates an existing file, which lets the cases reuse their file
        // names. The temporary closes at the end of the statement, so the text is written out
        // before the path is returned.
        std::ofstream(path) << text;
        return path;
    }

    DataAssetLoader loader;
    std::vector<Engine::Object*> loaded;
    const EngineTesting::TempFolder folder{"ww-assets"};
};

TEST_F(DataAssetLoaderTest, ReferencesResolveAcrossFilesInAnyOrder) {
    // A refers to B, which comes from the later file, so the link resolves only if all names are
    // registered before any fields are read. One file holds a single object and the other a list.
    const auto first = Write("a.json", R"({"type": "Note", "name": "A", "value": 1, "next": "B"})");
    const auto second = Write("b.json", R"([{"type": "Note", "name": "B", "value": 2}, {"type": "Note", "name": "C"}])");
    loaded = loader.LoadFiles({first, second});
    ASSERT_EQ(loaded.size(), 3u);
    auto* a = AssetRegistry::Find<Note>("A");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->value, 1.0f);
    EXPECT_EQ(a->next.Get(), AssetRegistry::Find<Note>("B"));
    EXPECT_EQ(AssetRegistry::Find<Note>("C")->value, 0.0f) << "fields left out keep their defaults";
}

// The names are the run's: the next one loads the same files without finding them taken.
TEST_F(DataAssetLoaderTest, ANewRunLoadsTheSameNamesAgain) {
    const auto file = Write("a.json", R"([{"type": "Note", "name": "A", "value": 1}, {"type": "Note", "name": "B"}])");
    // Held as handles and kept out of loaded, because the raw pointers might no longer be valid
    // after the teardown; whatever is still alive is destroyed at the end.
    std::vector<Engine::Handle<Engine::Object>> first;
    for (Engine::Object* asset : loader.LoadFiles({file})) first.emplace_back(asset);
    ASSERT_EQ(first.size(), 2u);
    // Frees the names while the loader itself lives on, so the second run needs no new AddType.
    Engine::EngineState::Teardown();
    EXPECT_EQ(AssetRegistry::Find("A"), nullptr);

    LogCapture log;
    loaded = loader.LoadFiles({file});
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_EQ(AssetRegistry::Find<Note>("A"), loaded.front());
    for (const Engine::Handle<Engine::Object>& asset : first)
        if (Engine::Object* alive = asset.Get()) Engine::Object::DestroyImmediate(alive);
}

TEST_F(DataAssetLoaderTest, BadFilesAndAssetsAreLoggedAndTheRestStillLoads) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"malformed", R"({"type": "Note", "name": )", "not valid JSON"},
        {"no type", R"({"name": "X"})", "no \"type\""},
        {"no name", R"({"type": "Note"})", "no \"name\""},
        {"empty name", R"({"type": "Note", "name": ""})", "no \"name\""},
        {"not an object", R"([3])", "is not an object"},
        {"unknown type", R"({"type": "Tune", "name": "X"})", "unknown type 'Tune'"},
        {"field of the wrong kind", R"({"type": "Note", "name": "X", "value": "loud"})", "'X' was dropped"},
        {"name taken", R"([{"type": "Note", "name": "Dup"}, {"type": "Note", "name": "Dup"}])", "already taken"},
    };
    // The bad file is listed before the good one, so its failure must not end the run. The log has
    // to give both the path of the file and the reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const auto bad = Write("bad.json", c.text);
        const auto good = Write("good.json", R"({"type": "Note", "name": "Good", "value": 5})");
        loaded = loader.LoadFiles({bad, good});
        EXPECT_TRUE(log.Contains(LogType::Error, bad.string()));
        EXPECT_TRUE(log.Contains(LogType::Error, c.message));
        // Matters most for the field of the wrong kind: that asset has a valid type and name, and
        // must still not remain registered once it is dropped.
        EXPECT_EQ(AssetRegistry::Find("X"), nullptr);
        ASSERT_NE(AssetRegistry::Find<Note>("Good"), nullptr);
        EXPECT_FLOAT_EQ(AssetRegistry::Find<Note>("Good")->value, 5.0f);
        // Frees the names Good and Dup for the next case, which would otherwise find them taken.
        // If an ASSERT leaves the loop early, the framework's own call does the cleanup.
        TearDown();
    }

    LogCapture log;
    loaded = loader.LoadFiles({folder / "missing.json"});
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "could not be read"));
}

TEST(DataAssetJsonTest, CurvesRangesAndVectors) {
    const auto curve = DataAssetJson::ReadCurve(nlohmann::json::parse(
        R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2, "inTangent": 2, "outTangent": 2}], "postWrapMode": 2})"));
    // Stops the test when the length is wrong, because the next line reads the second key.
    ASSERT_EQ(curve.length(), 2);
    EXPECT_FLOAT_EQ(curve[1].value, 2.0f);
    EXPECT_EQ(curve.postWrapMode(), Engine::WrapMode::Loop);
    // The wrap mode is checked even when the curve has no keys.
    EXPECT_THROW(DataAssetJson::ReadCurve(nlohmann::json::parse(R"({"keys": [], "preWrapMode": 3})")),
                 Engine::ArgumentOutOfRangeException);
    const Range range = DataAssetJson::ReadRange(nlohmann::json::parse(R"({"min": 0.5, "max": 2})"));
    EXPECT_TRUE(range == Range(0.5f, 2.0f));
    // The z component is missing, and a vector has no default for it, unlike the optional fields
    // of Note.
    EXPECT_THROW(DataAssetJson::ReadVector3(nlohmann::json::parse(R"({"x": 1, "y": 2})")), nlohmann::json::exception);
}

} // namespace
} // namespace Verrin::Common
