// Saving the game's records (every registered record class made, as a long session has them) into a
// fresh "Saves" folder: the main thread's part of SaveAll (the snapshot and the queueing), and the whole
// save until it is on disk (SaveAll, then Flush). Reports time and allocations per save, and apart
// those SaveAll makes on the main thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/di/DiContainer.h"
#include "engine/files/Folders.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TempFolder.h"
#include "game/save/GameSaveRecords.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/saving/SaveDataTypes.h"

namespace {

// A persistent-data folder of its own, the installer in a container and every record class resolved.
class SavingScene {
public:
    SavingScene() {
        Engine::Application::Reset();
        Engine::Folders::SetPersistentDataPath(_root.path());
        Verrin::Saving::SaveDataInstaller::ResetState();
        Verrin::Saving::SaveDataTypes::Clear();
        Verrin::WildWeave::Save::RegisterGameSaveRecords();
        _container = Engine::DI::DiContainer::Create();
        auto* installer = Engine::SceneObject::Create("Save Data")->AddComponent<Verrin::Saving::SaveDataInstaller>();
        _container->Install(*installer);
        for (const auto& type : Verrin::Saving::SaveDataTypes::SaveDataClasses())
            _container->ResolveErased(Engine::DI::InjectContext{type.type, {}, Engine::DI::InjectSource::Any, false, nullptr});
    }
    ~SavingScene() {
        Verrin::Saving::SaveDataInstaller::ResetState();
        Engine::Application::Reset();
        Verrin::Saving::SaveDataTypes::Clear();
        Engine::Folders::SetPersistentDataPath({});
    }
    static double Records() { return static_cast<double>(Verrin::Saving::SaveDataInstaller::SaveDatas().size()); }

private:
    const EngineTesting::TempFolder _root{"ww-bench-saving"};
    std::shared_ptr<Engine::DI::DiContainer> _container;
};

// The main thread's part only: each save timed by hand, the wait for its writes left out.
void BM_SaveAllMainThread(benchmark::State& state) {
    SavingScene scene;
    Verrin::Saving::SaveDataInstaller::SaveAll();
    Verrin::Saving::SaveDataInstaller::Flush(); // the folder and the first files made
    std::uint64_t mainThread = 0;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            const std::uint64_t before = Bench::ThreadAllocationCount();
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(Verrin::Saving::SaveDataInstaller::SaveAll());
            const auto end = std::chrono::steady_clock::now();
            mainThread += Bench::ThreadAllocationCount() - before;
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            Verrin::Saving::SaveDataInstaller::Flush();
        }
    }
    state.counters["records"] = SavingScene::Records();
    // SaveAll's own, on the main thread (allocs/op also counts the writer's, in Flush's wait).
    state.counters["saveall_allocs/op"] =
        static_cast<double>(mainThread) / static_cast<double>(state.iterations() == 0 ? 1 : state.iterations());
}
BENCHMARK(BM_SaveAllMainThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole save, until every record is on disk.
void BM_SaveAllUntilOnDisk(benchmark::State& state) {
    SavingScene scene;
    Verrin::Saving::SaveDataInstaller::SaveAll();
    Verrin::Saving::SaveDataInstaller::Flush();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            benchmark::DoNotOptimize(Verrin::Saving::SaveDataInstaller::SaveAll());
            benchmark::DoNotOptimize(Verrin::Saving::SaveDataInstaller::Flush());
        }
    }
    state.counters["records"] = SavingScene::Records();
}
BENCHMARK(BM_SaveAllUntilOnDisk)->Unit(benchmark::kMillisecond);

} // namespace
