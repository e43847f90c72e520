// Entity labels: inheritance through label assets, sorted filling, the entity's component, colour words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/voice/ColorNames.h"
#include "packages/voice/Labels.h"
#include "packages/voice/LabelsAsset.h"
#include "packages/voice/LabelsComponent.h"
#include "packages/voice/NearbyMatchingEntities.h"

namespace VoiceLabelsTests {

namespace {

using Verrin::Voice::ColorNames;
using Verrin::Voice::LabelsAsset;
using Verrin::Voice::LabelsAssetEntry;
using Verrin::Voice::LabelWord;

// Flat copy of a LabelWord with equality, so a whole word list can be compared in one EXPECT_EQ.
// Weights compare exactly, with no tolerance; where rounding matters, the tests compare entry by
// entry with EXPECT_NEAR instead.
struct Pair {
    std::string word;
    float weight;
    friend bool operator==(const Pair&, const Pair&) = default;
};
std::vector<Pair> Pairs(const std::vector<LabelWord>& words) {
    std::vector<Pair> pairs;
    for (const LabelWord& w : words) pairs.push_back({w._item, w._weight});
    return pairs;
}
// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints "ball:1"
// rather than raw bytes.
void PrintTo(const Pair& p, std::ostream* os) { *os << p.word << ":" << p.weight; }

// The entry's handle points at the caller's asset, which has to stay alive for as long as
// GetLabels may follow it; the tests keep both as locals of the same scope.
LabelsAssetEntry Parent(LabelsAsset& asset, float weight) {
    LabelsAssetEntry entry;
    entry._item = Engine::Handle<LabelsAsset>(&asset);
    entry._weight = weight;
    return entry;
}

TEST(LabelsAssetTest, InheritanceScalesDeDuplicatesAndKeepsTheFirstOccurrence) {
    LabelsAsset toys("Toys");
    toys._labels = {{"ball", 1}, {"toy", 0.8f}};
    LabelsAsset otherToys("Other Toys");
    otherToys._labels = {{"toy", 1}, {"Toy", 1}};
    LabelsAsset balls("Balls");
    balls._labels = {{"ball", 1}};
    balls._labelsAssets = {Parent(toys, 0.5f), Parent(otherToys, 0.25f)};
    // Own words come first, so "ball" keeps 1 and the 1 × 0.5 from toys is dropped. "toy" enters
    // as 0.8 × 0.5 = 0.4, and the later 1 × 0.25 is dropped. "Toy" differs in case, counts as
    // another word and stays at 0.25.
    EXPECT_EQ(Pairs(balls.GetLabels(true)), (std::vector<Pair>{{"ball", 1}, {"toy", 0.4f}, {"Toy", 0.25f}}));
    EXPECT_EQ(Pairs(balls.GetLabels(false)), (std::vector<Pair>{{"ball", 1}}));

    // Two levels multiply both parent weights.
    LabelsAsset red("Red Balls");
    red._labelsAssets = {Parent(balls, 0.5f)};
    // "toy" is 0.8 × 0.5 × 0.5 = 0.2 and "Toy" is 1 × 0.25 × 0.5 = 0.125. Parent weights that are
    // powers of two lose no precision, which is why exact comparison works here; a weight such as
    // 0.3 could need a tolerance.
    EXPECT_EQ(Pairs(red.GetLabels(true)), (std::vector<Pair>{{"ball", 0.5f}, {"toy", 0.2f}, {"Toy", 0.125f}}));

    LabelsAsset broken("Broken");
    broken._labelsAssets = {LabelsAssetEntry{}};
    EXPECT_THROW(broken.GetLabels(true), Engine::NullReferenceException);
}

// Loading logs the missing parent but keeps its entry, so the gap shows up again as an exception
// once inheritance is followed. Reading only the asset's own labels never touches the parent and
// still works. A label given as a bare string gets weight 1.
TEST(LabelsAssetTest, AParentNamedButNotLoadedIsAnErrorWhenReadAndThrowsWhenEnumerated) {
    Engine::LogCapture log;
    LabelsAsset orphan("Orphan");
    from_json(nlohmann::json::parse(R"({"_labelsAssets": [{"_item": "Missing Labels", "_weight": 0.5}], "_labels": ["ball"]})"), orphan);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Missing Labels"));
    ASSERT_EQ(orphan._labelsAssets.size(), 1u);
    EXPECT_EQ(Pairs(orphan.GetLabels(false)), (std::vector<Pair>{{"ball", 1}}));
    EXPECT_THROW(orphan.GetLabels(true), Engine::NullReferenceException);
}

// A new word goes behind those of equal weight: "second" lands after "first", although both weigh
// 0.5.
TEST(LabelsAssetTest, SortedInsertionKeepsEqualWeightsInInsertionOrder) {
    std::vector<LabelWord> list;
    for (const LabelWord& w : std::vector<LabelWord>{{"first", 0.5f}, {"top", 1}, {"second", 0.5f}})
        Verrin::Voice::LabelsInheritance::InsertSorted(list, w);
    EXPECT_EQ(Pairs(list), (std::vector<Pair>{{"top", 1}, {"first", 0.5f}, {"second", 0.5f}}));
}

TEST(ColorNamesTest, HuesGiveTheirWordsInTableOrder) {
    struct Case {
        float hue;
        std::vector<Pair> words;
    };
    // Similarity is 1 inside a colour's hue range and falls in a straight line to 0 at 15 degrees
    // outside it. Hue 340 lies 10 degrees from both red and pink, so each gets 1 - 10/15, about
    // 0.33. Red scores 1 at 350 and at 0, so its range runs across the wrap at 360.
    const Case cases[] = {
        {0, {{"red", 1}}},
        {350, {{"red", 1}}},
        {340, {{"red", 1 - 10.0f / 15}, {"pink", 1 - 10.0f / 15}}},
        {40, {{"orange", 1 - 5.0f / 15}, {"yellow", 1}}},
        {162, {{"turquoise", 1}, {"cyan", 1 - 5.0f / 15}, {"blue", 1}}},
        {300, {{"purple", 1 - 10.0f / 15}, {"magenta", 1}, {"pink", 1}}},
    };
    for (const Case& c : cases) {
        std::vector<Pair> got;
        for (const auto& entry : ColorNames::ColorHueNames())
            if (const float s = ColorNames::HueSimilarity(c.hue, entry); s > 0) got.push_back({std::string(entry.Name), s});
        // Has to be an ASSERT: the loop below indexes both lists by the same i and would run past
        // the end of the shorter one.
        ASSERT_EQ(got.size(), c.words.size()) << c.hue;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].word, c.words[i].word) << c.hue;
            EXPECT_NEAR(got[i].weight, c.words[i].weight, 1e-5f) << c.hue;
        }
    }
}

