#pragma once
// A tile set (data asset): tile templates with weights, from which the generator draws a tile. An entry
// whose template is gone, or whose weight is not above 0, is never drawn. Made with new, owned by nobody:
// Object::Destroy ends it. Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/ObjectTemplate.h"

namespace Engine {

struct WeightedTile {
    Handle<ObjectTemplate> tile;
    float weight = 1.0f;
};

class TileSet final : public Object {
public:
    static constexpr const char* AssetTypeName = "DungeonTileSet";

    explicit TileSet(std::string name = "Tile Set") : Object(std::move(name)) {}

    std::vector<WeightedTile>& tiles() noexcept { return _tiles; }
    const std::vector<WeightedTile>& tiles() const noexcept { return _tiles; }
    void AddTile(ObjectTemplate* tile, float weight = 1.0f) { _tiles.push_back({Handle<ObjectTemplate>(tile), weight}); }

private:
    std::vector<WeightedTile> _tiles;
};

} // namespace Engine
