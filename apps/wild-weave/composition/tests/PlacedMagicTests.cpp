// The magic and the timed world events the scene files place, found after the game has run as the runner
// runs it, on each platform, with nothing added by the test: the held magic with its default cast and
// spells under the game object, each hand's magic made by the hand's template, and the data assets they
// name.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/GameDataAssets.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/desktop/telekinesis/TelekinesisDesktopGrabHandler.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/cast/WildWeaveEffectCast.h"
#include "game/magic/held/InstantiateWWPrefabsOnHands.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/lightning/WildWeaveLightning.h"
#include "game/magic/neutron-orb/WildWeaveNeutronOrb.h"
#include "game/magic/shield/WildWeaveShield.h"
#include "game/magic/spectral-orb/WildWeaveSpectralOrb.h"
#include "game/magic/sword/WildWeaveSword.h"
#include "game/magic/telekinesis/MagicParticleTelekinesis.h"
#include "game/magic/telekinesis/TelekinesisForceApplier.h"
#include "game/magic/telekinesis/TelekinesisForceGrab.h"
#include "game/magic/telekinesis/TelekinesisGrabHandler.h"
#include "game/magic/telekinesis/TelekinesisHoverDurationManager.h"
#include "game/magic/telekinesis/TelekinesisHoverManager.h"
#include "game/magic/throw/WildWeaveThrow.h"
#include "game/magic/tornado/WildWeaveHandTornadoBehavior.h"
#include "game/magic/tornado/WildWeaveTornadoDetectionDesktop.h"
#include "game/magic/tornado/WildWeaveTornadoDetectionVR.h"
#include "game/timed-events/AudioTimedEventScheduler.h"
#include "packages/common/assets/AssetRegistry.h"

namespace PlacedMagicTests {

namespace {

template <typename T>
std::size_t CountOf() {
    return Engine::SceneManager::FindObjectsOfType<T>(true).size();
}

// How many of a component the scenes hold after the run, on the headset and on the flat screen.
struct Placed {
    const char* what;
    std::function<std::size_t()> count;
    std::size_t headset;
    std::size_t flatScreen;
};

const std::vector<Placed>& PlacedMagic() {
    using namespace WildWeave;
    static const std::vector<Placed> table = {
        {"held magic", &CountOf<WildWeaveBehavior>, 1, 1},
        {"default cast", &CountOf<WildWeaveEffectCast>, 1, 1},
        {"throw detection", &CountOf<WildWeaveThrow>, 1, 1},
        {"lightning", &CountOf<WildWeaveLightning>, 1, 1},
        {"neutron orb", &CountOf<WildWeaveNeutronOrb>, 1, 1},
        {"shield", &CountOf<WildWeaveShield>, 1, 1},
        {"spectral orb", &CountOf<WildWeaveSpectralOrb>, 1, 1},
        {"hand templates' magic", &CountOf<InstantiateWWPrefabsOnHands>, 2, 2},
        {"tornado on each hand", &CountOf<WildWeaveHandTornadoBehavior>, 2, 2},
        {"headset tornado detection", &CountOf<WildWeaveTornadoDetectionVR>, 2, 0},
        {"flat-screen tornado detection", &CountOf<WildWeaveTornadoDetectionDesktop>, 0, 2},
        {"sword on each hand", &CountOf<WildWeaveSword>, 2, 0},
        {"telekinesis of the held particles", &CountOf<MagicParticleTelekinesis>, 1, 1},
        {"telekinesis hover", &CountOf<TelekinesisHoverManager>, 1, 1},
        {"telekinesis hover duration", &CountOf<TelekinesisHoverDurationManager>, 1, 1},
        {"telekinesis grab on each hand", &CountOf<TelekinesisGrabHandler>, 2, 0},
        {"flat-screen telekinesis grab on each hand", &CountOf<TelekinesisDesktopGrabHandler>, 0, 2},
        {"telekinesis force on each hand", &CountOf<TelekinesisForceApplier>, 2, 2},
        {"telekinesis force grab on each hand", &CountOf<TelekinesisForceGrab>, 2, 0},
        {"the tower's timed world events", &CountOf<AudioTimedEventScheduler>, 1, 1},
    };
    return table;
}

class PlacedMagicTest : public GameTest::GameBoot, public ::testing::WithParamInterface<bool> {};

TEST_P(PlacedMagicTest, TheScenesHoldTheMagicOfThePlatformAfterTheRun) {
    const bool headset = GetParam();
    Boot(headset);
    Frames(600);

    const auto assets = Engine::GameRuntime::ProjectContainer()->Resolve<WildWeave::GameDataAssets>();
    ASSERT_GT(assets->Count(), 0u) << "no data asset was loaded";
    for (const Placed& placed : PlacedMagic())
        EXPECT_EQ(placed.count(), headset ? placed.headset : placed.flatScreen) << placed.what;

    // Every component above is in the game's object and runs: the held magic is bound for the scene
    // and holds the shipped settings, not a default of its own.
    const auto behaviors = Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveBehavior>(true);
    ASSERT_EQ(behaviors.size(), 1u);
    WildWeave::WildWeaveBehavior* behavior = behaviors.front();
    EXPECT_TRUE(behavior->sceneObject().activeInHierarchy());
    EXPECT_TRUE(behavior->isActiveAndEnabled());
    ASSERT_NE(behavior->sceneObject().transform().parent(), nullptr);
    EXPECT_EQ(behavior->sceneObject().transform().parent()->sceneObject().name(), "Game");
    EXPECT_EQ(Scene().Resolve<WildWeave::WildWeaveBehavior>().get(), behavior);
    WildWeave::WildWeaveSettings* shipped =
        Verrin::Common::AssetRegistry::Find<WildWeave::WildWeaveSettings>("Default Wild Weave Settings");
    ASSERT_NE(shipped, nullptr) << "the magic's settings are not among the loaded data assets";
    EXPECT_EQ(behavior->GetSettings(), shipped);
    for (WildWeave::InstantiateWWPrefabsOnHands* hand :
         Engine::SceneManager::FindObjectsOfType<WildWeave::InstantiateWWPrefabsOnHands>(true))
        EXPECT_NE(hand->Instance(), nullptr) << "a hand made no magic";
}

INSTANTIATE_TEST_SUITE_P(Platforms, PlacedMagicTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Headset" : "FlatScreen"; });

} // namespace

} // namespace PlacedMagicTests
