/*
 * Checks the menu's sound handler in a booted scene by dispatching UI events to its elements and
 * reading the audio sources back. SetUp boots the scene and builds the spawner; the tests build
 * the menu with MakeMenu, with or without a headset, and advance time with Frames, one frame being
 * 0.02 s. Interface sounds are read through Played, the ambience straight from its source. Opening
 * and closing the menu means adding and removing MenuOpenComponent on the context entity.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/EventDispatch.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/UIEvents.h"
#include "game/menu/MenuOpenComponent.h"
#include "game/menu/audio/MenuAudioHandler.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/UserInfo.h"

namespace MenuAudioTests {

using namespace Verrin::Menu;
using Verrin::Entities::Entity;
namespace UI = Engine::UIElements;

namespace {

// Fixes the headset answer, which the handler's Awake reads to decide whether to register
// interface sounds.
class PlayedUser final : public Verrin::Scene::User::UserInfo {
public:
    explicit PlayedUser(bool vr) : _vr(vr) {}
    bool IsVR() const override { return _vr; }

private:
    bool _vr;
};

// The menu's document with a button, a second button, a tab header with a label in it and a plain
// box, its ambience source, and the handler over a pooled spawner.
class MenuAudioTest : public EngineTesting::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Audio::Reset();
        // The pool cache and the registry are static, so they are emptied before the boot as well
        // as after the test.
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::SceneManager::RegisterScene("Menu", [](Engine::Scene&) {});
        Engine::Application::Boot("Menu");
        // Needs the active scene, so it comes after Boot.
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(),
                                                      std::make_shared<Engine::DI::SceneContext>(nullptr));
        Engine::SceneObject* source = &Engine::ObjectTemplate::Create("Source")->root();
        source->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        spawner = std::make_shared<Verrin::Audio::AudioSpawner>(Verrin::Audio::AudioSpawner::References{source, {}, {}, {}, {}});
        // 1000 samples at 1000 Hz last 1 s, longer than the cooldown, so a clip is still playing
        // when Played looks. MakeMenu assigns the clips by this order.
        for (const char* name : {"hover", "navigate", "submit"})
            clips.push_back(Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(name, 1000, 1, 1000)));
        // 60 s long, so the track neither ends nor loops within a test and its positions can be
        // compared directly.
        ambienceClip = Engine::AudioClip::Create("ambience", 60000, 1, 1000);
        context = Entity::CreateEmpty();
    }
    void TearDown() override {
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        EngineFixture::TearDown();
        Engine::Audio::Reset();
    }

    MenuAudioHandler* MakeMenu(bool vr) {
        menu = Engine::SceneObject::Create("Menu");
        // Kept inactive until the services and sounds are set: Awake reads the user and OnEnable
        // subscribes to the entity, and both run on activation.
        menu->SetActive(false);
        auto* document = menu->AddComponent<UI::UIDocument>();
        ambience = menu->AddComponent<Engine::AudioSource>();
        ambience->SetPlayOnAwake(false);
        ambience->SetLoop(true);
        ambience->SetClip(ambienceClip);
        auto* handler = menu->AddComponent<MenuAudioHandler>();
        handler->SetServices(std::make_shared<PlayedUser>(vr), context, spawner);
        handler->_hoverAudio = clips[0];
        handler->_navigateAudio = clips[1];
        handler->_submitAudio = clips[2];
        menu->SetActive(true);
        // The elements join after the handler has registered its callbacks; events still reach
        // those, because they trickle down through the root.
        UI::VisualElement* root = document->rootVisualElement();
        play = std::make_shared<UI::Button>();
        play->SetFocusable(true);
        other = std::make_shared<UI::Button>();
        other->SetFocusable(true);
        header = std::make_shared<UI::VisualElement>();
        header->AddToClassList(UI::Tab::tabHeaderUssClassName);
        headerLabel = std::make_shared<UI::VisualElement>();
        header->Add(headerLabel);
        box = std::make_shared<UI::VisualElement>();
        for (const auto& e : {play, other, header, box}) root->Add(e);
        return handler;
    }

    // Sounds started on the spawner's sources since the last call, by clip name.
    std::string Played() {
        std::string out;
        // The set of seen sources lasts across calls, so a clip still sounding from an earlier
        // check is not reported again.
        for (Engine::AudioSource* s : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (s != ambience && s->isPlaying() && s->clip() != nullptr && seen.insert(s).second)
                out += (out.empty() ? "" : " ") + s->clip()->name();
        return out;
    }

    static void Enter(UI::VisualElement& element) {
        UI::MouseEnterEvent e;
        UI::EventDispatch::Dispatch(element, e);
    }
    static void Press(UI::VisualElement& element) {
        UI::PointerDownEvent e;
        UI::EventDispatch::Dispatch(element, e);
    }
    static void Submit(UI::VisualElement& element) {
        UI::NavigationSubmitEvent e;
        UI::EventDispatch::Dispatch(element, e);
    }

    Entity context;
    std::shared_ptr<Verrin::Audio::AudioSpawner> spawner;
    std::vector<Verrin::Audio::AudioClipAsset*> clips;
    Engine::AudioClip* ambienceClip = nullptr;
    Engine::SceneObject* menu = nullptr;
    Engine::AudioSource* ambience = nullptr;
    std::shared_ptr<UI::VisualElement> play, other, header, headerLabel, box;
    std::set<Engine::AudioSource*> seen;
};

} // namespace

TEST_F(MenuAudioTest, OneCooldownCoversHoverFocusAndSubmit) {
    MakeMenu(false);
    // This hover takes the cooldown, and the three requests after it come before time moves on, so
    // they are dropped.
    Enter(*play);
    Enter(*other);
    other->Focus();
    Submit(*other);
    EXPECT_EQ(Played(), "hover") << "one sound within the cooldown";
    Frames(13); // 0.26 s
    // This button already has the focus. Whether or not the call raises an event, one navigate
    // sound comes out, since the first focus event blocks the next.
    other->Focus();
    play->Focus();
    EXPECT_EQ(Played(), "navigate");
    Frames(13);
    Submit(*play);
    EXPECT_EQ(Played(), "submit");
}

TEST_F(MenuAudioTest, EachKindOfElementPlaysItsOwnSound) {
    struct Case {
        const char* name;
        std::function<void(MenuAudioTest&)> act;
        const char* played;
    };
    const Case cases[] = {
        {"hover on a button", [](MenuAudioTest& t) { Enter(*t.play); }, "hover"},
        {"hover on a tab header", [](MenuAudioTest& t) { Enter(*t.header); }, "hover"},
        {"hover on a plain box", [](MenuAudioTest& t) { Enter(*t.box); }, ""},
        {"press on a tab header", [](MenuAudioTest& t) { Press(*t.header); }, "navigate"},
        {"press inside a tab header", [](MenuAudioTest& t) { Press(*t.headerLabel); }, "navigate"},
        {"press on a button", [](MenuAudioTest& t) { Press(*t.play); }, ""},
        {"focus", [](MenuAudioTest& t) { t.play->Focus(); }, "navigate"},
        {"submit", [](MenuAudioTest& t) { Submit(*t.box); }, "submit"},
    };
    MakeMenu(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0.3 s outlasts the 0.25 s cooldown, so an expected silence comes from the element filter
        // and not from the case before.
        Frames(15);
        c.act(*this);
        EXPECT_EQ(Played(), c.played);
        // Drops the focus so that it does not carry over into the next case.
        play->Blur();
    }
}

TEST_F(MenuAudioTest, InTheHeadsetNoInterfaceSoundIsRegistered) {
    MakeMenu(true);
    Enter(*play);
    // The waits outlast the cooldown, so it cannot be what silences the focus and the submit.
    Frames(15);
    play->Focus();
    Frames(15);
    Submit(*play);
    Press(*header);
    EXPECT_EQ(Played(), "");
}

TEST_F(MenuAudioTest, TheAmbienceFadesWithTheMenuAndAReopeningDuringTheFadeOutResumesWithoutRestarting) {
    // Added before the handler subscribes, so no opening event reaches it; the start-up routine
    // finds the menu open after its delay.
    context.Add<MenuOpenComponent>();
    MakeMenu(false);
    Engine::Time::SetTimeScale(0.0f); // the menu's pause: every fade counts real time
    Frames(1);
    EXPECT_TRUE(ambience->ignoreListenerPause());
    EXPECT_FALSE(ambience->isPlaying());
    // Together with the first frame this makes 0.98 s, just short of the 1 s delay; four more
    // frames reach 1.06 s.
    Frames(48);
    EXPECT_FALSE(ambience->isPlaying());
    Frames(4); // 1 s after start-up
    EXPECT_TRUE(ambience->isPlaying());
    Frames(76); // 1.5 s fade in
    EXPECT_NEAR(ambience->volume(), 0.3f, 1e-3f);

    context.Remove<MenuOpenComponent>();
    Frames(25); // half of the fade out
    EXPECT_GT(ambience->volume(), 0.0f);
    EXPECT_LT(ambience->volume(), 0.3f);
    const float playedFor = ambience->time();
    // About 1.5 s of fade in and 0.5 s of fade out have played, so a track started over would read
    // far lower.
    EXPECT_GT(playedFor, 2.0f);
    context.Add<MenuOpenComponent>();
    // No frame has run since the component was added, so the handler has reacted within that call
    // and the new fade has not moved yet.
    EXPECT_FLOAT_EQ(ambience->volume(), 0.0f) << "from silence";
    Frames(8); // 0.16 s
    EXPECT_NEAR(ambience->volume(), 0.3f, 1e-3f);
    EXPECT_TRUE(ambience->isPlaying());
    EXPECT_GE(ambience->time(), playedFor) << "the track was not started over";

    context.Remove<MenuOpenComponent>();
    // 1.04 s, just past the 1 s fade out, so the pause at its end has happened.
    Frames(52);
    EXPECT_FLOAT_EQ(ambience->volume(), 0.0f);
    EXPECT_FALSE(ambience->isPlaying()) << "paused at the end of the fade";
    const float pausedAt = ambience->time();
    context.Add<MenuOpenComponent>();
    Frames(1);
    EXPECT_TRUE(ambience->isPlaying());
    EXPECT_GE(ambience->time(), pausedAt) << "resumed where it stood";
}

TEST_F(MenuAudioTest, AMenuClosedAtStartUpStartsTheAmbienceOnItsFirstOpening) {
    MakeMenu(false);
    // 1.2 s outlasts the start delay, so the routine has already found the menu closed and ended.
    Frames(60);
    EXPECT_FALSE(ambience->isPlaying());
    context.Add<MenuOpenComponent>();
    Frames(10);
    EXPECT_TRUE(ambience->isPlaying());
    EXPECT_NEAR(ambience->volume(), 0.3f, 1e-3f);
    context.Remove<MenuOpenComponent>();
    // 0.4 s into the 1 s fade out the source still plays, so the reopening meets a running track
    // and not a paused one.
    Frames(20);
    const float playedFor = ambience->time();
    context.Add<MenuOpenComponent>();
    Frames(1);
    EXPECT_GE(ambience->time(), playedFor) << "a second opening does not start the track over";
}

} // namespace MenuAudioTests
