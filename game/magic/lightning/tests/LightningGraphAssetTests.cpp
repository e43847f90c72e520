// The lightning gesture the game ships (assets/data/graphs/lightning.json): both hands in front of the
// chest, the palms 25 to 70 cm apart. It is made of the game's gesture-graph node classes; in a build
// without any of them the test says so and skips, and once they are there every class it names must
// be known.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/graphs/Node.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/GestureGraphTypes.h"
#include "packages/gestures/testing/GestureTestSupport.h"

namespace {

const std::filesystem::path GraphFile = std::filesystem::path(WW_GRAPH_ASSETS_DIR) / "lightning.json";

// The node classes the file names, less the graph framework's own parameter node.
std::set<std::string> GameNodeClasses() {
    std::ifstream in(GraphFile);
    const nlohmann::json json = nlohmann::json::parse(in);
    std::set<std::string> classes;
    for (const nlohmann::json& node : json.at("graph").at("nodes")) classes.insert(node.at("type").get<std::string>());
    classes.erase("Verrin.Gestures.VariableParameterNode");
    return classes;
}

TEST(LightningGraphAssetTest, DetectsBothHandsHeldApartInFrontOfTheChest) {
    Verrin::Gestures::RegisterGestureGraphTypes();
    const std::set<std::string> classes = GameNodeClasses();
    std::vector<std::string> missing;
    for (const std::string& name : classes)
        if (Engine::Graphs::NodeTypes::Find(name) == nullptr) missing.push_back(name);
    ASSERT_TRUE(missing.empty()) << "lightning.json names an unknown node class: " << missing.front();

    Verrin::Common::AssetRegistry::Clear();
    Verrin::Common::DataAssetLoader loader;
    Verrin::Gestures::AddGestureAssetTypes(loader);
    const std::vector<Engine::Object*> loaded = loader.LoadFiles({GraphFile});
    auto* graph = Verrin::Common::AssetRegistry::Find<Verrin::Gestures::BehaviorGraph>("Lightning");
    ASSERT_NE(graph, nullptr);

    GestureTest::ScriptedUserHistory history;
    history.frame.LocalHead.Position = {0.0f, 1.6f, 0.0f};
    struct Case {
        const char* what;
        Engine::Vector3 left, right;
        bool detected;
    };
    const std::vector<Case> cases{
        {"40 cm apart in front", {-0.2f, 1.2f, 0.35f}, {0.2f, 1.2f, 0.35f}, true},
        {"10 cm apart", {-0.05f, 1.2f, 0.35f}, {0.05f, 1.2f, 0.35f}, false},
        {"a metre apart", {-0.5f, 1.2f, 0.35f}, {0.5f, 1.2f, 0.35f}, false},
        {"the left hand behind the back", {-0.2f, 1.2f, -0.3f}, {0.2f, 1.2f, 0.35f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        history.frame.LocalLeft.Position = c.left;
        history.frame.LocalRight.Position = c.right;
        history.frame.Timestamp += 0.02f;
        EXPECT_EQ(graph->Evaluate(history.frame), c.detected);
    }
    for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
    Verrin::Common::AssetRegistry::Clear();
}

} // namespace
