// The owners that ask for the pause by themselves: focus loss, the system's pause, the headset taken
// off, and the pause object shown while the application has no focus.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/pausing/ApplicationFocusPauseHandler.h"
#include "game/flow/pausing/ApplicationFocusPauseUIHandler.h"
#include "game/flow/pausing/ApplicationOnPausePausingHandler.h"
#include "game/flow/pausing/HMDRemovedPauseHandler.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/scene/platforms/Platform.h"
#include "PausingFixture.h"

namespace PauseKeySourceTests {

using namespace Verrin::WildWeave;
using PausingTest::PausingFixture;
using Verrin::Common::VerrinTime;

namespace {

constexpr int32_t QuestProHeadsetType = 10;

class PauseKeySourceTest : public PausingFixture {
protected:
    // The platform the project's provider reports from now on.
    static void SetHeadsetType(int32_t type) {
        Engine::HeadsetRuntime::Feed().headsetType = type;
        // Latched here because the test that changes the type runs no frame before enabling its
        // components again.
        Engine::HeadsetRuntime::Latch();
    }

    // A component made after boot, set up while its object is off, injected, then switched on.
    template <class T>
    T* Add(const std::string& name, const std::function<void(T&)>& configure = {}) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        // Off while being set up, so that OnEnable first runs with the mask and the injected
        // manager in place; an owner reads its mask only there.
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        if (configure) configure(*component);
        // The focus UI handler is not injectable, so the call must not even be compiled for it.
        if constexpr (std::is_base_of_v<Engine::IInjectableComponent, T>) container->Inject(*component);
        object->SetActive(true);
        return component;
    }

    static Engine::SceneObject* PauseObject(bool shown) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Pause object");
        object->SetActive(shown);
        return object;
    }
};

// Each mask is tried on a Quest 2. A new mask lets every owner act, naming the device's group
// counts as naming the device, and excluding it has the same effect as including only another one.
const struct {
    const char* name;
    PlatformMask mask;
    bool applies; // on a Quest 2
} MaskCases[] = {
    {"a new mask", PlatformMask{}, true},
    {"including it", {PlatformMask::IncludeExclude::Include, Platform::Quest2}, true},
    {"including its group", {PlatformMask::IncludeExclude::Include, Platform::MetaStore}, true},
    {"including another", {PlatformMask::IncludeExclude::Include, Platform::QuestPro}, false},
    {"excluding it", {PlatformMask::IncludeExclude::Exclude, Platform::Quest2}, false},
};

} // namespace

TEST_F(PauseKeySourceTest, FocusAndTheSystemsPauseHoldThePauseOnlyOnTheirPlatforms) {
    Boot();
    for (const auto& c : MaskCases) {
        SCOPED_TRACE(c.name);
        auto* focus = Add<ApplicationFocusPauseHandler>("Focus", [&](auto& h) { h.SetPlatformMask(c.mask); });
        Engine::Application::SetFocus(false);
        EXPECT_EQ(pauseManager->GetState(), c.applies);
        Engine::Application::SetFocus(true);
        // Holds for every mask: the key was either withdrawn just now or never added.
        EXPECT_FALSE(pauseManager->GetState());
        // All cases share one pause manager. Left alive, the handler with the new mask would still
        // pause in the later case that includes only another platform, and the expected false
        // would fail.
        Engine::Object::DestroyImmediate(&focus->sceneObject());

        auto* system = Add<ApplicationOnPausePausingHandler>("System", [&](auto& h) { h.SetPlatformMask(c.mask); });
        Engine::Application::SetPause(true);
        EXPECT_EQ(pauseManager->GetState(), c.applies);
        Engine::Application::SetPause(false);
        EXPECT_FALSE(pauseManager->GetState());
        Engine::Object::DestroyImmediate(&system->sceneObject());

        // Starts out shown, so that hiding it on enable can be told from leaving it alone.
        Engine::SceneObject* pauseObject = PauseObject(true);
        Add<ApplicationFocusPauseUIHandler>("Focus UI", [&](auto& h) {
            h.SetPlatformMask(c.mask);
            h.SetPauseUIGameObject(pauseObject);
        });
        // Enabled while focused: hidden at once where it applies, untouched elsewhere.
        EXPECT_EQ(pauseObject->activeSelf(), !c.applies);
        // Brings both kinds of case to the same hidden start, so only a handler that applies can
        // show it on focus loss.
        pauseObject->SetActive(false);
        Engine::Application::SetFocus(false);
        EXPECT_EQ(pauseObject->activeSelf(), c.applies);
        EXPECT_FALSE(pauseManager->GetState()); // it asks for no pause
        Engine::Application::SetFocus(true);
        EXPECT_FALSE(pauseObject->activeSelf());
    }
}

