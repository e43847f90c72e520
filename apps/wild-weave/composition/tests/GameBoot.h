#pragma once
// The game booted as the runner boots it (RegisterGame, then the first scene), on the scripted headset
// runtime or the flat screen, with saves in a new temporary folder of its own. Each test is a process of
// its own and boots once; a second boot in one test goes through TearDown and SetUp. What the game logs
// as an error or an exception fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/wild-weave/composition/CourtyardScene.h"
#include "apps/wild-weave/composition/GameDataAssets.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "apps/wild-weave/composition/RunnerComposition.h"
#include "apps/wild-weave/composition/VoiceRoad.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/files/Folders.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/XRManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/platform/CommandLine.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/testing/HeadsetFixture.h"
#include "engine/testing/TempFolder.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/UIDocument.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/menu/MenuOpenComponent.h"
#include "game/scavenger/ForceEquipWearableEvent.h"
#include "game/scavenger/IEquippableSlotComponent.h"
#include "game/skull/courtyard/BonewickCourtyardSpawner.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/input/actions/InputSource.h"
#include "packages/saving/SaveDataInstaller.h"

namespace GameTest {

// A scene builder's start, for tests that furnish a room in code: the main scene read from its file,
// with word lists (the voice road's labels and specifiers) that name the room's things in place of the
// tower's own, as the editor's would, built into `scene`. Fails the test when the file is refused or does not build.
inline void BuildMainSceneWithWords(Engine::Scene& scene, const std::vector<std::string>& labels,
                                    const std::vector<std::string>& specifiers) {
    std::ifstream in(WildWeave::SceneFile(WildWeave::MainSceneName));
    nlohmann::json file = nlohmann::json::parse(in);
    for (nlohmann::json& object : file["objects"])
        if (object["name"] == "Game")
            object["overrides"].push_back({{"path", WildWeave::VoiceRoadName},
                                           {"type", "Verrin.WildWeave.Voice.Intents.IntentsWordInitializer"},
                                           {"fields", {{"_labels", labels}, {"_specifiers", specifiers}}}});
    const auto plan = Engine::SceneReader::ReadScene(file.dump(), "main-with-words.json", WildWeave::SceneFileOptions());
    std::vector<Engine::SceneFileError> errors;
    const bool built = plan->Build(scene, errors);
    EXPECT_TRUE(built) << (errors.empty() ? std::string() : errors.front().ToString());
}

using Engine::Quaternion;
using Engine::Vector3;

class GameBoot : public HeadsetTest::HeadsetFixture {
protected:
    void SetUp() override {
        HeadsetFixture::SetUp();
        Engine::XRManager::Reset();
        Engine::CommandLine::Reset();
        Engine::Physics::Reset();
        Engine::NavMesh::Reset();
        Verrin::WildWeave::MainInstaller::ResetState();
        // The save records of an earlier boot in this process go with its folder.
        Verrin::Saving::SaveDataInstaller::ResetState();
        _data.emplace("ww-game");
        Engine::Folders::SetPersistentDataPath(DataFolder());
        // The runner's streaming assets (the speech model archive), unpacked into this test's cache.
        Engine::Folders::SetStreamingAssetsPath(WW_STREAMING_ASSETS_DIR);
        Engine::Folders::SetTemporaryCachePath(DataFolder() / "cache");
        _log = std::make_unique<Engine::LogCapture>();
    }
    void TearDown() override {
        for (const Engine::LogEntry& entry : _log->Entries())
            EXPECT_TRUE(entry.type != Engine::LogType::Error && entry.type != Engine::LogType::Exception)
                << Engine::ToString(entry.type) << ": " << entry.message << " (" << entry.contextName << ")";
        _log.reset();
        if (Engine::GameRuntime::isRunning()) Engine::Application::Shutdown();
        HeadsetFixture::TearDown();
        Engine::XRManager::Reset();
        Engine::CommandLine::Reset();
        Engine::NavMesh::Reset();
        Engine::Folders::SetPersistentDataPath({});
        Engine::Folders::SetStreamingAssetsPath({});
        Engine::Folders::SetTemporaryCachePath({});
        _data.reset();
    }

