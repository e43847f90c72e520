/*
 * Plans a dungeon as plain data: tile shapes, poses, doorway links, keys and locks, with no scene
 * object made. Prepare must succeed first, since it turns the flow's templates into shapes and
 * fills the candidate tables that Attempt reads. Attempt lays out the main path as a row of slots,
 * hangs branches on its line tiles, then sets keys and locks. Main path and branches go through
 * the same backtracking search, which takes each slot's shuffled options in turn and undoes the
 * last tile when none fits. Tiles refer to each other, to shapes and to doorways by index, so the
 * order of those lists matters.
 */
#include "engine/dungeon/detail/DungeonLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "engine/core/Random.h"
#include "engine/dungeon/Doorway.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine::Detail {

namespace {

// Tiles may touch along a face; closer than this counts as overlapping.
constexpr float OverlapTolerance = 0.01f;
// Choices tried per attempt on the main path, and per branch, before giving up.
constexpr int64_t MainPathBudget = 20000;
// One unit is one call of TryPlace. The main path has one budget for the attempt, while each
// branch starts with a full one of its own.
constexpr int64_t BranchBudget = 2000;

bool Overlap(const Bounds& a, const Bounds& b) {
    const Vector3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
    for (int i = 0; i < 3; ++i)
        if (!(amin[i] < bmax[i] - OverlapTolerance && bmin[i] < amax[i] - OverlapTolerance)) return false;
    return true;
}

// The result is the axis-aligned box around the eight turned corners, so it can be larger than the
// tile itself: a 10 x 10 floor turned by 45 degrees takes about 14.1 x 14.1. The box starts at a
// real corner, as starting at the origin would stretch it to there.
Bounds Rotated(const Bounds& local, const Quaternion& rotation, Vector3 position) {
    const Vector3 lo = local.min(), hi = local.max();
    Bounds world(rotation * lo + position, Vector3::zero());
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 c((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        world.Encapsulate(rotation * c + position);
    }
    return world;
}

// The turn about the up axis that makes a level direction `from` point along `to`, in degrees; a
// quarter turn within a hundredth of a degree is taken exactly.
float YawBetween(Vector3 from, Vector3 to) {
    // Angles are measured from +z towards +x, hence atan2 of x over z. The difference can fall
    // outside one turn, so it is brought into 0 to 360 (360 excluded).
    float yaw = (std::atan2(to.x, to.z) - std::atan2(from.x, from.z)) * Mathf::Rad2Deg;
    while (yaw < 0.0f) yaw += 360.0f;
    while (yaw >= 360.0f) yaw -= 360.0f;
    // Rounding errors would otherwise tilt a square tile slightly and make its box grow into its
    // neighbours. 89.995 becomes 90, and 359.995 rounds to 360, which is taken as 0.
    const float quarter = std::round(yaw / 90.0f) * 90.0f;
    if (std::fabs(yaw - quarter) < 0.01f) yaw = quarter >= 360.0f ? 0.0f : quarter;
    return yaw;
}

// Fisher-Yates from the back: each item is swapped with one at or before it, so every order can
// come up. Lists of none or one make no draw.
template <class T>
void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(i)));
        std::swap(items[i - 1], items[j]);
    }
}

std::string NameOf(const Handle<TileSet>& set) { return set.Get() != nullptr ? "'" + set.Get()->name() + "'" : "(gone)"; }

} // namespace

