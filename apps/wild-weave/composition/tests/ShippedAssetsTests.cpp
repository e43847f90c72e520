// The content the game ships in assets/data, loaded as the runner boots with nothing added: every file's
// assets with their authored values, the gesture graphs compiled on the body history, the hand shape
// that starts locomotion on the rig's hands, the haptic actions given the executor. And the loader's
// folder walk: sub-folders, a stable order, a missing folder.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameBoot.h"
#include "apps/wild-weave/composition/GameDataAssets.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/testing/TempFolder.h"
#include "game/magic/VibrationTriggerEffectSO.h"
#include "packages/ai/assets/ActionAssets.h"
#include "game/magic/WeaponTriggerEffectSO.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/shield/WildWeaveShieldSettings.h"
#include "game/mural/types/MuralSO.h"
#include "game/timed-events/PrefabTimedEventSO.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/HandGestureSO.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/input/haptics/BaseHapticActionSO.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/input/haptics/IHapticsExecutor.h"

namespace ShippedAssetsTests {

using Verrin::Common::AssetRegistry;
namespace fs = std::filesystem;

namespace {

// Gives the tests below a way to reach the loaded set. It is resolved from the project container,
// so a test has to call Boot before it calls Loaded.
class ShippedAssetsTest : public GameTest::GameBoot {
protected:
    static std::shared_ptr<WildWeave::GameDataAssets> Loaded() {
        return Engine::GameRuntime::ProjectContainer()->Resolve<WildWeave::GameDataAssets>();
    }
};

// The assets the files under the folder hold: one per object, or one per entry of an array.
std::size_t AssetsInFiles(const fs::path& folder) {
    std::size_t count = 0;
    // The walk goes into sub-folders, as the loader's does, so that the two totals can be
    // compared.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // A probe grid is one asset per file and is counted without being opened. It then falls
        // through to the next line, which skips it for not ending in .json.
        if (entry.is_regular_file() && entry.path().extension() == WildWeave::GameDataAssets::ProbeGridExtension) ++count;
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // Malformed JSON throws here, which fails the calling test instead of leaving the file out
        // of the count.
        const nlohmann::json document = nlohmann::json::parse(in);
        // An array of three entries adds 3, an empty array adds 0 and a single object adds 1.
        count += document.is_array() ? document.size() : 1;
    }
    return count;
}

// Turns a check on one asset type into a check on the base type, so that checks for different
// types fit in one table. T has to be spelled out at the call, because it cannot be deduced from a
// lambda.
template <class T>
std::function<bool(const Engine::Object&)> As(std::function<bool(const T&)> authored) {
    // The check is captured by copy, since the returned function outlives the parameter.
    return [authored](const Engine::Object& asset) {
        // The cast is on a pointer, so an asset of another type gives null and then false, where a
        // reference cast would throw.
        const T* typed = dynamic_cast<const T*>(&asset);
        return typed != nullptr && authored(*typed);
    };
}

// One row of the table: the name the asset is registered under, and the check that its type and
// values are the authored ones.
struct ShippedAsset {
    const char* name;
    std::function<bool(const Engine::Object&)> authored;
};

} // namespace

