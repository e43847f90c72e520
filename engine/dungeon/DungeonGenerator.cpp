/*
 * Generates a dungeon in two stages: a planner works out a layout as plain data, with retries, and
 * only then are tile objects made, joined at their doorways and given locks and keys. Registered
 * steps run before and after the locks and keys are written. Failures found along the way go
 * through Fail, which removes what was made and reports the status. Status listeners, the
 * instantiation hook and the steps are outside code that may destroy objects in mid-run, so
 * objects are held by handle and tested again after such calls. During a run, _made holds the tile
 * made for each layout index.
 */
#include "engine/dungeon/DungeonGenerator.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RandomScope.h"
#include "engine/dungeon/detail/DungeonLayout.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Clears a flag however the scope ends.
struct FlagScope {
    explicit FlagScope(bool& flag) : flag(flag) { flag = true; }
    ~FlagScope() { flag = false; }
    bool& flag;
};

} // namespace

const char* ToString(GenerationStatus status) noexcept {
    switch (status) {
    case GenerationStatus::NotStarted: return "NotStarted";
    case GenerationStatus::PreProcessing: return "PreProcessing";
    case GenerationStatus::MainPath: return "MainPath";
    case GenerationStatus::Branching: return "Branching";
    case GenerationStatus::PostProcessing: return "PostProcessing";
    case GenerationStatus::Complete: return "Complete";
    case GenerationStatus::Failed: return "Failed";
    }
    // Reached only by a value that is none of the enumerators.
    return "Unknown";
}

DungeonGenerator::~DungeonGenerator() = default;

// Registering a callback again replaces its earlier entry and gives it a new order number. With
// equal priorities, registering A, B, then A again runs B before A.
void DungeonGenerator::RegisterPostProcessStep(const PostProcessCallback& callback, int32_t priority, PostProcessPhase phase) {
    if (!callback) throw ArgumentNullException("callback");
    UnregisterPostProcessStep(callback);
    _steps.push_back({callback, priority, phase, _nextStepOrder++});
}

bool DungeonGenerator::UnregisterPostProcessStep(const PostProcessCallback& callback) {
    auto it = std::find_if(_steps.begin(), _steps.end(), [&callback](const Step& step) { return step.callback == callback; });
    if (it == _steps.end()) return false;
    _steps.erase(it);
    return true;
}

// Setting the status it already has tells nobody, so a retry that fails again on the main path
// sends no second notice. The field changes before the listeners run, so they read the new status
// from the generator.
void DungeonGenerator::ChangeStatus(GenerationStatus status) {
    if (_status == status) return;
    _status = status;
    Component* owner = _owner.Get();
    _statusChanged.InvokeGuarded(
        [owner](const std::exception& e) {
            Log::Error(std::string("A listener of the dungeon generator's status failed: ") + e.what(), owner);
        },
        *this, status);
}

// Cleans up before the status changes, so a listener told of Failed finds no partial dungeon. The
// result is false so that callers can return the call directly.
bool DungeonGenerator::Fail(const std::string& message) {
    Log::Error("The dungeon could not be generated: " + message, _owner.Get());
    DestroyDungeon();
    ChangeStatus(GenerationStatus::Failed);
    return false;
}

// The handles to the tiles and the dungeon are dropped before the root is destroyed, so code run
// by that destruction finds no dying dungeon through them. With no live root it only resets the
// handles.
void DungeonGenerator::DestroyDungeon() {
    _made.clear();
    _dungeon = nullptr;
    if (SceneObject* root = _root.Get()) Object::DestroyImmediate(root);
    _root = nullptr;
}

// Refused during a run because Instantiate and the steps still work on these objects. A step that
// calls it gets the exception, which RunSteps logs.
void DungeonGenerator::Clear() {
    if (_generating) throw InvalidOperationException("The dungeon cannot be cleared while it is being generated.");
    DestroyDungeon();
    ChangeStatus(GenerationStatus::NotStarted);
}