// Returns the index of the template's shape, measuring the template at its first use and finding
// it again later. Shapes are only appended, so an index handed out stays valid; -1 means that
// error is set and nothing was added.
int32_t LayoutPlanner::ShapeOf(const ObjectTemplate& tileTemplate, std::string& error) {
    for (std::size_t i = 0; i < _shapes.size(); ++i)
        if (_shapes[i].tileTemplate.Get() == &tileTemplate) return static_cast<int32_t>(i);
    SceneObject& root = tileTemplate.root();
    const Tile* tile = root.GetComponent<Tile>();
    if (tile == nullptr) {
        error = "The tile template '" + tileTemplate.name() + "' has no Tile on its root.";
        return -1;
    }
    TileShape shape;
    shape.tileTemplate = Handle<ObjectTemplate>(const_cast<ObjectTemplate*>(&tileTemplate));
    shape.bounds = tile->localBounds();
    std::vector<Doorway*> doorways;
    root.GetComponentsInChildren(doorways, true);
    const Transform& frame = root.transform();
    for (const Doorway* doorway : doorways) {
        DoorwayShape d;
        // Position and direction are stored in the root's space, so TryPlace can apply a tile's
        // pose to them directly. A doorway's index in this list is the number by which used flags,
        // entrances and locks refer to it.
        d.position = frame.InverseTransformPoint(doorway->transform().position());
        d.forward = frame.InverseTransformDirection(doorway->transform().forward());
        d.socket = doorway->socketSize();
        // Tiles are turned about the up axis only, so a doorway that looks up or down could not be
        // brought face to face with another. A tilt within 0.001 is accepted and flattened below.
        if (std::fabs(d.forward.y) > 0.001f) {
            error = "The doorway '" + doorway->sceneObject().name() + "' of the tile template '" + tileTemplate.name() +
                    "' does not face level.";
            return -1;
        }
        d.forward.y = 0.0f;
        d.forward = d.forward.normalized();
        shape.doorways.push_back(d);
    }
    _shapes.push_back(std::move(shape));
    return static_cast<int32_t>(_shapes.size() - 1);
}

// Appends to out, so several sets merge into one list. A template listed twice gives two
// candidates with the same shape, and its weights add up in the draw that Options makes.
bool LayoutPlanner::AddShapes(const std::vector<Handle<TileSet>>& sets, CandidateList& out, std::string& error) {
    for (const Handle<TileSet>& setHandle : sets) {
        const TileSet* set = setHandle.Get();
        if (set == nullptr) continue;
        for (const WeightedTile& entry : set->tiles()) {
            const ObjectTemplate* tileTemplate = entry.tile.Get();
            // Written as a negated comparison so that a NaN weight is passed over too; it would
            // spoil the sum of weights in Options.
            if (tileTemplate == nullptr || !(entry.weight > 0.0f)) continue;
            const int32_t shape = ShapeOf(*tileTemplate, error);
            if (shape < 0) return false;
            out.push_back({shape, entry.weight});
        }
    }
    return true;
}

// Checks the flow and builds the tables without any random draw, so its result does not depend on
// the seed. Nodes and lines alternate, line i joining node i to node i + 1, which is why there
// must be exactly one node more than lines.
bool LayoutPlanner::Prepare(std::string& error) {
    const auto& nodes = _flow.nodes();
    const auto& lines = _flow.lines();
    if (nodes.size() < 2 || lines.size() + 1 != nodes.size()) {
        error = "The flow '" + _flow.name() + "' has no start and goal nodes joined by lines.";
        return false;
    }
    _nodeTiles.assign(nodes.size(), {});
    _lineTiles.assign(lines.size(), {});
    _lineCaps.assign(lines.size(), {});
    _lineBranchCounts.assign(lines.size(), {});
    _lineBranchingDepths.assign(lines.size(), {});
    _ruleTiles.assign(_flow.tileInjectionRules().size(), {});
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!AddShapes(nodes[i].tileSets, _nodeTiles[i], error)) return false;
        if (_nodeTiles[i].empty()) {
            error = "The node '" + nodes[i].label + "' of the flow '" + _flow.name() + "' has no tiles.";
            return false;
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DungeonArchetype* archetype = lines[i].archetype.Get();
        if (archetype == nullptr) {
            error = "Line " + std::to_string(i) + " of the flow '" + _flow.name() + "' has no archetype.";
            return false;
        }
        if (!AddShapes(archetype->tileSets(), _lineTiles[i], error) || !AddShapes(archetype->branchCapTileSets(), _lineCaps[i], error))
            return false;
        if (_lineTiles[i].empty()) {
            error = "The archetype '" + archetype->name() + "' of the flow '" + _flow.name() + "' has no tiles.";
            return false;
        }
        _lineBranchCounts[i] = archetype->branchCount();
        _lineBranchingDepths[i] = archetype->branchingDepth();
    }
    for (std::size_t i = 0; i < _ruleTiles.size(); ++i) {
        const TileInjectionRule& rule = _flow.tileInjectionRules()[i];
        if (!AddShapes({rule.tileSet}, _ruleTiles[i], error)) return false;
        // An optional rule without tiles is let through here with an empty list, and Attempt
        // passes over it.
        if (_ruleTiles[i].empty() && rule.isRequired) {
            error = "The required injection rule " + std::to_string(i) + " (tile set " + NameOf(rule.tileSet) + ") has no tiles.";
            return false;
        }
    }
    // A doorway joins only a doorway of the same size: one that no other doorway of the flow's tiles
    // matches could never be used, which is a mistake in the data.
    for (const TileShape& shape : _shapes)
        for (std::size_t d = 0; d < shape.doorways.size(); ++d) {
            // Another doorway of the same template counts as a match, since two copies of a tile
            // may stand side by side; the doorway itself does not.
            bool matched = false;
            for (const TileShape& other : _shapes)
                for (std::size_t e = 0; e < other.doorways.size() && !matched; ++e)
                    if ((&other != &shape || e != d) && Doorway::SocketsMatch(shape.doorways[d].socket, other.doorways[e].socket))
                        matched = true;
            if (!matched) {
                const Vector2 size = shape.doorways[d].socket;
                error = "Doorway " + std::to_string(d) + " of the tile template '" + shape.tileTemplate.Get()->name() +
                        "' has the socket size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                        ", which no other doorway of the flow's tiles has.";
                return false;
            }
        }
    return true;
}