// Compares the loaded total with the files, then checks named assets by value, then the references
// and injection that need a running scene, and last the release at shutdown. The order matters,
// because nothing can be resolved or found after the shutdown.
TEST_F(ShippedAssetsTest, TheRunnerLoadsEveryShippedAssetWithItsAuthoredValues) {
    Boot(true);
    const auto loaded = Loaded();
    // Without this, an empty folder would pass the next check as 0 equal to 0.
    ASSERT_GT(loaded->Count(), 0u) << "no data asset was loaded from " << WildWeave::GameDataAssets::DefaultFolder();
    // Of two assets with the same name only the first is kept, so equality here also shows that no
    // two shipped assets share a name.
    EXPECT_EQ(loaded->Count(), AssetsInFiles(WildWeave::GameDataAssets::DefaultFolder())) << "every asset of every file";

    using namespace WildWeave;
    using Verrin::Gestures::HandGestureSO;
    using Verrin::Input::HapticActionSO;
    // Fractions are compared with ==, so the literals need their f suffix: a float holding 0.1f is
    // not equal to the double 0.1.
    const ShippedAsset shipped[] = {
        {"Default Wild Weave Settings", As<WildWeaveSettings>([](const WildWeaveSettings& s) {
             return s.CastParticlesAmountOnSingleThrow() == 50 && s.SimulatedParticlesMax() == 500 &&
                    s.MaxCastPerBooster() == 5 && s.EnergySphereSettings().MinParticleCount == 50;
         })},
        {"Shield Settings", As<WildWeaveShieldSettings>([](const WildWeaveShieldSettings& s) {
             // The hit haptics are compared by address with the registered asset. The extra null
             // check is needed because two nulls would also compare equal.
             return s.FadeDuration() == 0.1f && s.RotationalAngle() == 30.0f &&
                    s.ShieldHaptics() == nullptr &&
                    s.HitHaptics() == AssetRegistry::Find<HapticActionSO>("Shield Hit Haptics") && s.HitHaptics() != nullptr;
         })},
        {"Lightning Trigger Effect", As<VibrationTriggerEffectSO>([](const VibrationTriggerEffectSO& e) {
             return e.position() == 2 && e.frequency() == 40;
         })},
        {"Neutron Orb Trigger Effect", As<WeaponTriggerEffectSO>([](const WeaponTriggerEffectSO& e) {
             return e.startPosition() == 3 && e.endPosition() == 6;
         })},
        {"Tornado Trigger Effect", As<VibrationTriggerEffectSO>([](const VibrationTriggerEffectSO& e) { return e.amplitude() == 3; })},
        {"Gather Haptics", As<HapticActionSO>([](const HapticActionSO& h) { return h._duration == 0.15f; })},
        {"Cast Haptics", As<HapticActionSO>([](const HapticActionSO& h) { return h._duration == 0.1f; })},
        {"Shield Hit Haptics", As<HapticActionSO>([](const HapticActionSO& h) { return h._duration == 0.08f; })},
        {"Button Press Haptics", As<HapticActionSO>([](const HapticActionSO& h) { return h._duration == 0.05f; })},
        {"Button Release Haptics", As<HapticActionSO>([](const HapticActionSO& h) { return h._duration == 0.04f; })},
        {"Knob Switch Haptics", As<HapticActionSO>([](const HapticActionSO& h) { return h._duration == 0.06f; })},
        {"Knob Step Haptics", As<HapticActionSO>([](const HapticActionSO& h) { return h._duration == 0.02f; })},
        {"Kick Back Haptics", As<HapticActionSO>([](const HapticActionSO& h) { return h._duration == 0.1f; })},
        {"Well Crank Turn Haptics", As<HapticActionSO>([](const HapticActionSO& h) { return h._duration == 0.1f && h._looping; })},
        {"Well Crank Edge Haptics", As<HapticActionSO>([](const HapticActionSO& h) { return h._duration == 0.08f; })},
        {"Locomotion Gesture", As<HandGestureSO>([](const HandGestureSO& g) {
             // The thumb's range ends at 0.3 while the little finger's starts at 0.6, so the two
             // fingers are held to different parts of the scale.
             return g._thumbRange.ShouldOverride() && g._thumbRange.Value().max == 0.3f && g._littleRange.Value().min == 0.6f;
         })},
        {"Mural", As<Verrin::WildWeave::MuralSO>([](const Verrin::WildWeave::MuralSO& m) {
             // Level 4 gives piece index 3, one less than the level.
             return m.ID() == 1 && m.LevelCount() == 6 && m.MaxLevel() == 6 && m.LevelToPieceIndex(4) == 3;
         })},
        {"Tower Visitor", As<PrefabTimedEventSO>([](const PrefabTimedEventSO& e) {
             // Every 10800 seconds, shifted by 900.
             return e.Interval().ConvertToSeconds() == 3 * 3600 && e.Offset().ConvertToSeconds() == 15 * 60;
         })},
        {"Blinking Eyes Tree", As<PrefabTimedEventSO>([](const PrefabTimedEventSO& e) {
             return e.Interval().ConvertToSeconds() == 3600 && e.Offset().ConvertToSeconds() == 30 * 60;
         })},
        {"Agent Idle", As<Verrin::AI::Actions::IdleScriptableObject>([](const Verrin::AI::Actions::IdleScriptableObject& i) {
             return i.IdleRange().min == 1.0f && i.IdleRange().max == 2.0f;
         })},
        {"Agent Move To Transform", As<Verrin::AI::Actions::MoveToTransformScriptableObject>(
                                        [](const Verrin::AI::Actions::MoveToTransformScriptableObject& m) {
                                            return m.DistanceOffsetFromTarget() == 0.0f && !m.ShouldGazeAtTarget();
                                        })},
        {"Silverfish Animator", As<Engine::AnimatorController>([](const Engine::AnimatorController& c) {
             const auto& p = c.parameters();
             // The size is tested first, so p[0] and p[1] are only read when both exist.
             return p.size() == 2 && p[0].name == "isIdle" && p[1].name == "isDead" &&
                    p[1].type == Engine::AnimatorControllerParameterType::Bool && !p[1].defaultBool;
         })},
        {"Garden Gnome Mesh", As<Engine::Mesh>([](const Engine::Mesh& m) {
             // With 13 shapes the indices run from 0 to 12, so this pins both the first and the
             // last one.
             return m.blendShapeCount() == 13 && m.GetBlendShapeName(0) == "Pose Stand" && m.GetBlendShapeIndex("Belly") == 12 &&
                    m.bounds().size() == Engine::Vector3(0.26f, 0.45f, 0.26f);
         })},
    };
    for (const ShippedAsset& asset : shipped) {
        // The lookup is by name alone; an asset of the wrong type is found here and then refused
        // by its check.
        const Engine::Object* found = AssetRegistry::Find(asset.name);
        ASSERT_NE(found, nullptr) << asset.name;
        // An expectation, not an assertion, so one wrong value does not hide the rows after it.
        EXPECT_TRUE(asset.authored(*found)) << asset.name << " is not of its type or lacks its authored values";
    }

    // The hand shape is the asset, not one made in code, on both of the headset's hands.
    const auto content = Engine::GameRuntime::ProjectContainer()->Resolve<WildWeave::RigContent>();
    // Compares addresses, so a gesture with the same values but made elsewhere would fail.
    EXPECT_EQ(content->locomotionGesture.Get(), AssetRegistry::Find<HandGestureSO>(WildWeave::LocomotionGestureName));

    // Every haptic action is injected with the platform's executor.
    const auto executor = Scene().Resolve<Verrin::Input::IHapticsExecutor>();
    std::size_t haptics = 0;
    for (auto* action : loaded->OfType<Verrin::Input::BaseHapticActionSO<>>()) {
        ++haptics;
        // The executor is read through HapticActionSO, so an action of another class derived from
        // the base stops the test here.
        const auto* curve = dynamic_cast<HapticActionSO*>(action);
        ASSERT_NE(curve, nullptr) << action->name();
        EXPECT_EQ(curve->HapticsExecutor, executor) << action->name();
    }
    // Keeps the loop from passing with nothing to visit. Ten of these have a row in the table
    // above; the other is covered only by this loop. A haptic action added to or removed from the
    // data changes this number.
    EXPECT_EQ(haptics, 11u);

    // The handle is taken while the mural is alive, so that it can show afterwards that the object
    // itself is gone and not just its name in the registry.
    const Engine::Handle<Engine::Object> kept(AssetRegistry::Find("Mural"));
    // The shared pointer in loaded is still held here, so the release checked below does not wait
    // for that last reference to go.
    Engine::Application::Shutdown();
    EXPECT_EQ(kept.Get(), nullptr) << "released with the project context";
    EXPECT_EQ(AssetRegistry::Find("Mural"), nullptr);
}

