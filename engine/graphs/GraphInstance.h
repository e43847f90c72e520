#pragma once
// A graph in use: its own clone of an asset, its own parameter values and its processing pass.
//
//     GraphInstance hand = asset->CreateInstance();
//     hand.SetProperty("Speed", 2.0f).Evaluate();
//     Vector3 size = hand.GetProperty<Vector3>("Size Vector");
//     hand.Destroy();   // the clone goes at the end of the frame
//
// Move-only; the clone is destroyed at once with the instance unless Destroy came first. Using an
// instance whose clone is gone throws ObjectDisposedException.
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/graphs/GraphAsset.h"
#include "engine/graphs/GraphProcessor.h"

namespace Engine::Graphs {

class GraphInstance {
public:
    GraphInstance() = default;
    // Takes over an enabled, engine-owned graph (normally a clone) as the instance's own.
    GraphInstance(GraphAsset& clone, const GraphAsset* parent);
    GraphInstance(GraphInstance&&) noexcept;
    GraphInstance& operator=(GraphInstance&&) noexcept;
    ~GraphInstance();

    // The clone; null once destroyed.
    GraphAsset* graph() const noexcept { return _graph.Get(); }
    // The asset the instance was made from; null once that is destroyed.
    const GraphAsset* parent() const noexcept { return _parent.Get(); }
    bool IsValid() const noexcept { return _graph.Get() != nullptr; }

    // The first parameter of that name gets the value (through a registered conversion when its type
    // differs; InvalidCastException when none applies). A missing name changes nothing.
    template <class T>
    GraphInstance& SetProperty(std::string_view name, const T& value) {
        if (ExposedParameter* p = Graph().FindParameterByName(name)) p->SetValue(&value, TypeId::Of<T>());
        return *this;
    }
    // The first parameter whose value type is exactly T; nothing happens when there is none.
    template <class T>
    GraphInstance& SetProperty(const T& value) {
        for (const auto& p : Graph().exposedParameters())
            if (p->GetValueType() == TypeId::Of<T>()) {
                p->SetValue(&value, TypeId::Of<T>());
                break;
            }
        return *this;
    }

    // One processing pass over the clone (the pass is built on first use and after changes).
    void Evaluate();

    // The value of the first parameter of that name. InvalidOperationException when there is none,
    // InvalidCastException when its type is not T.
    template <class T>
    T GetProperty(std::string_view name) const {
        const ExposedParameter* p = Graph().FindParameterByName(name);
        if (p == nullptr) throw InvalidOperationException("Property \"" + std::string(name) + "\" does not exist.");
        if (p->GetValueType() != TypeId::Of<T>())
            throw InvalidCastException("Property \"" + std::string(name) + "\" is of type '" +
                                       std::string(p->GetValueType().CompilerName()) + "', not '" +
                                       std::string(TypeId::Of<T>().CompilerName()) + "'.");
        T value{};
        p->CopyValueTo(&value);
        return value;
    }
    template <class T>
    bool TryGetProperty(std::string_view name, T& out) const {
        const ExposedParameter* p = Graph().FindParameterByName(name);
        if (p == nullptr || p->GetValueType() != TypeId::Of<T>()) return false;
        p->CopyValueTo(&out);
        return true;
    }

    // The clone goes at the end of the frame, or at once.
    void Destroy();
    void DestroyImmediate();

private:
    GraphAsset& Graph() const;

    Handle<GraphAsset> _graph;
    Handle<GraphAsset> _parent;
    std::unique_ptr<GraphProcessor> _processor;
};

} // namespace Engine::Graphs
