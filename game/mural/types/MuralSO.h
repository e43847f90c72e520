#pragma once
// A mural: a picture cut into a grid of pieces (columns x rows), one piece per dungeon level, with an
// optional cap on the levels played. Read from its data-asset JSON (AssetTypeName):
//
//   {"type": "MuralSO", "name": ..., "_id": 3, "_piecePrefab": <template key or null>,
//    "_dimensions": {"x": columns, "y": rows}, "_maxLevel": {"_shouldOverride": bool, "_value": int},
//    "_uvOffsets": [{"x", "y"}, ...], "_pieceToLevel": [{"Level": int}, ...], "_levelToPiece": [int, ...]}
//
// Reading refuses (ArgumentException, the loader drops the asset) a grid without pieces, tables whose
// length is not one entry per piece, a level-to-piece entry that names no piece, and a negative cap.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/assets/Prefab.h"
#include "packages/modifiable/OverrideProperty.h"

namespace Verrin::WildWeave {

class MuralPiece;

class MuralSO : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "MuralSO";

    struct PieceToLevel {
        int32_t Level = 0;
    };

    // Turns an object template into a scene object (the container's template instantiation).
    using InstantiateHandler = std::function<Engine::SceneObject*(const Common::Prefab& objectTemplate)>;

    explicit MuralSO(std::string name = "Mural") : Engine::Object(std::move(name)) {}

    int32_t ID() const noexcept { return _id; }
    Engine::Vector2Int Dimensions() const noexcept { return _dimensions; }
    // Columns x rows.
    int32_t LevelCount() const noexcept { return _dimensions.x * _dimensions.y; }
    // LevelCount, or the smaller of the cap and LevelCount when the cap is set.
    int32_t MaxLevel() const noexcept;
    const Common::Prefab& PiecePrefab() const noexcept { return _piecePrefab; }

    // The piece that stands for the level. ArgumentOutOfRangeException ("level") outside 1 .. LevelCount.
    int32_t LevelToPieceIndex(int32_t level) const;
    // The level's piece made through the handler with its picture's offset; null for a level outside
    // 1 .. LevelCount, and (logged) when the handler makes nothing or the template has no MuralPiece.
    MuralPiece* InstantiatePiece(int32_t level, const InstantiateHandler& handler) const;

    // Editor data; checked as the JSON reader checks it (ArgumentException).
    void SetData(int32_t id, Engine::Vector2Int dimensions, Common::OverrideProperty<int32_t> maxLevel,
                 std::vector<Engine::Vector2> uvOffsets, std::vector<PieceToLevel> pieceToLevel,
                 std::vector<int32_t> levelToPiece);
    void SetPiecePrefab(Common::Prefab piecePrefab) { _piecePrefab = std::move(piecePrefab); }

    friend void from_json(const nlohmann::json& json, MuralSO& mural);

private:
    int32_t _id = 0;
    Common::Prefab _piecePrefab;
    Engine::Vector2Int _dimensions{1, 1};
    Common::OverrideProperty<int32_t> _maxLevel;
    std::vector<Engine::Vector2> _uvOffsets{Engine::Vector2(0.0f, 0.0f)};
    std::vector<PieceToLevel> _pieceToLevel{PieceToLevel{1}};
    std::vector<int32_t> _levelToPiece{0};
};

} // namespace Verrin::WildWeave