// Takes the names from the graph files themselves, so a new graph is tried without being listed
// here; only the total at the end has to follow.
TEST_F(ShippedAssetsTest, TheShippedGestureGraphsLoadAndCompileOnTheBodyHistory) {
    Boot(true);
    const auto history = Scene().Resolve<Verrin::Gestures::IUserHistory>();
    std::size_t files = 0;
    // This walk stays in the one folder and counts each entry, so whatever is put there has to be
    // a graph file.
    for (const auto& entry : fs::directory_iterator(WildWeave::GameDataAssets::DefaultFolder() / "graphs")) {
        ++files;
        std::ifstream in(entry.path());
        // The file has to be one object with a name: at throws when the key is missing or when the
        // document is an array.
        const std::string name = nlohmann::json::parse(in).at("name").get<std::string>();
        Verrin::Gestures::BehaviorGraph* graph = AssetRegistry::Find<Verrin::Gestures::BehaviorGraph>(name);
        ASSERT_NE(graph, nullptr) << entry.path();
        ASSERT_NE(graph->GraphAsset(), nullptr) << name;
        // Only the absence of an exception matters, and the result is dropped. A graph that throws
        // is reported and the loop goes on to the next.
        EXPECT_NO_THROW(graph->Evaluate(history->GetFrame(0.0f))) << name << " does not compile";
    }
    EXPECT_EQ(files, 12u);
}

