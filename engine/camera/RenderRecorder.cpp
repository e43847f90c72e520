/*
 * Copies each reported render, draw and mesh draw into every attached recorder. The recorders
 * share one list in the engine state: construction adds a recorder, destruction removes it, and
 * the Add overloads walk the list while Keep bounds each queue on its own. The list holds plain
 * addresses, so a recorder has to stay where it is while attached.
 */
#include "engine/camera/RenderRecorder.h"

#include <algorithm>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/camera/detail/RenderRecords.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {

// Recorders detach themselves when they go, so the list holds live ones only.
struct Attached {
    std::vector<RenderRecorder*> recorders;
};

std::vector<RenderRecorder*>& Recorders() { return EngineState::Get<Attached>(TeardownRank::Services).recorders; }

template <class T>
void Keep(std::deque<T>& kept, const T& item, std::size_t capacity, int64_t& dropped) {
    // With a capacity of 8, the ninth item pushes out the first and the count becomes 1. Capacity
    // is at least 1, so pop_front never meets an empty queue.
    if (kept.size() >= capacity) {
        kept.pop_front();
        ++dropped;
    }
    kept.push_back(item);
}

} // namespace

RenderRecorder::RenderRecorder(std::size_t capacity) : _capacity(capacity) {
    WW_ASSERT_MAIN_THREAD("RenderRecorder::RenderRecorder");
    if (capacity == 0) throw ArgumentOutOfRangeException("capacity", "A render recorder keeps at least one entry of each kind.");
    // Attached last: a constructor that throws runs no destructor, so a recorder listed before the
    // capacity check would leave a dangling address behind.
    Detail::RenderRecords::Attach(*this);
}

RenderRecorder::~RenderRecorder() { Detail::RenderRecords::Detach(*this); }

void RenderRecorder::Clear() noexcept {
    _renders.clear();
    _draws.clear();
    _meshDraws.clear();
    _droppedRenders = 0;
    _droppedDraws = 0;
    _droppedMeshDraws = 0;
}

namespace Detail {

bool RenderRecords::Active() noexcept { return !Recorders().empty(); }

void RenderRecords::Add(const CameraRender& render) {
    for (RenderRecorder* r : Recorders()) Keep(r->_renders, render, r->_capacity, r->_droppedRenders);
}

void RenderRecords::Add(const GLDraw& draw) {
    for (RenderRecorder* r : Recorders()) Keep(r->_draws, draw, r->_capacity, r->_droppedDraws);
}

void RenderRecords::Add(const MeshDraw& draw) {
    for (RenderRecorder* r : Recorders()) Keep(r->_meshDraws, draw, r->_capacity, r->_droppedMeshDraws);
}

void RenderRecords::Attach(RenderRecorder& recorder) { Recorders().push_back(&recorder); }

void RenderRecords::Detach(RenderRecorder& recorder) noexcept {
    std::vector<RenderRecorder*>& list = Recorders();
    list.erase(std::remove(list.begin(), list.end(), &recorder), list.end());
}

} // namespace Detail

} // namespace Engine
