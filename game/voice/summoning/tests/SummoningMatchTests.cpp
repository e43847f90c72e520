// Which summonable things a spoken label and specifiers choose, and with what weight.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/voice/summoning/VoiceSummoningHandler.h"
#include "packages/voice/LabelsAsset.h"

namespace SummoningMatchTests {

namespace {

using namespace Verrin::WildWeave::Voice;
using Verrin::Voice::LabelsAsset;

// Spawns nothing: only which action is chosen matters here.
class NamedAction final : public ISpawnAction {
public:
    explicit NamedAction(std::string name) : Name(std::move(name)) {}
    Verrin::Entities::Entity Spawn(SpawnContext&) override { return {}; }
    float GetCost(SpawnContext&) override { return 1.0f; }
    std::string Name;
};

struct Thing {
    std::vector<Verrin::Voice::LabelWord> labels;
    std::vector<Verrin::Voice::LabelWord> specifiers;
    float weight = 1.0f;
};

struct Chosen {
    std::string name;
    float weight;
    friend bool operator==(const Chosen& a, const Chosen& b) { return a.name == b.name && std::fabs(a.weight - b.weight) < 1e-5f; }
};
void PrintTo(const Chosen& c, std::ostream* os) { *os << c.name << ":" << c.weight; }

class SummoningMatchTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneManager::RegisterScene("Tower", [](Engine::Scene&) {});
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Tower"));
    }

    // A handler whose summonable things are, in order, "thing0", "thing1"...
    VoiceSummoningHandler& Make(const std::vector<Thing>& things) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Voice Summoning");
        object->SetActive(false);
        auto* handler = object->AddComponent<VoiceSummoningHandler>();
        for (std::size_t i = 0; i < things.size(); ++i) {
            auto asset = std::make_unique<LabelsAsset>("thing" + std::to_string(i));
            asset->_labels = things[i].labels;
            asset->_specifiers = things[i].specifiers;
            handler->_labeledSpawnables.push_back(
                {Engine::Handle<LabelsAsset>(asset.get()), things[i].weight, std::make_shared<NamedAction>(asset->name())});
            _assets.push_back(std::move(asset));
        }
        object->SetActive(true);
        return *handler;
    }
    static std::vector<Chosen> Match(const VoiceSummoningHandler& handler, std::optional<std::string> word,
                                     std::vector<std::string> specifiers = {}) {
        std::vector<Chosen> chosen;
        for (const auto& item : handler.GetWeightedMatchingSpawnActions(word, specifiers))
            chosen.push_back({static_cast<const NamedAction&>(*item._item).Name, item._weight});
        return chosen;
    }

private:
    std::vector<std::unique_ptr<LabelsAsset>> _assets;
};

TEST_F(SummoningMatchTest, LabelScorePlusSpecifiersKeepsEverythingWithinHalfOfTheBest) {
    // Two balls (1 and 0.4, the second red at 0.8), a crate.
    const VoiceSummoningHandler& handler = Make({
        {{{"ball", 1.0f}}, {}, 1.0f},
        {{{"ball", 0.4f}}, {{"red", 0.8f}}, 0.5f},
        {{{"crate", 1.0f}}, {{"red", 1.0f}}, 1.0f},
    });
    struct Case {
        const char* what;
        std::optional<std::string> word;
        std::vector<std::string> specifiers;
        std::vector<Chosen> expected;
    };
    const Case cases[] = {
        // 1 and 0.4: the second is more than 0.5 below the best.
        {"a ball", "ball", {}, {{"thing0", 1.0f}}},
        // 1 and 1.2 both stay, each weighted by its own weight.
        {"a red ball", "ball", {"red"}, {{"thing0", 1.0f}, {"thing1", 0.6f}}},
        // A specifier entry counts once however often it is said.
        {"a red red ball", "ball", {"red", "red"}, {{"thing0", 1.0f}, {"thing1", 0.6f}}},
        // Specifiers never score a thing whose label was not said.
        {"a red frog", "frog", {"red"}, {}},
        // Words are compared exactly.
        {"a Ball", "Ball", {}, {}},
        // Any thing: every label scores 1, so the specifiers decide.
        {"a red anything", std::nullopt, {"red"}, {{"thing1", 0.9f}, {"thing2", 2.0f}}},
        {"anything", std::nullopt, {}, {{"thing0", 1.0f}, {"thing1", 0.5f}, {"thing2", 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Match(handler, c.word, c.specifiers), c.expected);
    }
}

TEST_F(SummoningMatchTest, AThingOfWeightZeroIsMatchedButCannotBeChosen) {
    const VoiceSummoningHandler& handler = Make({{{{"frog", 1.0f}}, {}, 0.0f}});
    EXPECT_EQ(Match(handler, "frog"), (std::vector<Chosen>{{"thing0", 0.0f}}));
}

} // namespace

} // namespace SummoningMatchTests