// Lists the ways to fill a slot after the tile previous (-1 for the start tile), in the order in
// which they are to be tried. Only sockets and doorway counts are checked here; whether the tile
// has room is left to TryPlace.
std::vector<LayoutPlanner::Option> LayoutPlanner::Options(const DungeonLayout& layout, int32_t previous, const Slot& slot) const {
    // Tiles by weight, drawn without putting back.
    std::vector<Candidate> pool = *slot.candidates;
    std::vector<int32_t> shapes;
    while (!pool.empty()) {
        float total = 0.0f;
        for (const Candidate& c : pool) total += c.weight;
        // Walks along the weights until the pick falls inside one. With weights 1 and 3 and a pick
        // of 2.5, the first is passed, 1.5 is left and the second is taken. The bound on the index
        // keeps a pick at the very end, or a rounding error, on the last entry.
        float pick = Random::value() * total;
        std::size_t at = 0;
        while (at + 1 < pool.size() && pick >= pool[at].weight) pick -= pool[at++].weight;
        // A shape drawn again through a second entry keeps its earlier place, so the same options
        // are not tried twice.
        if (std::find(shapes.begin(), shapes.end(), pool[at].shape) == shapes.end()) shapes.push_back(pool[at].shape);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::vector<Option> options;
    // The start tile has no doorway to meet, so both doorway indices are -1; one doorway is enough
    // for it to lead on.
    if (previous < 0) {
        for (int32_t shape : shapes)
            if (!slot.needsExit || !layout.shapes[static_cast<std::size_t>(shape)].doorways.empty()) options.push_back({-1, shape, -1});
        return options;
    }
    const PlacedTile& from = layout.tiles[static_cast<std::size_t>(previous)];
    const TileShape& fromShape = layout.shapes[static_cast<std::size_t>(from.shape)];
    std::vector<int32_t> exits;
    for (std::size_t d = 0; d < fromShape.doorways.size(); ++d)
        if (!from.used[d]) exits.push_back(static_cast<int32_t>(d));
    Shuffle(exits);
    std::vector<std::vector<int32_t>> entrances(shapes.size());
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        const TileShape& shape = layout.shapes[static_cast<std::size_t>(shapes[s])];
        // One doorway goes to the entrance, so a tile that must lead on needs a second. Its
        // entrance list stays empty, which leaves it without options.
        if (slot.needsExit && shape.doorways.size() < 2) continue;
        entrances[s].resize(shape.doorways.size());
        std::iota(entrances[s].begin(), entrances[s].end(), 0);
        Shuffle(entrances[s]);
    }
    // The exit is the outer loop: all tiles are tried at one doorway, in the order drawn by
    // weight, before the next doorway is considered. Two free exits and three shapes with two
    // doorways each give up to 12 options.
    for (int32_t exit : exits) {
        const Vector2 socket = fromShape.doorways[static_cast<std::size_t>(exit)].socket;
        for (std::size_t s = 0; s < shapes.size(); ++s)
            for (int32_t entrance : entrances[s])
                if (Doorway::SocketsMatch(socket, layout.shapes[static_cast<std::size_t>(shapes[s])].doorways[static_cast<std::size_t>(entrance)].socket))
                    options.push_back({exit, shapes[s], entrance});
    }
    return options;
}

