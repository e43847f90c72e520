// The quality level and the camera's post-processing switches in the game as the runner composes it:
// the quality chosen in the settings menu is stored and applied and switches the tower's decorations;
// the session record's switches drive the player's camera.
#include <gtest/gtest.h>

#include <string>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/camera/PostProcessing.h"
#include "engine/files/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/uitk/DropdownField.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/UIDocument.h"
#include "game/menu/MenuEvents.h"
#include "game/quality/CameraPostProcessingQuality.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/rendering/QualityManager.h"

namespace QualityBootTests {

using namespace GameTest;
using Engine::SceneObject;
using Verrin::Rendering::QualityLevel;
using Verrin::Rendering::QualityManager;

namespace {

class QualityBootTest : public GameBoot {
protected:
    // Set in the constructor, so that it stands before the test body calls Boot.
    QualityBootTest() { leaveMenuOnBoot = true; }

    static SceneObject* Object(const char* name) { return SceneObject::Find(name, true); }
    // An empty name stands for a missing object as well as for a missing material, and matches
    // neither tapestry name. An object that is found must have a MeshRenderer.
    static std::string MaterialOf(const char* name) {
        SceneObject* object = Object(name);
        const Engine::Material* material = object != nullptr ? object->GetComponent<Engine::MeshRenderer>()->sharedMaterial() : nullptr;
        return material != nullptr ? material->name() : "";
    }
    // False means switched off or not found. The test below therefore expects each object to be
    // active at some quality level, which shows that its name is right: the tassels and wisps at
    // High, the card at Low.
    static bool Active(const char* name) {
        SceneObject* object = Object(name);
        return object != nullptr && object->activeInHierarchy();
    }
    // The settings menu's quality row (its choices count from High down).
    static Engine::UIElements::DropdownField* QualityRow() {
        // The menu is opened by its event and gets a second to come up before its parts are looked
        // for. A part that is missing on the way gives null, so the caller needs one assertion for
        // the whole search.
        Verrin::Entities::Events::EntityEvents::Invoke(Verrin::Menu::OpenMenuEvent{});
        For(1.0f);
        SceneObject* menu = SceneObject::Find("Menu");
        if (menu == nullptr) return nullptr;
        auto* document = menu->GetComponent<Engine::UIElements::UIDocument>();
        if (document == nullptr || document->rootVisualElement() == nullptr) return nullptr;
        auto* settings = document->rootVisualElement()->Q("Settings");
        auto* tabs = settings != nullptr ? settings->Q<Engine::UIElements::TabView>("Tab-View") : nullptr;
        return tabs != nullptr ? tabs->Q<Engine::UIElements::DropdownField>("Graphics-Settings-Quality") : nullptr;
    }
    static Engine::Camera* PlayersCamera() {
        // The camera is known by a component it carries and not by a name, so the same search
        // serves both rigs.
        for (Engine::Camera* camera : Engine::Camera::allCameras())
            if (camera->GetComponent<Verrin::WildWeave::Quality::DisableHDRWhenNoBloom>() != nullptr) return camera;
        return nullptr;
    }
};

// On the flat screen's rig and on the headset's.
class QualityRigBootTest : public QualityBootTest, public ::testing::WithParamInterface<bool> {};

} // namespace

TEST_F(QualityBootTest, TheQualityChosenInTheSettingsSwitchesTheTowerAndIsStored) {
    Boot(false);
    Frames(2);
    ASSERT_EQ(QualityManager::Level(), QualityLevel::High);
    EXPECT_EQ(MaterialOf("Tower Tapestry"), "Tapestry Woven");
    EXPECT_TRUE(Active("Tapestry Tassels"));
    EXPECT_TRUE(Active("Cauldron Glow Wisps"));
    EXPECT_FALSE(Active("Cauldron Glow Card"));

    Engine::UIElements::DropdownField* quality = QualityRow();
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(quality->index(), 0);
    quality->SetIndex(2); // "Low"
    Frames(1);
    EXPECT_EQ(QualityManager::Level(), QualityLevel::Low);
    // The row and the engine count in opposite directions: "Low" is index 2 in the row and level 0
    // here, while "Normal" is 1 in both.
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(MaterialOf("Tower Tapestry"), "Tapestry Flat");
    EXPECT_FALSE(Active("Tapestry Tassels"));
    EXPECT_FALSE(Active("Cauldron Glow Wisps"));
    EXPECT_TRUE(Active("Cauldron Glow Card"));
    Engine::Preferences::Reset(); // as the next run reads the file
    // The default of -1 tells a stored Low, which is 0, from nothing stored at all. With a default
    // of 0 this would pass even if the choice had not been saved.
    EXPECT_EQ(Engine::Preferences::GetInt("QualityLevel", -1), 0);

    // Goes back up through the same row, which shows that the switch to the plain variants can be
    // undone while the scene runs.
    quality->SetIndex(1); // "Normal": the rich variants again
    Frames(1);
    EXPECT_EQ(QualityManager::Level(), QualityLevel::Medium);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(MaterialOf("Tower Tapestry"), "Tapestry Woven");
    EXPECT_TRUE(Active("Tapestry Tassels"));
    EXPECT_TRUE(Active("Cauldron Glow Wisps"));
    EXPECT_FALSE(Active("Cauldron Glow Card"));
}

// Goes through all four settings of the two switches in the order off and off, post-processing
// alone, both, bloom alone. The layer and the volume each follow their own switch, while HDR is
// allowed when both are on.
TEST_P(QualityRigBootTest, TheSessionSwitchesDriveThePlayersCamera) {
    Boot(GetParam());
    Frames(2);
    Engine::Camera* camera = PlayersCamera();
    ASSERT_NE(camera, nullptr);
    auto* layer = camera->GetComponent<Engine::PostProcessLayer>();
    auto* bloom = camera->GetComponent<Engine::PostProcessVolume>();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(bloom, nullptr);
    EXPECT_FALSE(layer->enabled()) << "both switches start off";
    EXPECT_FALSE(bloom->enabled());
    EXPECT_FALSE(camera->allowHDR());

    auto record = Scene().Resolve<Verrin::WildWeave::Quality::PostProcessSaveData>();
    record->SetPostProcess(true);
    // The record is written directly, and the camera's components take it up in the next frame, so
    // a check without this frame would read the old state.
    Frames(1);
    EXPECT_TRUE(layer->enabled());
    EXPECT_FALSE(bloom->enabled());
    EXPECT_FALSE(camera->allowHDR()) << "HDR needs bloom too";
    record->SetBloom(true);
    Frames(1);
    EXPECT_TRUE(bloom->enabled());
    EXPECT_TRUE(camera->allowHDR());
    record->SetPostProcess(false);
    Frames(1);
    EXPECT_FALSE(layer->enabled());
    // The volume stays enabled with post-processing off, so HDR cannot be judged from the bloom
    // switch alone.
    EXPECT_TRUE(bloom->enabled());
    EXPECT_FALSE(camera->allowHDR());
}

// The value is what the test passes to Boot, true for the headset. The names replace gtest's plain
// index in the test's name, so a failure tells which rig it was.
INSTANTIATE_TEST_SUITE_P(Rigs, QualityRigBootTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Headset" : "FlatScreen"; });

} // namespace QualityBootTests
