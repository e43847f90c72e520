/*
 * Loads a mural's grid and tables and turns a level into its piece. from_json parses all the
 * values first, then hands them to SetData, which checks them together before storing any.
 * InstantiatePiece relies on those checks: it looks the level up in the level-to-piece table and
 * uses the result to index the picture offsets. Making the object itself is left to the caller's
 * handler.
 */
#include "game/mural/types/MuralSO.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/mural/types/MuralPiece.h"
#include "packages/common/assets/AssetRegistry.h"

namespace Verrin::WildWeave {

namespace {

void Check(bool ok, const std::string& mural, const std::string& what) {
    if (!ok) throw Engine::ArgumentException("The mural '" + mural + "' " + what + ".");
}

Common::Prefab ReadPrefab(const nlohmann::json& json, const std::string& mural) {
    // Null and empty text both mean that the mural has no template, which is accepted. A key that
    // finds no template is an error, and a value that is neither null nor text makes get_ref throw
    // the JSON library's own type error.
    if (json.is_null() || (json.is_string() && json.get_ref<const std::string&>().empty())) return Common::Prefab::Null;
    const std::string& key = json.get_ref<const std::string&>();
    if (auto* objectTemplate = Common::AssetRegistry::Find<Engine::ObjectTemplate>(key))
        return Common::Prefab(objectTemplate);
    throw Engine::ArgumentException("The mural '" + mural + "' names no loaded piece template ('" + key + "').");
}

} // namespace

int32_t MuralSO::MaxLevel() const noexcept {
    const int32_t count = LevelCount();
    // The cap can only lower the count. With 6 pieces a cap of 4 gives 4, a cap of 9 gives 6 and a
    // cap of 0 gives 0.
    return _maxLevel.ShouldOverride() ? std::min(_maxLevel.Value(), count) : count;
}

int32_t MuralSO::LevelToPieceIndex(int32_t level) const {
    if (level < 1 || level > LevelCount()) throw Engine::ArgumentOutOfRangeException("level");
    // Levels count from 1 and pieces from 0. With a table starting 1, 0, 2, level 1 reads entry 0
    // and gets piece 1.
    return _levelToPiece[static_cast<std::size_t>(level - 1)];
}

MuralPiece* MuralSO::InstantiatePiece(int32_t level, const InstantiateHandler& handler) const {
    // Checked before the handler runs, so no object is made for a bad level, and the lookup
    // further down cannot throw for its range.
    if (level < 1 || level > LevelCount()) return nullptr;
    Engine::SceneObject* object = handler ? handler(_piecePrefab) : nullptr;
    if (object == nullptr) {
        Engine::Log::Error("The mural '" + name() + "' made no piece for level " + std::to_string(level) + ".", this);
        return nullptr;
    }
    auto* piece = object->GetComponent<MuralPiece>();
    if (piece == nullptr) {
        Engine::Log::Error("The piece template of the mural '" + name() + "' has no MuralPiece.", this);
        return nullptr;
    }
    piece->SetUVOffset(_uvOffsets[static_cast<std::size_t>(LevelToPieceIndex(level))]);
    return piece;
}

void MuralSO::SetData(int32_t id, Engine::Vector2Int dimensions, Common::OverrideProperty<int32_t> maxLevel,
                      std::vector<Engine::Vector2> uvOffsets, std::vector<PieceToLevel> pieceToLevel,
                      std::vector<int32_t> levelToPiece) {
    Check(dimensions.x > 0 && dimensions.y > 0, name(), "has no pieces: both dimensions must be above 0");
    // Both sides are widened before multiplying, so a large grid does not overflow int. The check
    // above has to come first, since a negative dimension would turn into a huge unsigned number.
    const auto count = static_cast<std::size_t>(dimensions.x) * static_cast<std::size_t>(dimensions.y);
    Check(uvOffsets.size() == count, name(), "needs one picture offset per piece");
    Check(pieceToLevel.size() == count, name(), "needs one level per piece");
    Check(levelToPiece.size() == count, name(), "needs one piece per level");
    // This is what allows InstantiatePiece to index _uvOffsets without a check of its own.
    for (int32_t piece : levelToPiece)
        Check(piece >= 0 && static_cast<std::size_t>(piece) < count, name(),
              "maps a level to piece " + std::to_string(piece) + ", which it does not have");
    Check(!maxLevel.ShouldOverride() || maxLevel.Value() >= 0, name(), "caps its levels below 0");
    // Nothing is assigned until every check has passed, so refused data leaves the mural as it
    // was.
    _id = id;
    _dimensions = dimensions;
    _maxLevel = maxLevel;
    _uvOffsets = std::move(uvOffsets);
    _pieceToLevel = std::move(pieceToLevel);
    _levelToPiece = std::move(levelToPiece);
}

void from_json(const nlohmann::json& json, MuralSO& mural) {
    const nlohmann::json& dimensions = json.at("_dimensions");
    Common::OverrideProperty<int32_t> maxLevel;
    // The cap may be left out, which keeps the default property; when it is present, both of its
    // members are required.
    if (const auto it = json.find("_maxLevel"); it != json.end())
        maxLevel = Common::OverrideProperty<int32_t>(it->at("_value").get<int32_t>(), it->at("_shouldOverride").get<bool>());
    std::vector<Engine::Vector2> uvOffsets;
    for (const nlohmann::json& offset : json.at("_uvOffsets"))
        uvOffsets.emplace_back(offset.at("x").get<float>(), offset.at("y").get<float>());
    std::vector<MuralSO::PieceToLevel> pieceToLevel;
    for (const nlohmann::json& entry : json.at("_pieceToLevel")) pieceToLevel.push_back({entry.at("Level").get<int32_t>()});
    Common::Prefab piecePrefab;
    // Read before SetData, so an unknown template key also leaves the mural unchanged. When the
    // key is absent, the default Prefab replaces whatever template the mural had.
    if (const auto it = json.find("_piecePrefab"); it != json.end()) piecePrefab = ReadPrefab(*it, mural.name());
    mural.SetData(json.at("_id").get<int32_t>(), {dimensions.at("x").get<int>(), dimensions.at("y").get<int>()}, maxLevel,
                  std::move(uvOffsets), std::move(pieceToLevel), json.at("_levelToPiece").get<std::vector<int32_t>>());
    mural.SetPiecePrefab(piecePrefab);
}

} // namespace Verrin::WildWeave
