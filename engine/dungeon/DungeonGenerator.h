#pragma once
// The layout generator: lays out a flow's tiles doorway to doorway and makes them.
//
// Generate, in order (the status changes as it goes, each change raised on OnGenerationStatusChanged):
//   PreProcessing   checks the flow (below) and clears the dungeon made before;
//   MainPath        draws the main path's length and places its tiles from the start node to the goal;
//   Branching       hangs the branches on the lines' tiles;
//   PostProcessing  makes the tiles (through the instantiation hook when one is set, else by plain
//                   instantiation) under a new root "Dungeon", joins their doorways and shows each
//                   doorway's blockers (unused) or connectors (used), then runs the post-process steps: those
//                   registered BeforeBuiltIn, the built-in step (locks and keys onto doorways and tiles),
//                   then those registered AfterBuiltIn, each phase by priority (lowest first; ties in the
//                   order of registration);
//   Complete.
// Each new tile is turned about the world's up axis so that one of its doorways faces a free doorway of
// the same socket size on the tile before it, and set where the two meet; its box may touch but never
// overlap another tile's. Choices are drawn tile by tile (tiles by weight, doorways in random order);
// when no choice fits, the generator goes back to the tile before and takes its next choice. A branch
// that cannot be placed is dropped (in Global mode it is tried on another tile first). An attempt that
// runs out of choices (or of its budget, or finds no place for a required injected tile or a lock) starts
// again; after maxAttemptCount attempts the status is Failed.
//
// Every draw happens in one random scope opened with the seed (the chosen seed: a fresh one drawn from
// the global generator when shouldRandomizeSeed is set), so one seed gives the same dungeon and the
// game's other random sequence goes on where it was.
//
// Bad input fails the generation with an error in the log and places nothing: no flow; a node or a
// line's archetype without tiles; a tile template without a Tile on its root; a doorway whose forward
// axis is not level; a doorway whose socket size matches no doorway of the flow's tiles. A tile that the
// hook does not make (or throws for) fails it the same way, with what was made cleared.
//
// Clear destroys the dungeon at once (every placed tile). Generate and Clear from inside a generation
// (a status listener, the hook, a post-process step) are refused with InvalidOperationException.
// Listeners and steps are guarded: what they throw is logged, and the generation goes on. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/dungeon/Dungeon.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/IDungeonObjectInstantiator.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace Detail {
struct DungeonLayout;
}

enum class GenerationStatus { NotStarted, PreProcessing, MainPath, Branching, PostProcessing, Complete, Failed };

const char* ToString(GenerationStatus status) noexcept;

enum class PostProcessPhase { BeforeBuiltIn, AfterBuiltIn };

class DungeonGenerator {
public:
    using StatusChangedHandler = Delegate<void(DungeonGenerator&, GenerationStatus)>;
    using PostProcessCallback = Delegate<void(DungeonGenerator&)>;

    // The dungeon's root goes under the owner's object (null: at the root of the active scene), which is
    // kept from destruction while a generation runs.
    explicit DungeonGenerator(Component* owner = nullptr) : _owner(owner) {}
    DungeonGenerator(const DungeonGenerator&) = delete;
    DungeonGenerator& operator=(const DungeonGenerator&) = delete;
    ~DungeonGenerator();

    int32_t seed() const noexcept { return _seed; }
    void SetSeed(int32_t seed) noexcept { _seed = seed; }
    bool shouldRandomizeSeed() const noexcept { return _shouldRandomizeSeed; }
    void SetShouldRandomizeSeed(bool value) noexcept { _shouldRandomizeSeed = value; }
    // The seed the last generation used.
    int32_t chosenSeed() const noexcept { return _chosenSeed; }
    Handle<DungeonFlow> dungeonFlow() const noexcept { return _flow; }
    void SetDungeonFlow(DungeonFlow* flow) noexcept { _flow = Handle<DungeonFlow>(flow); }
    int32_t maxAttemptCount() const noexcept { return _maxAttemptCount; }
    // At least 1.
    void SetMaxAttemptCount(int32_t count) noexcept { _maxAttemptCount = count < 1 ? 1 : count; }
    // The attempts the last generation took.
    int32_t attemptCount() const noexcept { return _attemptCount; }
    // Null: plain instantiation.
    const Ref<IDungeonObjectInstantiator>& instantiator() const noexcept { return _instantiator; }
    void SetInstantiator(Ref<IDungeonObjectInstantiator> instantiator) { _instantiator = std::move(instantiator); }

    GenerationStatus status() const noexcept { return _status; }
    bool isGenerating() const noexcept { return _generating; }
    CallbackList<void(DungeonGenerator&, GenerationStatus)>& OnGenerationStatusChanged() noexcept { return _statusChanged; }

    // A step run after the tiles are made; registering the same callback again moves it.
    void RegisterPostProcessStep(const PostProcessCallback& callback, int32_t priority = 0,
                                 PostProcessPhase phase = PostProcessPhase::AfterBuiltIn);
    bool UnregisterPostProcessStep(const PostProcessCallback& callback);

    // True when the status ends Complete.
    bool Generate();
    void Clear();
    // The dungeon being post-processed, then the one of the last complete generation; null before, after
    // Clear and after a failure.
    Dungeon* currentDungeon() const noexcept { return _dungeon.Get(); }

private:
    struct Step {
        PostProcessCallback callback;
        int32_t priority = 0;
        PostProcessPhase phase = PostProcessPhase::AfterBuiltIn;
        uint64_t order = 0;
    };

    void ChangeStatus(GenerationStatus status);
    bool Fail(const std::string& message);
    bool Instantiate(const Detail::DungeonLayout& layout);
    void ApplyLocksAndKeys(const Detail::DungeonLayout& layout);
    void RunSteps(PostProcessPhase phase);
    void DestroyDungeon();

    Handle<Component> _owner;
    int32_t _seed = 0;
    bool _shouldRandomizeSeed = true;
    int32_t _chosenSeed = 0;
    int32_t _maxAttemptCount = 20;
    int32_t _attemptCount = 0;
    Handle<DungeonFlow> _flow;
    Ref<IDungeonObjectInstantiator> _instantiator;
    GenerationStatus _status = GenerationStatus::NotStarted;
    bool _generating = false;
    CallbackList<void(DungeonGenerator&, GenerationStatus)> _statusChanged;
    std::vector<Step> _steps;
    uint64_t _nextStepOrder = 0;
    Handle<SceneObject> _root;
    Handle<Dungeon> _dungeon;
    // The placed tiles' instances while post-processing, in the layout's order.
    std::vector<Handle<Tile>> _made;
};

} // namespace Engine