bool DungeonGenerator::Generate() {
    if (_generating) throw InvalidOperationException("The dungeon is already being generated.");
    // A listener, the hook or a step may destroy the owner (and this generator with it): it stays until
    // Generate returns, after the flag below is cleared.
    BusyScope busy(_owner.Get());
    FlagScope generating(_generating);
    _attemptCount = 0;
    ChangeStatus(GenerationStatus::PreProcessing);
    // The PreProcessing listeners have run by now, while the previous dungeon still stood. The
    // flow is read after them, so what it is set to at this point is what counts.
    DestroyDungeon();
    const DungeonFlow* flow = _flow.Get();
    if (flow == nullptr) return Fail("it has no flow.");
    // The plan reads the flow throughout.
    BusyScope flowBusy(flow);

    // A random seed must be drawn before the scope below starts, or it would come from the seeded
    // sequence. It is kept apart from _seed, which stays as set, and is stored on the dungeon so
    // that a random result can be generated again.
    _chosenSeed = _shouldRandomizeSeed ? Random::Range(0, std::numeric_limits<int32_t>::max()) : _seed;
    // Seeded once for the run, not once per attempt: seeding again would make a retry repeat the
    // draws that had just failed.
    RandomScope scope(_chosenSeed);
    Detail::LayoutPlanner planner(*flow);
    std::string error;
    if (!planner.Prepare(error)) return Fail(error);
    Detail::DungeonLayout layout;
    bool laidOut = false;
    // With a limit of 0 the loop is skipped and the run fails after 0 attempts.
    while (!laidOut && _attemptCount < _maxAttemptCount) {
        ++_attemptCount;
        // The planner reports which part it is working on. A retry after a failed branch takes the
        // status from Branching back to MainPath.
        laidOut = planner.Attempt(layout, error, [this](bool branching) {
            ChangeStatus(branching ? GenerationStatus::Branching : GenerationStatus::MainPath);
        });
    }
    if (!laidOut)
        return Fail("the flow '" + flow->name() + "' could not be laid out in " + std::to_string(_attemptCount) +
                    " attempts (the last: " + error + ").");

    ChangeStatus(GenerationStatus::PostProcessing);
    // Instantiate has already called Fail when it returns false, so nothing more is reported here.
    if (!Instantiate(layout)) return false;
    RunSteps(PostProcessPhase::BeforeBuiltIn);
    if (_dungeon.Get() == nullptr) return Fail("the dungeon was destroyed while it was post-processed.");
    // Sits between the two phases: BeforeBuiltIn steps run before locks and keys are written,
    // AfterBuiltIn steps can read them.
    ApplyLocksAndKeys(layout);
    RunSteps(PostProcessPhase::AfterBuiltIn);
    if (_dungeon.Get() == nullptr) return Fail("the dungeon was destroyed while it was post-processed.");
    _made.clear();
    ChangeStatus(GenerationStatus::Complete);
    return _status == GenerationStatus::Complete;
}

