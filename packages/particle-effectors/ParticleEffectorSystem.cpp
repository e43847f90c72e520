/*
 * Keeps the enabled effectors in two forms: a set of identity keys that answers membership, and a
 * sorted list that gives the visiting order. Both must hold the same effectors, so additions and
 * removals change the two together. A freed effector leaves a gone handle behind; it is purged
 * before each sort, because sorting calls into the effectors, and reads of the sorted list in
 * between skip it.
 */
#include "packages/particle-effectors/ParticleEffectorSystem.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"

namespace Verrin::ParticleEffectors {

struct ParticleEffectorSystem::State {
    // Identity keys of the handles in the list.
    std::unordered_set<uint64_t> _effectors;
    std::vector<Engine::Handle<ParticleEffector>> _sortedEffectors;
};

ParticleEffectorSystem::State& ParticleEffectorSystem::Registry() {
    return Engine::EngineState::Get<State>(Engine::TeardownRank::LiveObjects);
}

// Takes gone handles out of both containers. The identity key can still be read from a handle
// whose effector is gone, which is how the matching set entry is found.
void ParticleEffectorSystem::DropGone(State& state) {
    std::erase_if(state._sortedEffectors, [&](const Engine::Handle<ParticleEffector>& h) {
        if (!h.IsNull()) return false;
        state._effectors.erase(h.IdentityKey());
        return true;
    });
}

// Needs a list without gone handles, as it dereferences each one. Orders 5, 1, 3 become 1, 5, 3
// and then 1, 3, 5; an equal order stops the shift, so ties keep their sequence.
void ParticleEffectorSystem::Sort(State& state) {
    auto& list = state._sortedEffectors;
    for (std::size_t i = 1; i < list.size(); ++i) {
        Engine::Handle<ParticleEffector> moving = list[i];
        const int32_t order = moving->Order();
        std::size_t j = i;
        for (; j > 0 && list[j - 1]->Order() > order; --j) list[j] = list[j - 1];
        list[j] = moving;
    }
}

void ParticleEffectorSystem::RegisterEffector(ParticleEffector& effector) {
    WW_ASSERT_MAIN_THREAD("ParticleEffectorSystem::RegisterEffector");
    State& state = Registry();
    DropGone(state);
    const Engine::Handle<ParticleEffector> handle(&effector);
    // A second registration ends here, so an effector is never listed twice.
    if (!state._effectors.insert(handle.IdentityKey()).second) return;
    state._sortedEffectors.push_back(handle);
    Sort(state);
}

void ParticleEffectorSystem::UnregisterEffector(ParticleEffector& effector) {
    WW_ASSERT_MAIN_THREAD("ParticleEffectorSystem::UnregisterEffector");
    State& state = Registry();
    const Engine::Handle<ParticleEffector> handle(&effector);
    if (state._effectors.erase(handle.IdentityKey()) != 0)
        std::erase_if(state._sortedEffectors,
                      [&](const Engine::Handle<ParticleEffector>& h) { return h.IdentityKey() == handle.IdentityKey(); });
    DropGone(state);
}

void ParticleEffectorSystem::SetEffectorDirty(ParticleEffector& effector) {
    if (!IsRegistered(effector)) return;
    State& state = Registry();
    DropGone(state);
    Sort(state);
}

bool ParticleEffectorSystem::IsRegistered(const ParticleEffector& effector) {
    return Registry()._effectors.contains(Engine::Handle<ParticleEffector>(const_cast<ParticleEffector*>(&effector)).IdentityKey());
}

std::vector<Engine::Handle<ParticleEffector>> ParticleEffectorSystem::SortedEffectors() {
    std::vector<Engine::Handle<ParticleEffector>> out;
    for (const auto& h : Registry()._sortedEffectors)
        if (!h.IsNull()) out.push_back(h);
    return out;
}

bool ParticleEffectorSystem::EffectorLayerMaskEnumerator::MoveNext() {
    if (!_isEnumeratingLayerMask) {
        if (_extraList != nullptr && _currentIndex < _extraList->size()) {
            // Handed out even when gone, so callers must check Current for null although MoveNext
            // returned true.
            _current = (*_extraList)[_currentIndex++];
            return true;
        }
        // The index now starts over, this time counting through the registry's list.
        _isEnumeratingLayerMask = true;
        _currentIndex = 0;
    }
    if (_layerMask.value != 0) {
        const auto& sorted = Registry()._sortedEffectors;
        while (_currentIndex < sorted.size()) {
            const Engine::Handle<ParticleEffector>& candidate = sorted[_currentIndex++];
            const ParticleEffector* effector = candidate.Get();
            // One common bit is enough: layers 4 match a mask of 6, layers 1 do not.
            if (effector != nullptr && (effector->Layers() & _layerMask.value) != 0) {
                _current = candidate;
                return true;
            }
        }
    }
    _current = nullptr;
    return false;
}

void ParticleEffectorSystem::EffectorLayerMaskEnumerator::Reset() {
    throw Engine::NotImplementedException("An effector enumeration cannot be reset; ask the registry for a new one.");
}

} // namespace Verrin::ParticleEffectors