// Adds the tile and marks both joined doorways as used, or returns false with the layout
// unchanged.
bool LayoutPlanner::TryPlace(DungeonLayout& layout, int32_t previous, const Option& option, const Slot& slot) const {
    const TileShape& shape = layout.shapes[static_cast<std::size_t>(option.shape)];
    PlacedTile placed;
    placed.shape = option.shape;
    if (previous >= 0) {
        const PlacedTile& from = layout.tiles[static_cast<std::size_t>(previous)];
        const DoorwayShape& exit = layout.shapes[static_cast<std::size_t>(from.shape)].doorways[static_cast<std::size_t>(option.parentDoorway)];
        const DoorwayShape& entrance = shape.doorways[static_cast<std::size_t>(option.entrance)];
        const Vector3 exitPosition = from.rotation * exit.position + from.position;
        const Vector3 exitForward = from.rotation * exit.forward;
        // The entrance must look against the exit, and the two points must coincide. With a start
        // tile at the origin, an exit at (0, 0, 5) facing +z and an entrance at (5, 0, 0) facing
        // +x, the turn is 90 degrees; the entrance offset becomes (0, 0, -5) and the tile stands
        // at (0, 0, 10).
        placed.rotation = Quaternion::AngleAxis(YawBetween(entrance.forward, -exitForward), Vector3::up());
        placed.position = exitPosition - placed.rotation * entrance.position;
    }
    placed.worldBounds = Rotated(shape.bounds, placed.rotation, placed.position);
    for (const PlacedTile& other : layout.tiles)
        if (Overlap(placed.worldBounds, other.worldBounds)) return false;
    placed.entrance = option.entrance;
    placed.parent = previous;
    placed.parentDoorway = option.parentDoorway;
    placed.used.assign(shape.doorways.size(), 0);
    // The entrance is taken from the start, so Options does not offer it as an exit for the next
    // tile.
    if (option.entrance >= 0) placed.used[static_cast<std::size_t>(option.entrance)] = 1;
    placed.placement = slot.placement;
    placed.element = slot.element;
    placed.isNode = slot.isNode;
    placed.anchor = slot.anchor;
    if (previous >= 0) layout.tiles[static_cast<std::size_t>(previous)].used[static_cast<std::size_t>(option.parentDoorway)] = 1;
    layout.tiles.push_back(std::move(placed));
    return true;
}