// Colours without saturation convert to hue 0, which lies in the red range, so they match red with
// the full weight of 1.
TEST(ColorNamesTest, GreyAndBlackMatchRedBecauseSaturationIsIgnored) {
    for (const Engine::Color color : {Engine::Color(0.5f, 0.5f, 0.5f, 1), Engine::Color(0, 0, 0, 1)}) {
        auto hues = ColorNames::GetMatchingHues(color);
        // Current() is read only after MoveNext() has returned true, so a failure here must end
        // the test.
        ASSERT_TRUE(hues.MoveNext());
        EXPECT_EQ(hues.Current().first, "red");
        EXPECT_FLOAT_EQ(hues.Current().second, 1);
        EXPECT_FALSE(hues.MoveNext());
    }
}

// The capacity is checked with "at least" because a vector may reserve more than it was asked for.
// A negative capacity gives an empty list and does not throw.
TEST(NearbyMatchingEntitiesTest, CreateGivesAnEmptyListWithTheCapacityAsked) {
    const auto four = Verrin::Voice::NearbyMatchingEntities::Create(4);
    EXPECT_TRUE(four.Entities.empty());
    EXPECT_GE(four.Entities.capacity(), 4u);
    EXPECT_TRUE(Verrin::Voice::NearbyMatchingEntities::Create(-1).Entities.empty());
}

class LabelsTest : public SceneEntityTest::SceneEntityFixture {};