    // Starts the game as the runner does: on the headset (head and controllers tracked, at rest) or on
    // the flat screen, with the data assets of `dataAssets` (by default the runner's folder) and any
    // further game switches.
    void Boot(bool headset, const std::filesystem::path& dataAssets = WildWeave::GameDataAssets::DefaultFolder(),
              std::vector<std::string> switches = {}) {
        if (headset) switches.push_back("-vrmode");
        Engine::CommandLine::SetCommandLineArgs(WildWeave::GameCommandLine("wild-weave", switches));
        if (headset) {
            TrackNode(Engine::HeadsetNode::EyeCenter, Runtime({0.0f, 1.6f, 0.0f}));
            PlaceController(Verrin::Input::InputSource::LeftHand, {-0.2f, 1.2f, 0.3f});
            PlaceController(Verrin::Input::InputSource::RightHand, {0.2f, 1.2f, 0.3f});
        }
        WildWeave::RegisterGame(dataAssets);
        Engine::Application::Boot(WildWeave::MainSceneName);
        ASSERT_TRUE(Engine::GameRuntime::isRunning());
        std::string error;
        ASSERT_TRUE(WildWeave::CheckComposition(error)) << error;
        Frames(2);
        if (leaveMenuOnBoot) LeaveMenu();
    }

    // The first scene starts in the open menu (on the terms for a new save). Boot leaves it as a player
    // does, so that a test starts in the running game; a test of the menu itself clears this.
    bool leaveMenuOnBoot = true;
    // Accepts the terms when shown, presses play and waits until the first close's fades end.
    static void LeaveMenu() {
        Engine::SceneObject* menu = Engine::SceneObject::Find("Menu");
        auto* document = menu == nullptr ? nullptr : menu->GetComponent<Engine::UIElements::UIDocument>();
        Engine::UIElements::VisualElement* root = document == nullptr ? nullptr : document->rootVisualElement();
        if (root == nullptr || root->display() == Engine::UIElements::DisplayStyle::None) return;
        auto press = [root](const char* page, const char* button) {
            Engine::UIElements::VisualElement* shown = root->Q(page);
            if (shown == nullptr || shown->display() == Engine::UIElements::DisplayStyle::None) return;
            if (auto* pressed = shown->Q<Engine::UIElements::Button>(button)) pressed->clicked.Invoke();
            Frames(1);
        };
        press("Eula", "accept-button");
        press("Landing", "back-landing-button");
        // Frame by frame, so that a test's clock starts as the game resumes.
        const auto context = Scene().TryResolve<Verrin::Entities::Entity>();
        auto open = [&context] { return context != nullptr && context->Has<Verrin::Menu::MenuOpenComponent>(); };
        for (int frame = 0; frame < 120 && open(); ++frame) Frame();
        ASSERT_FALSE(open()) << "the menu stayed open";
    }