// A handler enabled outside its mask stays out even where it would apply now; the pause object's
// handler, once in, stays in.
TEST_F(PauseKeySourceTest, TheFirstPlatformDecisionLasts) {
    Boot();
    const PlatformMask questPro{PlatformMask::IncludeExclude::Include, Platform::QuestPro};
    const PlatformMask quest2{PlatformMask::IncludeExclude::Include, Platform::Quest2};
    // Boot leaves the platform at Quest 2, so this handler is switched off for good here while the
    // UI handler below is switched on.
    auto* focus = Add<ApplicationFocusPauseHandler>("Focus", [&](auto& h) { h.SetPlatformMask(questPro); });
    Engine::SceneObject* pauseObject = PauseObject(false);
    auto* ui = Add<ApplicationFocusPauseUIHandler>("Focus UI", [&](auto& h) {
        h.SetPlatformMask(quest2);
        h.SetPauseUIGameObject(pauseObject);
    });

    SetHeadsetType(QuestProHeadsetType);
    // Enabling again runs OnEnable on the new platform, where both masks now say the opposite. The
    // focus handler's flag is only ever cleared and the UI handler's only ever set, so neither
    // changes its mind.
    for (Engine::SceneComponent* c : {static_cast<Engine::SceneComponent*>(focus), static_cast<Engine::SceneComponent*>(ui)}) {
        c->SetEnabled(false);
        c->SetEnabled(true);
    }
    Engine::Application::SetFocus(false);
    EXPECT_FALSE(pauseManager->GetState());
    EXPECT_TRUE(pauseObject->activeSelf());
    Engine::Application::SetFocus(true);
    EXPECT_FALSE(pauseObject->activeSelf());
}

TEST_F(PauseKeySourceTest, FocusAndTheSystemsPauseAreTwoOwnersOfOnePause) {
    Boot();
    Add<ApplicationFocusPauseHandler>("Focus");
    Add<ApplicationOnPausePausingHandler>("System");
    Engine::Application::SetFocus(false);
    Engine::Application::SetPause(true);
    Engine::Application::SetFocus(true);
    // Two keys were held and the returning focus withdrew one; the system's key alone keeps the
    // game paused.
    EXPECT_TRUE(pauseManager->GetState());
    // The clock is switched by the routine at the end of the frame, not by the request itself.
    Frame();
    EXPECT_TRUE(VerrinTime::IsPaused());
    Engine::Application::SetPause(false);
    EXPECT_FALSE(pauseManager->GetState());
    Frame();
    EXPECT_FALSE(VerrinTime::IsPaused());
}

TEST_F(PauseKeySourceTest, AHeadsetNotWornAtTheStartPausesInTheFirstFrameAndPuttingItOnResumes) {
    StartHeadset();
    Engine::HeadsetRuntime::Feed().userPresent = false;
    Engine::SceneObject* pauseObject = nullptr;
    Boot([&](Engine::Scene&) {
        pauseObject = PauseObject(false);
        // Added inside the boot callback, so the component is part of the scene before the first
        // frame and gets its services without Add.
        Engine::SceneObject::Create("Headset")->AddComponent<HMDRemovedPauseHandler>()->SetPauseUIGameObject(pauseObject);
    });
    // Booting runs no update of the handler, so the absent user has not been noticed yet.
    EXPECT_FALSE(pauseManager->GetState());
    Frame();
    EXPECT_TRUE(pauseManager->GetState());
    EXPECT_TRUE(pauseObject->activeSelf());
    // One frame is enough: the update asks for the pause and the switch runs at the end of that
    // same frame.
    EXPECT_TRUE(VerrinTime::IsPaused());
    // The reading stays the same, so these frames cause no new request and leave the object shown.
    Frames(2);
    EXPECT_TRUE(pauseObject->activeSelf());

    Engine::HeadsetRuntime::Feed().userPresent = true;
    Frame();
    EXPECT_FALSE(pauseManager->GetState());
    EXPECT_FALSE(pauseObject->activeSelf());
    EXPECT_FALSE(VerrinTime::IsPaused());
}

// No headset is started here, so the handler returns before it reads presence, and the absent user
// pauses nothing.
TEST_F(PauseKeySourceTest, OnTheFlatScreenTheHeadsetIsNotWatched) {
    Engine::HeadsetRuntime::Feed().userPresent = false;
    Engine::SceneObject* pauseObject = nullptr;
    Boot([&](Engine::Scene&) {
        pauseObject = PauseObject(false);
        Engine::SceneObject::Create("Headset")->AddComponent<HMDRemovedPauseHandler>()->SetPauseUIGameObject(pauseObject);
    });
    Frames(3);
    EXPECT_FALSE(pauseManager->GetState());
    EXPECT_FALSE(pauseObject->activeSelf());
}

// An owner that goes away lets go of its pause: nothing else could ever withdraw its key.
TEST_F(PauseKeySourceTest, AnOwnerDestroyedWhileHoldingThePauseLetsGo) {
    StartHeadset();
    Boot();
    auto* focus = Add<ApplicationFocusPauseHandler>("Focus");
    auto* system = Add<ApplicationOnPausePausingHandler>("System");
    auto* headset = Add<HMDRemovedPauseHandler>("Headset");
    Engine::Application::SetFocus(false);
    Engine::Application::SetPause(true);
    Engine::HeadsetRuntime::Feed().userPresent = false;
    // Needed twice over: the headset handler notices the absence only in its update, and the clock
    // stops at the end of the frame.
    Frame();
    ASSERT_TRUE(VerrinTime::IsPaused());
    // Three keys are held at the start. Each pass first checks that the owners still alive keep
    // the pause, then destroys one, taking the count from 3 to 2, 1 and 0. The casts give the
    // three types one common pointer type for the list.
    for (Engine::SceneComponent* owner : {static_cast<Engine::SceneComponent*>(focus), static_cast<Engine::SceneComponent*>(system),
                                          static_cast<Engine::SceneComponent*>(headset)}) {
        EXPECT_TRUE(pauseManager->GetState());
        Engine::Object::DestroyImmediate(&owner->sceneObject());
    }
    EXPECT_FALSE(pauseManager->GetState());
    // The last withdrawal changed the state at once, but the clock runs again only after the end
    // of this frame.
    Frame();
    EXPECT_FALSE(VerrinTime::IsPaused());
}

} // namespace PauseKeySourceTests
