#pragma once
// A loose octree of objects with boxes, for finding the objects whose boxes contain a point or touch a
// box without testing them all. A node holds up to kNodeCapacity objects before it splits into eight
// children (never below the minimum node size); each node's box is its cube grown by `looseness`
// (1..2), so an object sits in the smallest node whose loose box holds it. Adding an object outside
// the root grows the root towards it, doubling its size, as often as needed. Removing merges children
// back once their parent can hold all of their objects.
//
// Faces count: a point on a box's face is inside it, boxes that share a face intersect. Objects are
// told apart with ==; the same object may be added more than once, and each Remove takes one of it.
// Results come in a stable order for the same adds and removes. Main thread only.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace Engine {

template <class T>
class BoundsOctree {
public:
    static constexpr std::size_t kNodeCapacity = 8;

    // ArgumentOutOfRangeException for a world size or minimum node size that is not positive and finite,
    // a minimum node size above the world size, or a looseness outside 1..2; ArgumentException for a
    // centre that is not finite.
    BoundsOctree(float initialWorldSize, Vector3 initialWorldCentre, float minNodeSize, float looseness)
        : _minSize(minNodeSize), _looseness(looseness) {
        if (!(std::isfinite(initialWorldSize) && initialWorldSize > 0.0f))
            throw ArgumentOutOfRangeException("initialWorldSize", "The world size must be positive and finite.");
        if (!(std::isfinite(minNodeSize) && minNodeSize > 0.0f && minNodeSize <= initialWorldSize))
            throw ArgumentOutOfRangeException("minNodeSize",
                                              "The minimum node size must be positive and at most the world size.");
        if (!(looseness >= 1.0f && looseness <= 2.0f))
            throw ArgumentOutOfRangeException("looseness", "The looseness must lie between 1 and 2.");
        if (!IsFinite(initialWorldCentre)) throw ArgumentException("The world centre must be finite.", "initialWorldCentre");
        _root = MakeNode(initialWorldCentre, initialWorldSize);
    }

    // ArgumentException, and nothing added, for a box that is not finite or has a negative extent.
    void Add(const T& object, const Bounds& bounds) {
        if (!IsFinite(bounds.center()) || !IsFinite(bounds.extents()) || bounds.extents().x < 0.0f ||
            bounds.extents().y < 0.0f || bounds.extents().z < 0.0f)
            throw ArgumentException("An octree box must be finite with extents of 0 or more.", "bounds");
        Entry entry{object, bounds.min(), bounds.max()};
        // Finite boxes fit after finitely many doublings, but a root grown past float precision would
        // misplace them: count the doublings first and refuse those boxes without growing.
        Vector3 centre = _root->centre;
        float size = _root->size;
        int growths = 0;
        while (!Fits(centre, size, entry)) {
            if (++growths > kMaxGrowths) throw ArgumentException("The box lies too far from the octree's objects.", "bounds");
            centre = GrownCentre(centre, size, bounds.center() - centre);
            size *= 2.0f;
        }
        for (int i = 0; i < growths; ++i) Grow(bounds.center() - _root->centre);
        Insert(*_root, std::move(entry));
        ++_count;
    }

    // Takes out one occurrence of the object; false when there is none.
    bool Remove(const T& object) {
        if (!RemoveFrom(*_root, object)) return false;
        --_count;
        return true;
    }

    // Clears `result`, then fills it with every object whose box intersects `box`; true when there is one.
    bool GetColliding(std::vector<T>& result, const Bounds& box) const {
        result.clear();
        const Vector3 lo = box.min(), hi = box.max();
        Collect(*_root, result, [&](const Vector3& min, const Vector3& max) { return Overlaps(min, max, lo, hi); });
        return !result.empty();
    }
    // Clears `result`, then fills it with every object whose box contains `point`; true when there is one.
    bool GetContaining(std::vector<T>& result, Vector3 point) const {
        result.clear();
        Collect(*_root, result, [&](const Vector3& min, const Vector3& max) { return Overlaps(min, max, point, point); });
        return !result.empty();
    }

    int32_t Count() const noexcept { return _count; }
    // The root's loose box: what the tree covers without growing.
    Bounds MaxBounds() const {
        Bounds b;
        b.SetMinMax(_root->looseMin, _root->looseMax);
        return b;
    }

private:
    static constexpr int kMaxGrowths = 20;

    struct Entry {
        T object;
        Vector3 min, max;
    };
    struct Node {
        Vector3 centre;
        float size = 0.0f;            // edge of the node's cube
        Vector3 looseMin, looseMax;   // the cube grown by the looseness
        std::vector<Entry> entries;
        std::unique_ptr<std::array<std::unique_ptr<Node>, 8>> children;
    };

