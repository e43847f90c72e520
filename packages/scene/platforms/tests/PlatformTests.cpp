/*
 * Checks the mask arithmetic, the provider lookup and the component's one-time decision. The mask
 * cases form a table, the lookup tests bind a fixed provider in a project context and read it
 * through the static methods, and the component test steps the frame loop by hand before and after
 * a rig manager exists. A provider already kept wins over one bound later, so the lookup tests
 * need to begin with no provider left in the engine's state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/EngineState.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/FrameLoop.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"
#include "packages/scene/user/testing/RigTestSupport.h"

namespace PlatformTests {

using namespace Verrin::WildWeave;
using Verrin::Scene::User::Tests::RigFixture;
using IncludeExclude = PlatformMask::IncludeExclude;

namespace {

// Reports the platform it was given and is a Steam Deck on every platform. The fallback for
// IsSteamDeck is false, so a true answer shows that it came from a bound provider.
class FixedProvider final : public Verrin::Scene::IPlatformProvider {
public:
    explicit FixedProvider(Platform platform) : platform(platform) {}
    Platform CurrentPlatform() const override { return platform; }
    bool IsSteamDeck() const override { return true; }
    // Writable, so a test that holds the shared pointer can change the answer after binding.
    Platform platform;
};

// No bits set, the same value CurrentPlatform falls back to without a provider.
constexpr Platform None = static_cast<Platform>(0);

} // namespace

TEST(PlatformMaskTest, IncludesAndExcludes) {
    // Pins the numbers of the combined platforms at compile time, so a renumbered bit fails the
    // build instead of quietly shifting a group. VR is 127, the lowest seven bits; 78 is 64 + 8 +
    // 4 + 2 and so lies wholly inside it, while ScreenMode, 3968, begins at bit 128 and shares
    // nothing with it.
    static_assert(static_cast<int32_t>(Platform::Quest) == 563 && static_cast<int32_t>(Platform::ScreenMode) == 3968 &&
                  static_cast<int32_t>(Platform::PC) == 646 && static_cast<int32_t>(Platform::Android) == 2097 &&
                  static_cast<int32_t>(Platform::Mobile) == 3121 && static_cast<int32_t>(Platform::Console) == 328 &&
                  static_cast<int32_t>(Platform::VR) == 127 && static_cast<int32_t>(Platform::PCVRAndPSVR) == 78);
    // One row of the table: `includes` is the answer expected from Includes, and Excludes must
    // give the opposite.
    struct Case {
        PlatformMask mask;
        Platform platform;
        bool includes;
    };
    // The default mask acts here like an Exclude with an empty list: a platform with a bit set
    // lies outside that list and is included, while None has no bit that could be outside and is
    // not.
    const Case cases[] = {
        {PlatformMask{}, Platform::Quest2, true},
        {PlatformMask{}, Platform::SteamScreenMode, true},
        {PlatformMask{}, None, false},
        {{IncludeExclude::Include, Platform::MetaStore}, Platform::Quest2, true},
        {{IncludeExclude::Include, Platform::MetaStore}, Platform::SteamVR, false},
        // Every bit must be listed to be included...
        {{IncludeExclude::Include, Platform::Quest2}, Platform::Quest2 | Platform::QuestPro, false},
        // ...and one unlisted bit is enough to be outside an exclusion.
        {{IncludeExclude::Exclude, Platform::Quest2}, Platform::Quest2 | Platform::QuestPro, true},
        {{IncludeExclude::Exclude, Platform::PlayStation}, Platform::PSVR2, false},
        {{IncludeExclude::Include, Platform::Quest1}, None, true},
        {{IncludeExclude::Exclude, Platform::VR}, None, false},
    };
    for (const Case& c : cases) {
        // Adds the platform's number to a failure message, since the rows share the same two
        // expectations.
        SCOPED_TRACE(static_cast<int32_t>(c.platform));
        EXPECT_EQ(c.mask.Includes(c.platform), c.includes);
        EXPECT_EQ(c.mask.Excludes(c.platform), !c.includes);
    }
}

// Zero has no bit outside a group, so the group checks all pass together, even for groups that
// share no bits. A single true is therefore no proof that the platform is known.
TEST(PlatformSpecificObjectTest, WithoutProviderThePlatformIsUnknownAndInEveryGroup) {
    EXPECT_EQ(PlatformSpecificObject::CurrentPlatform(), None);
    EXPECT_FALSE(PlatformSpecificObject::IsSteamDeck());
    EXPECT_TRUE(PlatformSpecificObject::IsDesktop() && PlatformSpecificObject::IsMobile() &&
                PlatformSpecificObject::IsConsole() && PlatformSpecificObject::IsPC() &&
                PlatformSpecificObject::IsMetaStore() && PlatformSpecificObject::IsSteamStore() &&
                PlatformSpecificObject::IsPlaystationStore() && PlatformSpecificObject::IsIosStore());

    // A provider bound later is found at the next read, and then kept.
    Engine::DI::ProjectContext project;
    project.Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(std::make_shared<FixedProvider>(Platform::Quest2));
    EXPECT_EQ(PlatformSpecificObject::CurrentPlatform(), Platform::Quest2);
    EXPECT_TRUE(PlatformSpecificObject::IsSteamDeck());
}

TEST(PlatformSpecificObjectTest, TheProviderIsKeptForTheRunOnly) {
    {
        Engine::DI::ProjectContext project;
        project.Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(std::make_shared<FixedProvider>(Platform::Quest2));
        // This read fills the slot; without it there would be no kept provider for the teardown to
        // drop.
        EXPECT_EQ(PlatformSpecificObject::CurrentPlatform(), Platform::Quest2);
    }
    // Empties the slot, so the next read searches the new container. A slot still filled would go
    // on answering Quest2.
    Engine::EngineState::Teardown();
    Engine::DI::ProjectContext next;
    next.Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(std::make_shared<FixedProvider>(Platform::SteamScreenMode));
    EXPECT_EQ(PlatformSpecificObject::CurrentPlatform(), Platform::SteamScreenMode);
}

// A group check asks whether all bits of the current platform lie in the group, not whether the
// two merely overlap.
TEST(PlatformSpecificObjectTest, OnQuest2TheStoreAndMobileGroupsMatch) {
    Engine::DI::ProjectContext project;
    project.Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(std::make_shared<FixedProvider>(Platform::Quest2));
    EXPECT_TRUE(PlatformSpecificObject::IsMetaStore());
    EXPECT_TRUE(PlatformSpecificObject::IsMobile());
    EXPECT_TRUE((PlatformMask{IncludeExclude::Include, Platform::Quest}.Includes(PlatformSpecificObject::CurrentPlatform())));
    EXPECT_FALSE(PlatformSpecificObject::IsDesktop());
    EXPECT_FALSE(PlatformSpecificObject::IsConsole());
}

class PlatformObjectsTest : public RigFixture {
protected:
    // Type and platform are set after the component is added. That is early enough as long as no
    // rig exists, because the routine reads both only when it decides.
    PlatformSpecificObject* Make(const char* name, PlatformSpecificObject::Type type, Platform platform) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        auto* component = object->AddComponent<PlatformSpecificObject>();
        component->SetType(type);
        component->SetPlatform(platform);
        return component;
    }
};

// Covers the four outcomes on Quest2: listed Include stays, unlisted Include goes, listed Exclude
// goes, unlisted Exclude stays.
TEST_F(PlatformObjectsTest, DecideOnceTheRigExists) {
    Engine::DI::ProjectContext project;
    auto provider = std::make_shared<FixedProvider>(Platform::Quest2);
    project.Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(provider);
    using Type = PlatformSpecificObject::Type;
    auto* onQuest = Make("Quest only", Type::Include, Platform::MetaStore);
    auto* onScreens = Make("Screens only", Type::Include, Platform::ScreenMode);
    auto* notOnQuest = Make("Not on Quest", Type::Exclude, Platform::Quest2 | Platform::Quest1);
    auto* notOnConsoles = Make("Not on consoles", Type::Exclude, Platform::Console);

    // No rig manager yet: everything waits.
    for (int i = 0; i < 3; ++i) Engine::FrameLoop::Step(0.02f);
    // Both of these objects are due to be hidden, so finding them active shows that the routines
    // really wait.
    EXPECT_TRUE(onScreens->sceneObject().activeSelf());
    EXPECT_TRUE(notOnQuest->sceneObject().activeSelf());

    MakeManager();
    // One step is enough for the waiting routines to see the rig and decide.
    Engine::FrameLoop::Step(0.02f);
    EXPECT_TRUE(onQuest->sceneObject().activeSelf());
    EXPECT_FALSE(onScreens->sceneObject().activeSelf());
    EXPECT_FALSE(notOnQuest->sceneObject().activeSelf());
    EXPECT_TRUE(notOnConsoles->sceneObject().activeSelf());

    // Decided once: a later platform change switches nothing back on.
    provider->platform = Platform::SteamScreenMode;
    // The routines ended with their decision, so these components no longer ask the provider.
    Engine::FrameLoop::Step(0.02f);
    EXPECT_TRUE(onQuest->sceneObject().activeSelf());
    EXPECT_FALSE(onScreens->sceneObject().activeSelf());
}

} // namespace PlatformTests