// Depth-first search with backtracking, written as a loop. While it runs, slot s is filled by tile
// first + s, and tiles before first are not moved. On failure the tiles it added are gone again.
// There must be at least one slot, since the first one's options are read at once.
bool LayoutPlanner::PlaceChain(DungeonLayout& layout, int32_t anchorTile, const std::vector<Slot>& slots, int64_t& budget) const {
    const std::size_t first = layout.tiles.size();
    // Frees the parent's doorway along with dropping the tile. This is right only for the last
    // tile, as removing one from the middle would shift the indices that later tiles hold.
    auto removeLast = [&layout] {
        const PlacedTile& last = layout.tiles.back();
        if (last.parent >= 0) layout.tiles[static_cast<std::size_t>(last.parent)].used[static_cast<std::size_t>(last.parentDoorway)] = 0;
        layout.tiles.pop_back();
    };
    auto previousOf = [&](std::size_t step) { return step == 0 ? anchorTile : static_cast<int32_t>(first + step - 1); };
    std::vector<std::vector<Option>> options(slots.size());
    std::vector<std::size_t> next(slots.size(), 0);
    std::size_t step = 0;
    options[0] = Options(layout, anchorTile, slots[0]);
    while (step < slots.size()) {
        bool placed = false;
        while (next[step] < options[step].size()) {
            // Each try counts, whether it fits or not. The budget is left negative when it runs
            // out, which is how Attempt tells this from a search that has tried everything.
            if (--budget < 0) {
                while (layout.tiles.size() > first) removeLast();
                return false;
            }
            // The choice is used up before its result is known, so coming back to this slot goes
            // on with the one after it.
            if (TryPlace(layout, previousOf(step), options[step][next[step]++], slots[step])) {
                placed = true;
                break;
            }
        }
        if (placed) {
            if (++step < slots.size()) {
                // The options depend on the tile just placed and its free doorways, so they are
                // drawn anew each time the search moves forward. Going back keeps the older list
                // and its position.
                options[step] = Options(layout, previousOf(step), slots[step]);
                next[step] = 0;
            }
            continue;
        }
        // Nothing fits here: go back and take the tile before's next choice.
        if (step == 0) return false;
        --step;
        removeLast();
    }
    return true;
}

// Hangs depth tiles (at least 1) on a line tile of the main path. On failure both the layout and
// the pending rules stay as they were, so the caller may try another tile with the same branchId.
bool LayoutPlanner::PlaceBranch(DungeonLayout& layout, int32_t anchorTile, int32_t depth, int32_t branchId) {
    // This reference points into the vector that PlaceChain grows, so what is needed from the
    // anchor is copied into the slots before that call and not read after it.
    const PlacedTile& anchor = layout.tiles[static_cast<std::size_t>(anchorTile)];
    const auto line = static_cast<std::size_t>(anchor.element);
    std::vector<Slot> slots(static_cast<std::size_t>(depth));
    std::vector<std::pair<std::size_t, int32_t>> injected; // (slot, rule)
    for (int32_t i = 0; i < depth; ++i) {
        Slot& slot = slots[static_cast<std::size_t>(i)];
        const bool last = i == depth - 1;
        // The last tile comes from the cap sets when the archetype has any, so a branch of one
        // tile is just a cap.
        slot.candidates = last && !_lineCaps[line].empty() ? &_lineCaps[line] : &_lineTiles[line];
        slot.needsExit = !last;
        slot.element = anchor.element;
        slot.anchor = anchor.anchor;
        slot.placement.pathDepth = anchor.placement.pathDepth;
        slot.placement.normalizedPathDepth = anchor.placement.normalizedPathDepth;
        slot.placement.branchDepth = i;
        // A depth of 3 gives 0, 0.5 and 1. A branch of one tile stays at 0, which also avoids
        // dividing by zero.
        slot.placement.normalizedBranchDepth = depth > 1 ? static_cast<float>(i) / static_cast<float>(depth - 1) : 0.0f;
        slot.placement.isOnMainPath = false;
        slot.placement.branchId = branchId;
    }
    // Each pending rule takes the first slot in its range that no earlier rule has taken. Its
    // tiles replace the slot's candidates, caps included, but the need for an exit remains: a tile
    // with one doorway fits only at the branch's end.
    for (int32_t rule : _pendingBranchRules) {
        const TileInjectionRule& r = _flow.tileInjectionRules()[static_cast<std::size_t>(rule)];
        if (!r.normalizedPathDepth.Contains(anchor.placement.normalizedPathDepth)) continue;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (r.normalizedBranchDepth.Contains(slots[i].placement.normalizedBranchDepth) &&
                std::none_of(injected.begin(), injected.end(), [i](const auto& e) { return e.first == i; })) {
                slots[i].candidates = &_ruleTiles[static_cast<std::size_t>(rule)];
                injected.emplace_back(i, rule);
                break;
            }
    }
    int64_t budget = BranchBudget;
    if (!PlaceChain(layout, anchorTile, slots, budget)) return false;
    // Rules are struck off only once the whole branch stands; after a failure they remain for a
    // later branch.
    for (const auto& [slot, rule] : injected) {
        (void)slot;
        _pendingBranchRules.erase(std::find(_pendingBranchRules.begin(), _pendingBranchRules.end(), rule));
    }
    return true;
}