    // The active scene's container; a test that reaches it after a failed boot fails with this error.
    static Engine::DI::DiContainer& Scene() {
        const auto container = Engine::GameRuntime::ActiveSceneContainer();
        if (container == nullptr) throw std::logic_error("no scene is loaded: the boot failed");
        return *container;
    }
    // The test's own folder (the persistent data, the cache under "cache"), new in each SetUp and
    // removed in TearDown.
    const std::filesystem::path& DataFolder() const noexcept { return _data->path(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // Engine space to the runtime's right-handed space and back: z flipped, rotations (-x, -y, z, w).
    static Vector3 Runtime(Vector3 engine) { return {engine.x, engine.y, -engine.z}; }
    static Quaternion Runtime(Quaternion engine) { return {-engine.x, -engine.y, engine.z, engine.w}; }

    // A connected controller whose node is tracked at a position of the rig's space, at rest.
    static void PlaceController(Verrin::Input::InputSource hand, Vector3 position,
                                Quaternion rotation = Quaternion::identity(), Vector3 velocity = Vector3::zero()) {
        const bool left = hand == Verrin::Input::InputSource::LeftHand;
        (left ? Feed().leftTouch : Feed().rightTouch).connected = true;
        Engine::HeadsetNodeState& node = Feed().node(left ? Engine::HeadsetNode::HandLeft : Engine::HeadsetNode::HandRight);
        node.orientationTracked = node.positionTracked = true;
        node.pose = Engine::Pose(Runtime(position), Runtime(rotation));
        node.velocity = Runtime(velocity);
    }
    static Engine::HeadsetControllerState& Controller(Verrin::Input::InputSource hand) {
        return hand == Verrin::Input::InputSource::LeftHand ? Feed().leftTouch : Feed().rightTouch;
    }

    // The scripted controllers' gestures: a hand moved (and how fast it moves), its grip closed or
    // opened, frames for a time.
    static void Move(Verrin::Input::InputSource hand, Vector3 position, Vector3 velocity = Vector3::zero()) {
        PlaceController(hand, position, Quaternion::identity(), velocity);
    }
    static void Close(Verrin::Input::InputSource hand, bool closed) {
        Controller(hand).buttons = closed ? Engine::HeadsetButton::PrimaryHandTrigger : 0;
    }
    static void For(float seconds) { Frames(static_cast<int>(seconds / FrameDelta + 0.5f)); }
    // Plays frames until the condition holds or the time runs out; the seconds played.
    template <class F>
    static float Until(F condition, float limit) {
        float played = 0.0f;
        while (!condition() && played < limit) {
            Frame();
            played += FrameDelta;
        }
        return played;
    }
    // The scene's one component of type T, null when there is none or more than one.
    template <class T>
    static T* Only() {
        const std::vector<T*> found = Engine::SceneManager::FindObjectsOfType<T>();
        return found.size() == 1 ? found.front() : nullptr;
    }
    // Loads the courtyard and plays until it is the active scene (8 s at most) and its one skull spawner
    // has made the skull (10 s more at most): the skull's entity, null when either did not happen.
    // Asks the booted game for the courtyard and plays until it is the active scene (at most 8 s);
    // whether it became so.
    static bool LoadCourtyard() {
        Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::LoadCourtyardSceneEvent{});
        const auto inCourtyard = [] { return Engine::SceneManager::GetActiveScene()->name() == WildWeave::CourtyardSceneName; };
        Until(inCourtyard, 8.0f);
        return inCourtyard();
    }
    // The courtyard loaded and half a second played, so its props have settled.
    static bool EnterCourtyard() {
        if (!LoadCourtyard()) return false;
        Frames(30);
        return true;
    }
    static Verrin::Entities::Entity EnterCourtyardWithSkull() {
        if (!LoadCourtyard()) return Verrin::Entities::Entity::Null;
        Verrin::Entities::Entity skull;
        Until([&] {
            const auto spawners = Engine::SceneManager::FindObjectsOfType<WildWeave::BonewickCourtyardSpawner>();
            skull = spawners.size() == 1 ? spawners[0]->bonewickEntity() : Verrin::Entities::Entity::Null;
            return !skull.IsNull();
        }, 10.0f);
        return skull;
    }
    // The shipped gather gesture: a quick snatch into an empty fist, then the closed hand at rest.
    static void Gather(Verrin::Input::InputSource hand, Vector3 rest) {
        for (int i = 0; i < 5; ++i) {
            Move(hand, rest + Vector3(0.0f, 0.0f, 0.03f * static_cast<float>(i - 5)), {0.0f, 0.0f, 1.5f});
            Frame();
        }
        Close(hand, true);
        Move(hand, rest, {0.0f, 0.0f, 1.5f});
        Frames(2);
        Move(hand, rest);
        Frames(3);
    }
    // Out of the gather's cast delay, the closed hand pushes ahead at 3 m/s for two frames and opens.
    static void Throw(Verrin::Input::InputSource hand, Vector3 rest) {
        Close(hand, true);
        For(0.6f);
        Vector3 at = rest;
        for (int i = 0; i < 2; ++i) {
            at += Vector3(0.0f, 0.0f, 3.0f) * FrameDelta;
            Move(hand, at, {0.0f, 0.0f, 3.0f});
            Frame();
        }
        Close(hand, false);
        Frame();
        Move(hand, rest);
    }

    // The voice ring a new player finds on its plinth in the tower; null when the scene has none.
    static Engine::SceneObject* RingObject() { return Engine::SceneObject::Find(WildWeave::RingOfVoiceName); }
    static Verrin::Entities::Entity RingEntity() {
        Verrin::Entities::Entity ring;
        if (Engine::SceneObject* object = RingObject()) Verrin::Entities::TryGetEntity(*object, ring);
        return ring;
    }
    // The ring-finger slot under the player's left or right hand; null before the rig made the hand.
    static Verrin::Entities::Entity RingFingerSlot(bool left) {
        const auto users = Scene().Resolve<Verrin::Entities::UserEntities>();
        std::vector<Verrin::Entities::Entity> below;
        (left ? users->LeftHand : users->RightHand).GetAllChildrenRecursively(below);
        for (const Verrin::Entities::Entity slot : below)
            if (slot.Has<Scavenger_Update::FingerEquippableSlotComponent>()) return slot;
        return Verrin::Entities::Entity::Null;
    }
    // For what comes after the ring is worn: puts it on the left ring finger as the game's forced
    // put-on does (the consent dialog then opens for a player who has not answered it).
    static void PutOnTheRing() {
        Verrin::Entities::Events::EntityEvents::Invoke(Scavenger_Update::ForceEquipWearableEvent(RingFingerSlot(true)),
                                                       RingEntity(), Verrin::Entities::Entity::Null);
        Frames(1);
    }

    // What the game has logged since SetUp (or the last call), taken out of the log, so that a test
    // that expects errors checks them itself and TearDown sees only the rest.
    std::vector<Engine::LogEntry> TakeLog() {
        std::vector<Engine::LogEntry> entries = _log->Entries();
        _log->Clear();
        return entries;
    }

private:
    std::optional<EngineTesting::TempFolder> _data;
    std::unique_ptr<Engine::LogCapture> _log;
};

} // namespace GameTest
