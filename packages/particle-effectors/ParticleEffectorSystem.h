#pragma once
// The registry of enabled particle effectors: a set, and the same effectors as a list sorted by Order
// (ascending, ties in registration order), which the layer-mask enumeration walks. Effectors register
// themselves while enabled; one destroyed without its disable callback reads as gone and is dropped at
// the next change. The registry lives in the engine's state. Main thread only.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/LayerMask.h"
#include "packages/particle-effectors/ParticleEffector.h"

namespace Verrin::ParticleEffectors {

class ParticleEffectorSystem {
public:
    // Walks an extra list first (in list order, unfiltered: a gone entry reads as null), then, when the
    // mask is not zero, the sorted registry's effectors whose Layers share a bit with it (gone ones
    // skipped). Valid until the registry or the list changes.
    class EffectorLayerMaskEnumerator {
    public:
        EffectorLayerMaskEnumerator(const std::vector<Engine::Handle<ParticleEffector>>* extraList,
                                    Engine::LayerMask layerMask) noexcept
            : _layerMask(layerMask), _extraList(extraList) {}

        bool MoveNext();
        // Null before the first MoveNext, after the last, and for a gone entry of the extra list.
        ParticleEffector* Current() const noexcept { return _current.Get(); }
        // NotImplementedException: an enumeration is walked once.
        [[noreturn]] void Reset();

    private:
        Engine::LayerMask _layerMask;
        const std::vector<Engine::Handle<ParticleEffector>>* _extraList; // frame-local
        std::size_t _currentIndex = 0;
        bool _isEnumeratingLayerMask = false;
        Engine::Handle<ParticleEffector> _current;
    };

    // Adds an effector not yet in the set at the end of the list and re-sorts.
    static void RegisterEffector(ParticleEffector& effector);
    static void UnregisterEffector(ParticleEffector& effector);
    // Re-sorts when the effector is registered (after its Order changed).
    static void SetEffectorDirty(ParticleEffector& effector);
    static bool IsRegistered(const ParticleEffector& effector);

    static EffectorLayerMaskEnumerator GetEffectors(Engine::LayerMask layerMask) { return {nullptr, layerMask}; }
    static EffectorLayerMaskEnumerator GetEffectors(const std::vector<Engine::Handle<ParticleEffector>>* extraEffectors,
                                                    Engine::LayerMask layerMask) {
        return {extraEffectors, layerMask};
    }

    // The live registered effectors in sorted order.
    static std::vector<Engine::Handle<ParticleEffector>> SortedEffectors();

private:
    struct State;
    static State& Registry();
    // Insertion sort by Order; an effector moves left only past strictly larger orders.
    static void Sort(State& state);
    static void DropGone(State& state);
};

} // namespace Verrin::ParticleEffectors