// Makes one complete try from an empty list of tiles, so what a failed attempt left behind does
// not matter. onPhase is called with false before the main path and with true before the branches.
// On false, error holds the reason.
bool LayoutPlanner::Attempt(DungeonLayout& layout, std::string& error, const std::function<void(bool)>& onPhase) {
    layout.shapes = _shapes;
    layout.tiles.clear();
    const auto& nodes = _flow.nodes();
    const auto& lines = _flow.lines();
    const auto nodeCount = static_cast<int32_t>(nodes.size());
    onPhase(false);

    // The main path's slots: nodes spread by the lines' shares, each line keeping one tile at least.
    const int32_t length = std::max(_flow.length().GetRandom(), nodeCount + static_cast<int32_t>(lines.size()));
    std::vector<int32_t> nodeIndices(nodes.size());
    float total = 0.0f;
    for (const GraphLine& line : lines) total += line.length;
    float covered = 0.0f;
    nodeIndices.front() = 0;
    nodeIndices.back() = length - 1;
    // Two equal lines and a length of 10 put the middle node at 0.5 * 9 = 4.5, rounded to 5. With
    // shares of 1 to 9 it would land on 1, and the pass below moves it to 2 to leave the first
    // line a tile.
    for (int32_t k = 1; k + 1 < nodeCount; ++k) {
        covered += lines[static_cast<std::size_t>(k - 1)].length;
        nodeIndices[static_cast<std::size_t>(k)] = static_cast<int32_t>(std::lround(covered / total * static_cast<float>(length - 1)));
    }
    // The goal stays the last tile: only the nodes between move apart.
    for (int32_t k = 1; k + 1 < nodeCount; ++k)
        nodeIndices[static_cast<std::size_t>(k)] = std::max(nodeIndices[static_cast<std::size_t>(k)], nodeIndices[static_cast<std::size_t>(k - 1)] + 2);
    // The forward pass may have pushed nodes too close to the goal, so this one pulls them back:
    // with shares of 9 to 1 and a length of 10, the middle node goes from 8 to 7. The minimum
    // length ensures that both passes can be met.
    for (int32_t k = nodeCount - 2; k >= 0; --k)
        nodeIndices[static_cast<std::size_t>(k)] = std::min(nodeIndices[static_cast<std::size_t>(k)], nodeIndices[static_cast<std::size_t>(k + 1)] - 2);
    std::vector<Slot> slots(static_cast<std::size_t>(length));
    for (int32_t j = 0, k = 0; j < length; ++j) {
        Slot& slot = slots[static_cast<std::size_t>(j)];
        while (k + 1 < nodeCount && j > nodeIndices[static_cast<std::size_t>(k)]) ++k;
        if (j == nodeIndices[static_cast<std::size_t>(k)]) {
            slot.isNode = true;
            slot.element = k;
            slot.candidates = &_nodeTiles[static_cast<std::size_t>(k)];
        } else {
            slot.element = k - 1;
            slot.candidates = &_lineTiles[static_cast<std::size_t>(k - 1)];
        }
        slot.needsExit = j + 1 < length;
        slot.anchor = j;
        slot.placement.pathDepth = j;
        slot.placement.normalizedPathDepth = static_cast<float>(j) / static_cast<float>(length - 1);
    }

    // Injected tiles take line slots of the main path first.
    _pendingBranchRules.clear();
    // Rules are served in the flow's order and take one slot each, so an earlier rule can use up
    // the place a later one needs. A chosen slot accepts only the rule's tiles; if none of them
    // fits, the main path fails with it.
    std::vector<char> injected(slots.size(), 0);
    for (std::size_t r = 0; r < _ruleTiles.size(); ++r) {
        const TileInjectionRule& rule = _flow.tileInjectionRules()[r];
        if (_ruleTiles[r].empty()) continue;
        std::vector<std::size_t> places;
        if (rule.canAppearOnMainPath)
            for (std::size_t j = 0; j < slots.size(); ++j)
                if (!slots[j].isNode && !injected[j] && rule.normalizedPathDepth.Contains(slots[j].placement.normalizedPathDepth))
                    places.push_back(j);
        if (!places.empty()) {
            const std::size_t j = places[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(places.size())))];
            injected[j] = 1;
            slots[j].candidates = &_ruleTiles[r];
        } else if (rule.canAppearOnBranchPath) {
            _pendingBranchRules.push_back(static_cast<int32_t>(r));
        } else if (rule.isRequired) {
            error = "The required injection rule " + std::to_string(r) + " (tile set " + NameOf(rule.tileSet) +
                    ") finds no place on the main path.";
            return false;
        }
    }

    int64_t budget = MainPathBudget;
    if (!PlaceChain(layout, -1, slots, budget)) {
        error = budget < 0 ? "the main path ran out of choices to try" : "no main path fits";
        return false;
    }
    // The tiles from 0 to length - 1 are the main path in order, and branch tiles follow. The
    // steps below use a main-path tile's index as its depth.
    layout.mainPathCount = length;

    onPhase(true);
    std::vector<int32_t> lineTiles;
    for (int32_t j = 0; j < length; ++j)
        if (!layout.tiles[static_cast<std::size_t>(j)].isNode) lineTiles.push_back(j);
    auto hasFreeDoorway = [&layout](int32_t tile) {
        const PlacedTile& t = layout.tiles[static_cast<std::size_t>(tile)];
        return std::find(t.used.begin(), t.used.end(), 0) != t.used.end();
    };
    auto lineOf = [&layout](int32_t tile) { return static_cast<std::size_t>(layout.tiles[static_cast<std::size_t>(tile)].element); };
    int32_t branchId = 0;
    if (_flow.branchMode() == BranchMode::Global) {
        // The count is an upper limit. The possible roots are gathered anew for each branch
        // because earlier ones use up doorways, and each root is tried at most once per branch.
        const int32_t branches = _flow.branchCount().GetRandom();
        for (int32_t b = 0; b < branches; ++b) {
            std::vector<int32_t> roots;
            for (int32_t tile : lineTiles)
                if (hasFreeDoorway(tile)) roots.push_back(tile);
            while (!roots.empty()) {
                const auto at = static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(roots.size())));
                const int32_t root = roots[at];
                roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(at));
                const int32_t depth = _lineBranchingDepths[lineOf(root)].GetRandom();
                // A drawn depth below 1 uses up this branch without placing it; no other root is
                // tried.
                if (depth < 1) break;
                if (PlaceBranch(layout, root, depth, branchId)) {
                    ++branchId;
                    break;
                }
            }
        }
    } else {
        for (int32_t root : lineTiles) {
            const int32_t branches = _lineBranchCounts[lineOf(root)].GetRandom();
            for (int32_t b = 0; b < branches; ++b) {
                // The depth is drawn before the doorway is checked, so a tile without a free
                // doorway still makes its draws. The id advances only for a branch that stands,
                // which keeps ids without gaps.
                const int32_t depth = _lineBranchingDepths[lineOf(root)].GetRandom();
                if (depth >= 1 && hasFreeDoorway(root) && PlaceBranch(layout, root, depth, branchId)) ++branchId;
            }
        }
    }
    // No more branches will come, so a required rule still waiting fails the attempt; optional
    // ones are simply left out.
    for (int32_t rule : _pendingBranchRules)
        if (_flow.tileInjectionRules()[static_cast<std::size_t>(rule)].isRequired) {
            error = "The required injection rule " + std::to_string(rule) + " (tile set " +
                    NameOf(_flow.tileInjectionRules()[static_cast<std::size_t>(rule)].tileSet) + ") finds no place.";
            return false;
        }
    return PlaceLocksAndKeys(layout, nodeIndices, error);
}