    static bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
    static bool Overlaps(const Vector3& amin, const Vector3& amax, const Vector3& bmin, const Vector3& bmax) {
        return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
               amax.z >= bmin.z;
    }
    bool Fits(Vector3 centre, float size, const Entry& e) const {
        const float half = size * _looseness * 0.5f;
        const Vector3 lo = centre - Vector3(half, half, half), hi = centre + Vector3(half, half, half);
        return e.min.x >= lo.x && e.min.y >= lo.y && e.min.z >= lo.z && e.max.x <= hi.x && e.max.y <= hi.y &&
               e.max.z <= hi.z;
    }
    static Vector3 GrownCentre(Vector3 centre, float size, Vector3 direction) {
        const float half = size * 0.5f;
        return centre + Vector3(direction.x >= 0 ? half : -half, direction.y >= 0 ? half : -half,
                                direction.z >= 0 ? half : -half);
    }
    static bool Fits(const Node& node, const Entry& e) {
        return e.min.x >= node.looseMin.x && e.min.y >= node.looseMin.y && e.min.z >= node.looseMin.z &&
               e.max.x <= node.looseMax.x && e.max.y <= node.looseMax.y && e.max.z <= node.looseMax.z;
    }
    static int ChildIndex(const Node& node, Vector3 point) {
        return (point.x > node.centre.x ? 1 : 0) | (point.y > node.centre.y ? 2 : 0) | (point.z > node.centre.z ? 4 : 0);
    }
    static Vector3 ChildCentre(const Node& node, int index) {
        const float q = node.size * 0.25f;
        return node.centre + Vector3((index & 1) ? q : -q, (index & 2) ? q : -q, (index & 4) ? q : -q);
    }

    std::unique_ptr<Node> MakeNode(Vector3 centre, float size) const {
        auto node = std::make_unique<Node>();
        node->centre = centre;
        node->size = size;
        const float half = size * _looseness * 0.5f;
        node->looseMin = centre - Vector3(half, half, half);
        node->looseMax = centre + Vector3(half, half, half);
        return node;
    }

    void Split(Node& node) {
        node.children = std::make_unique<std::array<std::unique_ptr<Node>, 8>>();
        for (int i = 0; i < 8; ++i) (*node.children)[i] = MakeNode(ChildCentre(node, i), node.size * 0.5f);
        std::vector<Entry> kept;
        for (Entry& e : node.entries) {
            Node& child = *(*node.children)[ChildIndex(node, (e.min + e.max) * 0.5f)];
            if (Fits(child, e))
                child.entries.push_back(std::move(e));
            else
                kept.push_back(std::move(e));
        }
        node.entries = std::move(kept);
    }

    void Insert(Node& node, Entry entry) {
        if (!node.children) {
            if (node.entries.size() < kNodeCapacity || node.size * 0.5f < _minSize) {
                node.entries.push_back(std::move(entry));
                return;
            }
            Split(node);
        }
        Node& child = *(*node.children)[ChildIndex(node, (entry.min + entry.max) * 0.5f)];
        if (Fits(child, entry))
            Insert(child, std::move(entry));
        else
            node.entries.push_back(std::move(entry));
    }

    // A root twice the size, reaching towards `direction`, with the old root as one of its children.
    void Grow(Vector3 direction) {
        std::unique_ptr<Node> grown = MakeNode(GrownCentre(_root->centre, _root->size, direction), _root->size * 2.0f);
        if (_root->entries.empty() && !_root->children) {
            _root = std::move(grown);
            return;
        }
        grown->children = std::make_unique<std::array<std::unique_ptr<Node>, 8>>();
        const int oldIndex = ChildIndex(*grown, _root->centre);
        for (int i = 0; i < 8; ++i)
            (*grown->children)[i] = i == oldIndex ? std::move(_root) : MakeNode(ChildCentre(*grown, i), grown->size * 0.5f);
        _root = std::move(grown);
    }

    bool RemoveFrom(Node& node, const T& object) {
        for (auto it = node.entries.begin(); it != node.entries.end(); ++it) {
            if (it->object == object) {
                node.entries.erase(it);
                MergeIfSmall(node);
                return true;
            }
        }
        if (!node.children) return false;
        for (auto& child : *node.children) {
            if (RemoveFrom(*child, object)) {
                MergeIfSmall(node);
                return true;
            }
        }
        return false;
    }

    static void MergeIfSmall(Node& node) {
        if (!node.children) return;
        std::size_t total = node.entries.size();
        for (const auto& child : *node.children) {
            if (child->children) return;
            total += child->entries.size();
        }
        if (total > kNodeCapacity) return;
        for (auto& child : *node.children)
            for (Entry& e : child->entries) node.entries.push_back(std::move(e));
        node.children.reset();
    }

    template <class Test>
    static void Collect(const Node& node, std::vector<T>& result, const Test& test) {
        if (!test(node.looseMin, node.looseMax)) return;
        for (const Entry& e : node.entries)
            if (test(e.min, e.max)) result.push_back(e.object);
        if (node.children)
            for (const auto& child : *node.children) Collect(*child, result, test);
    }

    float _minSize;
    float _looseness;
    std::unique_ptr<Node> _root;
    int32_t _count = 0;
};

} // namespace Engine