TEST_F(LabelsTest, AwakeSetsTheSortedWordsOrAppendsToAnExistingComponent) {
    Engine::SceneObject* ball = Node("Ball", {});
    // The node is inactive while the component is added and filled, so that Awake runs only at
    // SetActive(true) and sees the finished word lists.
    ball->SetActive(false);
    const Verrin::Entities::Entity entity = EntityOf(ball);
    auto* labels = ball->AddComponent<Verrin::Voice::Labels>();
    labels->_uniqueLabels = {{"sphere", 0.5f}, {"ball", 1}};
    labels->_specifiers = {{"round", 1}};
    ball->SetActive(true);
    const auto& component = entity.Get<Verrin::Voice::LabelsComponent>();
    EXPECT_EQ(Pairs(component.Labels), (std::vector<Pair>{{"ball", 1}, {"sphere", 0.5f}}));

    Engine::SceneObject* box = Node("Box", {});
    box->SetActive(false);
    const Verrin::Entities::Entity boxEntity = EntityOf(box);
    boxEntity.Set(Verrin::Voice::LabelsComponent{{{"crate", 0.2f}}, {}});
    auto* boxLabels = box->AddComponent<Verrin::Voice::Labels>();
    boxLabels->_uniqueLabels = {{"box", 1}};
    box->SetActive(true);
    // Appending does not sort again: "crate" at 0.2 was there first and stays ahead of "box" at 1.
    EXPECT_EQ(Pairs(boxEntity.Get<Verrin::Voice::LabelsComponent>().Labels), (std::vector<Pair>{{"crate", 0.2f}, {"box", 1}}));
}

TEST_F(LabelsTest, APooledInstanceFilledByThePoolIsNotFilledAgainWhenItWakes) {
    Engine::SceneObject* ball = Node("Pooled Ball", {});
    ball->SetActive(false);
    const Verrin::Entities::Entity entity = EntityOf(ball);
    auto* labels = ball->AddComponent<Verrin::Voice::Labels>();
    labels->_uniqueLabels = {{"ball", 1}};  // labels but no specifiers
    // Activation would otherwise fill the lists a second time. The empty specifier list matters: a
    // guard that took it to mean "not filled yet" would fill again, and "ball" would appear twice.
    labels->Initialize();                   // as the pool does when it makes the instance
    ball->SetActive(true);
    EXPECT_EQ(Pairs(labels->LabelList()), (std::vector<Pair>{{"ball", 1}}));
    EXPECT_EQ(Pairs(entity.Get<Verrin::Voice::LabelsComponent>().Labels), (std::vector<Pair>{{"ball", 1}}));
}

TEST_F(LabelsTest, ColourWordsJoinTheSpecifiersByWeight) {
    Engine::SceneObject* ball = Node("Orange Ball", {});
    ball->SetActive(false);
    const Verrin::Entities::Entity entity = EntityOf(ball);
    auto* labels = ball->AddComponent<Verrin::Voice::Labels>();
    labels->_uniqueLabels = {{"ball", 1}};
    labels->_specifiers = {{"rubber", 0.5f}};
    // Hue 20 degrees: "orange" (5 outside its range) before "red" (10 outside).
    ball->AddComponent<Verrin::Voice::ColorSpecifierLabels>()->_color = Engine::Color::HSVToRGB(20.0f / 360.0f, 1, 1);
    ball->SetActive(true);
    // The colour words are checked one step after activation, when they have been merged with the
    // specifiers. The expected weights, about 0.67, 0.5 and 0.33, put the authored "rubber"
    // between the two colours, so merely appending them would fail.
    Steps(1);
    const auto pairs = Pairs(entity.Get<Verrin::Voice::LabelsComponent>().Specifiers);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].word, "orange");
    // The tolerance is wider than in the hue table test because the hue has been through a
    // conversion to RGB and back.
    EXPECT_NEAR(pairs[0].weight, 1 - 5.0f / 15, 1e-3f);
    EXPECT_EQ(pairs[1].word, "rubber");
    EXPECT_EQ(pairs[2].word, "red");
    EXPECT_NEAR(pairs[2].weight, 1 - 10.0f / 15, 1e-3f);

    // No LabelsComponent: nothing happens.
    Engine::SceneObject* plain = Node("Plain", {});
    const Verrin::Entities::Entity plainEntity = EntityOf(plain);
    plain->AddComponent<Verrin::Voice::ColorSpecifierLabels>();
    Steps(1);
    EXPECT_FALSE(plainEntity.Has<Verrin::Voice::LabelsComponent>());
}

} // namespace

} // namespace VoiceLabelsTests