// The folder walk, without a boot: what it finds in sub-folders, in the order of the paths.
TEST(GameDataAssetsFolder, LoadsEverySubFolderInPathOrderAndTheFirstOfTwoNamesWins) {
    // The loader is meant to log an error here, so the echo is turned off to keep it out of the
    // test output.
    Engine::Log::SetEchoToStderr(false);
    const EngineTesting::TempFolder folder("ww-data-assets");
    // The parent folders are made first because a file stream does not create them. The stream is
    // a temporary, so the file is closed and complete when the statement ends.
    const auto write = [&](const fs::path& relative, const std::string& text) {
        fs::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative) << text;
    };
    // Both effects carry the same name, so the position is what tells which one was kept.
    const auto effect = [](int position) {
        return R"({"type": "VibrationTriggerEffectSO", "name": "Same", "_position": )" + std::to_string(position) + "}";
    };
    // The file in b is written before the one in a/deeper, so that the order of writing cannot
    // pass for the order of the paths.
    write("b/effect.json", effect(2));
    write("a/deeper/effect.json", effect(1));
    write("a/notes.txt", "not an asset");
    write("c/weapon.json", R"({"type": "WeaponTriggerEffectSO", "name": "Resist", "_startPosition": 4, "_endPosition": 7})");
    // Has to exist before the assets do, because the loader logs while it is constructed.
    Engine::LogCapture log;
    WildWeave::GameDataAssets assets(folder.path());
    // Three assets lie in the JSON files; the second "Same" is refused and the text file is
    // ignored, which leaves 2.
    EXPECT_EQ(assets.Count(), 2u);
    const auto* same = AssetRegistry::Find<WildWeave::VibrationTriggerEffectSO>("Same");
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->position(), 1) << "a/deeper comes before b";
    // The refused file is named in the error, so the author of the data can find the duplicate.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "b/effect.json"));
    const auto* resist = AssetRegistry::Find<WildWeave::WeaponTriggerEffectSO>("Resist");
    ASSERT_NE(resist, nullptr);
    EXPECT_EQ(resist->endPosition(), 7);
    // Disposing takes the names out of the registry, so same and resist must not be used past this
    // point.
    assets.Dispose();
    EXPECT_EQ(AssetRegistry::Find("Same"), nullptr);
    EXPECT_EQ(AssetRegistry::Find("Resist"), nullptr);
}

// The temporary folder exists but its data sub-folder is never made. The constructor has to come
// through that with an empty set and a logged error, not an exception.
TEST(GameDataAssetsFolder, AMissingFolderIsLoggedAndGivesNoAssets) {
    Engine::Log::SetEchoToStderr(false);
    const EngineTesting::TempFolder folder("ww-data-assets");
    Engine::LogCapture log;
    WildWeave::GameDataAssets assets(folder / "data");
    EXPECT_EQ(assets.Count(), 0u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "does not exist"));
}

} // namespace ShippedAssetsTests
