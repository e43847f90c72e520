#pragma once
// A doorway of a dungeon tile: an opening where the layout generator joins two tiles. It sits on an
// object inside the tile template: the object's position is the bottom centre of the opening, its
// forward axis points out of the tile and is level (the generator turns tiles about the world's up
// axis only), its up axis is the opening's up, and its right axis runs across the opening.
//
// Two doorways join only when their socket sizes (width, height) are equal. Once a dungeon is
// generated, a doorway knows its tile, the doorway it is joined to (null when unused) and the key its
// lock takes (empty when not locked). Main thread only.
//
// Blockers and connectors are objects of the tile (editor data, "blockers" and "connectors"): once the
// generator has placed a layout, each blocker is active only while the doorway is unused (a wall in
// the opening, so nothing leaves the level) and each connector only while it is used (a door frame,
// say). Before that, and in the template, they stay as authored.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Tile;

class Doorway final : public Component {
public:
    Doorway();

    // Width and height of the opening (editor data). Default 1 x 2.
    Vector2 socketSize() const noexcept { return _socketSize; }
    void SetSocketSize(Vector2 size) noexcept { _socketSize = size; }
    // Whether two sockets join (sizes equal to within a millimetre).
    static bool SocketsMatch(Vector2 a, Vector2 b) noexcept;

    // The connection axes in world space.
    Vector3 position() const;
    Vector3 forward() const;
    Vector3 up() const;
    Vector3 right() const;

    // Placement data of a generated dungeon.
    Handle<Tile> tile() const noexcept { return _tile; }
    Handle<Doorway> connectedDoorway() const noexcept { return _connected; }
    bool used() const noexcept { return _connected.WasAssigned(); }
    const std::string& lockKey() const noexcept { return _lockKey; }
    bool isLocked() const noexcept { return !_lockKey.empty(); }

    // Objects shown only while the doorway is unused / only while it is used.
    const std::vector<Handle<SceneObject>>& blockers() const noexcept { return _blockers; }
    void SetBlockers(std::vector<Handle<SceneObject>> blockers) { _blockers = std::move(blockers); }
    const std::vector<Handle<SceneObject>>& connectors() const noexcept { return _connectors; }
    void SetConnectors(std::vector<Handle<SceneObject>> connectors) { _connectors = std::move(connectors); }

    // The authored fields only: a copy is not placed.
    static void CopyFields(const Doorway& from, Doorway& to);
    void OnAfterClone(const ComponentRemap& remap) override;

private:
    friend class DungeonGenerator;
    // Shows the blockers or the connectors, as used() says.
    void ApplyUsage();

    Vector2 _socketSize{1.0f, 2.0f};
    std::vector<Handle<SceneObject>> _blockers;
    std::vector<Handle<SceneObject>> _connectors;
    Handle<Tile> _tile;
    Handle<Doorway> _connected;
    std::string _lockKey;
};

} // namespace Engine