// Walks nodes and lines in path order, so that keys met earlier are known when a lock is set. A
// failure can leave some keys and locks in the layout, which the next attempt discards.
bool LayoutPlanner::PlaceLocksAndKeys(DungeonLayout& layout, const std::vector<int32_t>& nodeIndices, std::string& error) const {
    const auto& nodes = _flow.nodes();
    const auto& lines = _flow.lines();
    std::map<std::string, int32_t> keyAnchors;
    // The main-path connection into tile i (from tile i - 1) is lockable once.
    std::vector<char> locked(static_cast<std::size_t>(layout.mainPathCount), 0);
    // The lock is noted on both sides of the connection: at the entrance of tile i and at the
    // doorway of the tile before it. It needs a tile with a parent, so i must be above 0, which
    // fits checks.
    auto lock = [&](int32_t i, const std::string& key) {
        locked[static_cast<std::size_t>(i)] = 1;
        PlacedTile& into = layout.tiles[static_cast<std::size_t>(i)];
        into.locks.emplace_back(into.entrance, key);
        layout.tiles[static_cast<std::size_t>(into.parent)].locks.emplace_back(into.parentDoorway, key);
    };
    // The key must be reachable before the lock. A key in a branch hanging on tile 3 has anchor 3,
    // so it may open the connection into tile 4 or later, but not the one into tile 3.
    auto fits = [&](int32_t i, const std::string& key) {
        return i > 0 && i < layout.mainPathCount && !locked[static_cast<std::size_t>(i)] && keyAnchors.at(key) < i;
    };
    for (std::size_t k = 0, line = 0; k < nodes.size(); ++k) {
        const int32_t at = nodeIndices[k];
        // A node's keys are placed before its locks, so a key lying in the node can open its exit
        // (at < at + 1) but not its own entrance.
        for (const std::string& key : nodes[k].keys) {
            layout.tiles[static_cast<std::size_t>(at)].keys.push_back(key);
            keyAnchors[key] = at;
        }
        for (const std::string& key : nodes[k].locks) {
            if (nodes[k].allowLocksOnEntrance && fits(at, key)) {
                lock(at, key);
            } else if (nodes[k].allowLocksOnExit && fits(at + 1, key)) {
                lock(at + 1, key);
            } else {
                error = "The lock '" + key + "' of the node '" + nodes[k].label + "' finds no doorway after its key.";
                return false;
            }
        }
        if (k + 1 == nodes.size()) break;
        // The line after this node: its keys in any of its tiles (branches included), its locks between its tiles.
        std::vector<int32_t> tiles;
        for (std::size_t t = 0; t < layout.tiles.size(); ++t)
            if (!layout.tiles[t].isNode && layout.tiles[t].element == static_cast<int32_t>(line)) tiles.push_back(static_cast<int32_t>(t));
        for (const std::string& key : lines[line].keys) {
            const int32_t tile = tiles[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(tiles.size())))];
            layout.tiles[static_cast<std::size_t>(tile)].keys.push_back(key);
            keyAnchors[key] = layout.tiles[static_cast<std::size_t>(tile)].anchor;
        }
        // The connections into the line's own tiles are considered, the first one coming from the
        // node before; the one into the next node belongs to that node. With line tiles 1 to 4 and
        // the key at 2, the lock goes into 3 or 4. A key drawn at 4 leaves no place, and the
        // attempt fails.
        for (const std::string& key : lines[line].locks) {
            std::vector<int32_t> places;
            for (int32_t t : tiles)
                if (layout.tiles[static_cast<std::size_t>(t)].placement.isOnMainPath && fits(t, key)) places.push_back(t);
            if (places.empty()) {
                error = "The lock '" + key + "' of line " + std::to_string(line) + " finds no doorway after its key.";
                return false;
            }
            lock(places[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(places.size())))], key);
        }
        ++line;
    }
    return true;
}

} // namespace Engine::Detail