// Makes the tiles in layout order and links each to its parent as it goes, then fills the
// dungeon's lists and sets the blockers and connectors. Each failure return goes through Fail, so
// the caller never keeps part of a dungeon.
bool DungeonGenerator::Instantiate(const Detail::DungeonLayout& layout) {
    Component* owner = _owner.Get();
    SceneObject* root = SceneObject::Create("Dungeon", owner != nullptr ? &owner->transform() : nullptr);
    _root = Handle<SceneObject>(root);
    Dungeon* dungeon = root->AddComponent<Dungeon>();
    _dungeon = Handle<Dungeon>(dungeon);
    dungeon->_flow = _flow;
    dungeon->_seed = _chosenSeed;
    _made.clear();
    _made.reserve(layout.tiles.size());
    std::vector<Doorway*> doorways;
    for (std::size_t i = 0; i < layout.tiles.size(); ++i) {
        // The root and the template are looked up anew for each tile, because making the previous
        // one may have run code that destroyed them.
        const Detail::PlacedTile& placed = layout.tiles[i];
        const ObjectTemplate* tileTemplate = layout.shapes[static_cast<std::size_t>(placed.shape)].tileTemplate.Get();
        SceneObject* parent = _root.Get();
        if (parent == nullptr) return Fail("the dungeon's root was destroyed while its tiles were made.");
        if (tileTemplate == nullptr) return Fail("a tile template was destroyed while the dungeon was generated.");
        SceneObject* made = nullptr;
        try {
            if (IDungeonObjectInstantiator* hook = _instantiator.Get())
                made = hook->Instantiate(*tileTemplate, placed.position, placed.rotation, &parent->transform());
            else
                made = Engine::Instantiate(*tileTemplate, placed.position, placed.rotation, &parent->transform());
        } catch (const std::exception& e) {
            return Fail("the tile '" + tileTemplate->name() + "' could not be made: " + e.what());
        }
        Tile* tile = made != nullptr ? made->GetComponent<Tile>() : nullptr;
        if (tile == nullptr) return Fail("the tile '" + tileTemplate->name() + "' was not made.");
        // The layout refers to doorways by index. A tile with another number of them, from the
        // hook for instance, would shift those indices or put them out of range.
        made->GetComponentsInChildren(doorways, true);
        if (doorways.size() != layout.shapes[static_cast<std::size_t>(placed.shape)].doorways.size())
            return Fail("the tile '" + tileTemplate->name() + "' was made with other doorways than its template has.");
        tile->_placement = placed.placement;
        tile->_worldBounds = placed.worldBounds;
        tile->_dungeon = _dungeon;
        tile->_doorways.clear();
        for (Doorway* doorway : doorways) {
            doorway->_tile = Handle<Tile>(tile);
            tile->_doorways.emplace_back(doorway);
        }
        // A negative index means there is none, as for a tile that is not attached to another.
        if (placed.entrance >= 0) tile->_entrance = tile->_doorways[static_cast<std::size_t>(placed.entrance)];
        if (placed.parent >= 0) {
            // Relies on a parent coming before its children in the layout: tile 3 with parent 1
            // reads _made[1], which is already filled.
            Tile* from = _made[static_cast<std::size_t>(placed.parent)].Get();
            if (from == nullptr) return Fail("a tile was destroyed while the dungeon's tiles were made.");
            Doorway* exit = from->_doorways[static_cast<std::size_t>(placed.parentDoorway)].Get();
            Doorway* entrance = tile->_entrance.Get();
            // Both sides are linked or neither is, so the two doorways agree on whether they are
            // used.
            if (exit != nullptr && entrance != nullptr) {
                exit->_connected = Handle<Doorway>(entrance);
                entrance->_connected = Handle<Doorway>(exit);
            }
        }
        _made.emplace_back(tile);
    }
    Dungeon* live = _dungeon.Get();
    if (live == nullptr) return Fail("the dungeon's root was destroyed while its tiles were made.");
    // The layout lists the main path first. With 7 tiles and a mainPathCount of 5, indices 0 to 4
    // go to the main path and 5 and 6 to the branches.
    for (std::size_t i = 0; i < _made.size(); ++i) {
        live->_allTiles.push_back(_made[i]);
        (static_cast<int32_t>(i) < layout.mainPathCount ? live->_mainPathTiles : live->_branchTiles).push_back(_made[i]);
    }
    // Only now is every connection known: wall off the unused openings.
    for (const Handle<Tile>& made : _made)
        if (Tile* tile = made.Get())
            for (const Handle<Doorway>& handle : tile->_doorways)
                if (Doorway* doorway = handle.Get()) doorway->ApplyUsage();
    return true;
}

// Pairs layout tiles with made ones by index. An earlier step may have destroyed single tiles or
// doorways; those are passed over and the rest still get their data.
void DungeonGenerator::ApplyLocksAndKeys(const Detail::DungeonLayout& layout) {
    for (std::size_t i = 0; i < layout.tiles.size() && i < _made.size(); ++i) {
        Tile* tile = _made[i].Get();
        if (tile == nullptr) continue;
        tile->_keys = layout.tiles[i].keys;
        for (const auto& [doorway, key] : layout.tiles[i].locks)
            if (Doorway* d = tile->_doorways[static_cast<std::size_t>(doorway)].Get()) d->_lockKey = key;
    }
}

// Works on a copy because a step may register or unregister steps, which would disturb a loop over
// _steps itself. A step registered during this round waits for a later one.
void DungeonGenerator::RunSteps(PostProcessPhase phase) {
    std::vector<Step> steps;
    for (const Step& step : _steps)
        if (step.phase == phase) steps.push_back(step);
    // Lower priorities run first, ties in order of registration: A with 5, B with 0 and C with 5
    // run as B, A, C.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    for (const Step& step : steps) {
        // A step unregistered by an earlier one does not run.
        if (std::none_of(_steps.begin(), _steps.end(), [&step](const Step& s) { return s.order == step.order; })) continue;
        // A step that throws is logged and the next one still runs; the dungeon is kept, and the
        // run does not fail for it.
        try {
            step.callback(*this);
        } catch (const std::exception& e) {
            Log::Error(std::string("A post-process step of the dungeon generator failed: ") + e.what(), _owner.Get());
        } catch (...) {
            Log::Error("A post-process step of the dungeon generator failed.", _owner.Get());
        }
    }
}

} // namespace Engine
