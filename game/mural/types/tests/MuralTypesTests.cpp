/*
 * Tests the mural data, the pieces made from it and the saved progress. The MuralSO tests start
 * from one valid JSON grid and change single values in it, which ties each refusal to one cause.
 * The piece test goes through a real template and clone, so it also covers the copying and
 * remapping of MuralPiece. The progress tests listen for the completion event while they write
 * levels, then compare the exact saved text and read it back after a restart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/mural/types/DungeonLevelCompletedEvent.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralPiece.h"
#include "game/mural/types/MuralSO.h"
#include "game/mural/types/NewDungeonLevelCompletedEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/saving/SaveDataTypes.h"
#include "packages/saving/SaveJson.h"
#include "packages/saving/testing/SavingTestSupport.h"

namespace MuralTypesTests {

using namespace Verrin::WildWeave;
using Verrin::Entities::Events::EntityEvents;

namespace {

// A grid of 3 x 2, so each table has 6 entries. Levels 1 and 2 are swapped against pieces 0 and 1,
// so code that takes level - 1 for the piece fails the tests. The two tables are inverses: piece 0
// has level 2, and level 2 has piece 0.
nlohmann::json MuralJson() {
    return nlohmann::json::parse(R"({
        "_id": 3, "_piecePrefab": null, "_dimensions": {"x": 3, "y": 2},
        "_maxLevel": {"_shouldOverride": false, "_value": 0},
        "_uvOffsets": [{"x": 0, "y": 0.5}, {"x": 0.33, "y": 0.5}, {"x": 0.66, "y": 0.5},
                       {"x": 0, "y": 0}, {"x": 0.33, "y": 0}, {"x": 0.66, "y": 0}],
        "_pieceToLevel": [{"Level": 2}, {"Level": 1}, {"Level": 3}, {"Level": 4}, {"Level": 5}, {"Level": 6}],
        "_levelToPiece": [1, 0, 2, 3, 4, 5]})");
}

// Reads from the renderer on the piece's own object, not through the piece's handle, so it shows
// where the offset really landed.
Engine::Vector4 TextureOffset(const MuralPiece& piece) {
    Engine::MaterialPropertyBlock block;
    piece.sceneObject().GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
    return block.GetVector(Engine::Shader::PropertyToID(MuralPiece::TextureOffsetProperty));
}

// Engine objects are released with the engine, before the program's statics.
class MuralSOTest : public EngineTesting::EngineFixture {};
using DungeonLevelCompletedEventTest = MuralSOTest;

} // namespace

TEST_F(MuralSOTest, ReadsItsGridAndCapsItsLevels) {
    MuralSO mural;
    from_json(MuralJson(), mural);
    EXPECT_EQ(mural.ID(), 3);
    EXPECT_EQ(mural.LevelCount(), 6);
    EXPECT_EQ(mural.MaxLevel(), 6);
    EXPECT_EQ(mural.LevelToPieceIndex(1), 1);
    EXPECT_EQ(mural.LevelToPieceIndex(2), 0);
    // One below the first level, one above the last, and a negative number.
    for (int32_t level : {0, 7, -1}) {
        try {
            (void)mural.LevelToPieceIndex(level);
            // FAIL returns from the test instead of throwing, so the catch below cannot swallow
            // it.
            FAIL() << level;
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "level");
        }
    }
    // A cap inside the grid is used, one above it is cut to 6, zero is a valid cap and leaves no
    // levels, and a value that is not switched on is ignored.
    const struct {
        bool set;
        int32_t cap;
        int32_t max;
    } caps[] = {{true, 4, 4}, {true, 9, 6}, {true, 0, 0}, {false, 2, 6}};
    for (const auto& c : caps) {
        nlohmann::json json = MuralJson();
        json["_maxLevel"] = {{"_shouldOverride", c.set}, {"_value", c.cap}};
        // The same mural is read again each time, so each round also shows that the earlier cap is
        // replaced.
        from_json(json, mural);
        EXPECT_EQ(mural.MaxLevel(), c.max) << c.cap;
    }
}

TEST_F(MuralSOTest, RefusesGridsAndTablesThatDoNotFit) {
    // Each case breaks one value of the valid grid and names a part of the message expected for
    // it. Piece 6 is the first index outside a grid of 6, whose pieces run from 0 to 5.
    const struct {
        const char* name;
        const char* pointer;
        nlohmann::json value;
        const char* message;
    } cases[] = {
        {"no columns", "/_dimensions/x", 0, "has no pieces"},
        {"short offsets", "/_uvOffsets", nlohmann::json::array({{{"x", 0}, {"y", 0}}}), "one picture offset per piece"},
        {"short levels", "/_pieceToLevel", nlohmann::json::array(), "one level per piece"},
        {"piece out of the grid", "/_levelToPiece/5", 6, "maps a level to piece 6"},
        {"negative cap", "/_maxLevel", {{"_shouldOverride", true}, {"_value", -1}}, "caps its levels below 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json json = MuralJson();
        // The pointer addresses an existing value, which is replaced whole; "/_levelToPiece/5" is
        // the table's last entry.
        json[nlohmann::json::json_pointer(c.pointer)] = c.value;
        MuralSO mural("Broken");
        try {
            from_json(json, mural);
            FAIL() << "read";
        } catch (const Engine::ArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The JSON holds no name, so the one in the message has to come from the mural object.
            EXPECT_NE(std::string(e.what()).find("'Broken'"), std::string::npos);
        }
        // The mural is new in each case, so 1 is the count of its default 1 x 1 grid; any stored
        // part of the 3 x 2 dimensions would change it.
        EXPECT_EQ(mural.LevelCount(), 1) << "nothing of the broken data is kept";
    }
}

TEST_F(MuralSOTest, InstantiatesALevelsPieceWithItsPartOfThePicture) {
    Engine::ObjectTemplate* pieceTemplate = Engine::ObjectTemplate::Create("Piece");
    auto* renderer = pieceTemplate->root().AddComponent<Engine::MeshRenderer>();
    auto* templatePiece = pieceTemplate->root().AddComponent<MuralPiece>();
    templatePiece->SetFrontFaceRenderer(renderer);
    templatePiece->SetBaseUVOffset({0.01f, 0.02f});
    MuralSO mural;
    from_json(MuralJson(), mural);
    // Set after from_json, because reading a null template would overwrite it.
    mural.SetPiecePrefab(Verrin::Common::Prefab(pieceTemplate));
    int made = 0;
    // Stands in for the container's instantiation and counts its calls, which lets the end of the
    // test show that bad levels never reach it.
    const MuralSO::InstantiateHandler handler = [&](const Verrin::Common::Prefab& prefab) -> Engine::SceneObject* {
        ++made;
        return Engine::Instantiate(*prefab.GameObject());
    };
    MuralPiece* piece = mural.InstantiatePiece(1, handler);
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(&piece->sceneObject(), &pieceTemplate->root());
    // The offset is found on the copy's renderer only if cloning moved the front-face handle
    // there. Had it kept the template's renderer, the offset would have been written to the
    // template instead.
    const Engine::Vector4 offset = TextureOffset(*piece);
    EXPECT_FLOAT_EQ(offset.x, 1.0f);
    EXPECT_FLOAT_EQ(offset.y, 1.0f);
    // The table sends level 1 to piece 1, whose offset is (0.33, 0.5); the template's base offset
    // (0.01, 0.02) is added to it. Piece 0 would have given 0.01 here.
    EXPECT_FLOAT_EQ(offset.z, 0.33f + 0.01f) << "level 1 is piece 1";
    EXPECT_FLOAT_EQ(offset.w, 0.5f + 0.02f);
    EXPECT_EQ(mural.InstantiatePiece(0, handler), nullptr);
    EXPECT_EQ(mural.InstantiatePiece(7, handler), nullptr);
    EXPECT_EQ(made, 1) << "nothing is made for a level outside the mural";
    Engine::Object::DestroyImmediate(pieceTemplate);
}

// Two separate murals with the same default grid count as different. Hashes are compared for equal
// events only, since unequal ones are allowed to collide.
TEST_F(DungeonLevelCompletedEventTest, EqualAndHashedByMuralAndLevel) {
    MuralSO a("A"), b("B");
    const std::hash<DungeonLevelCompletedEvent> hash;
    const DungeonLevelCompletedEvent a2{Engine::Handle<MuralSO>(&a), 2};
    EXPECT_EQ(a2, (DungeonLevelCompletedEvent{Engine::Handle<MuralSO>(&a), 2}));
    EXPECT_EQ(hash(a2), hash(DungeonLevelCompletedEvent{Engine::Handle<MuralSO>(&a), 2}));
    EXPECT_NE(a2, (DungeonLevelCompletedEvent{Engine::Handle<MuralSO>(&a), 3}));
    EXPECT_NE(a2, (DungeonLevelCompletedEvent{Engine::Handle<MuralSO>(&b), 2}));
}

// Records the completion events raised while a test runs, as pairs of mural and level in the order
// they arrive.
class LevelProgressionTest : public Verrin::Saving::Tests::SavingFixture {
protected:
    void SetUp() override {
        SavingFixture::SetUp();
        Verrin::Saving::SaveDataTypes::Register<LevelProgressionSaveData>();
        raised = Engine::Delegate<void(NewDungeonLevelCompletedEvent&)>::FromLambda(
            this, [this](NewDungeonLevelCompletedEvent& e) { heard.push_back({e.MuralID, e.Level}); });
        EntityEvents::SubscribeTo<NewDungeonLevelCompletedEvent>(raised);
    }
    void TearDown() override {
        // The delegate captures this fixture, so it is taken off before the fixture goes away;
        // otherwise a later event would write to a dead object.
        EntityEvents::UnsubscribeFrom<NewDungeonLevelCompletedEvent>(raised);
        SavingFixture::TearDown();
    }

    Engine::Delegate<void(NewDungeonLevelCompletedEvent&)> raised;
    std::vector<std::pair<int32_t, int32_t>> heard;
};

TEST_F(LevelProgressionTest, OnlyAHigherLevelIsStoredAndAnnounced) {
    LevelProgressionSaveData record;
    // The lookup uses find and not the map's index operator, which would have added mural 7.
    EXPECT_EQ(record.GetLastIncompleteLevel(7), 1);
    EXPECT_TRUE(record.Murals().empty()) << "asking adds no entry";
    // From 0, level 3 rises and is announced; the second 3 and the 2 are not above it and are
    // ignored; 5 rises again, skipping 4. Level 0 for mural 8 equals the stored default, so it
    // raises nothing, yet the entry has been made by then.
    record.SetLevelComplete(7, 3);
    record.SetLevelComplete(7, 3);
    record.SetLevelComplete(7, 2);
    record.SetLevelComplete(7, 5);
    record.SetLevelComplete(8, 0);
    EXPECT_EQ(heard, (std::vector<std::pair<int32_t, int32_t>>{{7, 3}, {7, 5}}));
    EXPECT_EQ(record.GetLastIncompleteLevel(7), 6) << "levels need not follow each other";
    EXPECT_EQ(record.GetLastIncompleteLevel(8), 1);
    EXPECT_EQ(record.Murals().count(8), 1u) << "the entry is made even when nothing rises";
    record.Reset();
    EXPECT_TRUE(record.Murals().empty());
}

// The stored form is the save-file interface.
TEST_F(LevelProgressionTest, IsStoredAsTheListOfItsMuralsAndReadBackAfterARestart) {
    auto container = Install(std::make_shared<Verrin::Saving::Tests::MemorySaveFileIO>());
    auto record = container->Resolve<LevelProgressionSaveData>();
    EXPECT_EQ(record->Identifier(), "level-progression");
    EXPECT_EQ(record->Version(), 0);
    // Mural 9 is written before mural 2, so the ascending order in the expected text comes from
    // the map and not from the order of the calls.
    record->SetLevelComplete(9, 1);
    record->SetLevelComplete(2, 4);
    // Written straight into the entry; SetLevelComplete leaves this field alone.
    record->GetOrAddMural(2).LastLevelSeenInCourtyard = 3;
    EXPECT_EQ(Verrin::Saving::SaveJson::ToJson(*record),
              R"({"_version":0,"Murals":{"_keyValues":[{"Key":2,"Value":{"LevelsCompleted":4,"LastLevelSeenInCourtyard":3}},)"
              R"({"Key":9,"Value":{"LevelsCompleted":1,"LastLevelSeenInCourtyard":0}}]}})");
    ASSERT_TRUE(Verrin::Saving::SaveDataInstaller::SaveAll());
    // Taken before the restart, so that the read afterwards goes to the same storage SaveAll wrote
    // to.
    const auto io = Verrin::Saving::SaveDataInstaller::SaveFileIO();

    Restart();
    bool read = false;
    auto back = std::dynamic_pointer_cast<LevelProgressionSaveData>(
        Verrin::Saving::SaveDataInstaller::TryRead(*io, std::type_index(typeid(LevelProgressionSaveData)), read));
    // Stops the test when nothing was read, before the result is used.
    ASSERT_TRUE(read);
    EXPECT_EQ(back->GetLastIncompleteLevel(2), 5);
    EXPECT_EQ(back->Murals().at(2).LastLevelSeenInCourtyard, 3);
    EXPECT_EQ(back->GetLastIncompleteLevel(9), 2);

    // A mural stored twice keeps its last entry.
    Verrin::Saving::SaveJson::FromJsonOverwrite(
        R"({"_version":0,"Murals":{"_keyValues":[{"Key":2,"Value":{"LevelsCompleted":1}},{"Key":2,"Value":{"LevelsCompleted":6}}]}})",
        *back);
    // The later entry with 6 levels wins over the one with 1, so the next level is 7.
    EXPECT_EQ(back->GetLastIncompleteLevel(2), 7);
    // Reading clears the map first, so mural 9 from the earlier read is gone as well.
    EXPECT_EQ(back->Murals().size(), 1u);
}

} // namespace MuralTypesTests
