// The tiled lighting in the game as the runner composes it: the lanterns and the cauldron's flame of the
// tower and the courtyard's lantern reach the light constants and masks before the player's camera
// renders, a lantern moved far out of view drops out, and with every light switched off the light keyword
// goes off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Light.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/rendering/forward/RealtimeLight.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"
#include "packages/rendering/forward/ShaderInput.h"

namespace TiledLightingBootTests {

using namespace GameTest;
using Engine::Shader;
using Engine::Vector3;
using Engine::Vector4;
using Verrin::Rendering::RealtimeLight;
using Verrin::Rendering::RealtimeLightsManager;
using ShaderLight = Verrin::ForwardRendering::ShaderLibrary::ShaderInput::LightData;

namespace {

class TiledLightingBootTest : public GameBoot {
protected:
    // The game starts on the four-light path; these cases switch the tiled one on as a preset would.
    void Boot(bool headset) {
        // The boot has to come first: loading a scene can apply a preset that selects the
        // four-light path, which would undo a switch made earlier.
        GameBoot::Boot(headset);
        RealtimeLightsManager::SetUseForwardPlus(true);
    }
    // Starts from -1 in every component, so a caller whose lookup writes nothing sees -1 and not a
    // believable count of 0.
    static Vector4 GlobalVector(const char* name) {
        Vector4 value{-1, -1, -1, -1};
        Shader::globals().TryGetVector(Shader::PropertyToID(name), value);
        return value;
    }
    // Gives null both when no buffer is bound under the name and when the bound object is of
    // another type.
    static Engine::ComputeBuffer* GlobalBuffer(const char* name) {
        Engine::Handle<Engine::Object> value;
        Shader::globals().TryGetBuffer(Shader::PropertyToID(name), value);
        return dynamic_cast<Engine::ComputeBuffer*>(value.Get());
    }
    // Finds the light on the child named "Flame" of the named object, and gives null if the
    // object, the child or the light is missing. Tests assert on the result before using it.
    static Engine::Light* Flame(const char* lantern) {
        Engine::SceneObject* object = Engine::SceneObject::Find(lantern);
        if (object == nullptr) return nullptr;
        Engine::Transform* flame = object->transform().Find("Flame");
        return flame == nullptr ? nullptr : flame->sceneObject().GetComponent<Engine::Light>();
    }
    // The uploaded light entries that carry data, by position.
    static std::vector<Vector3> UploadedLightPositions() {
        std::vector<Vector3> positions;
        // The number of lights in use comes from the constants, as the buffer can be larger than
        // that. The loop below stops at the smaller of the two, so entries past the count are not
        // reported.
        const int count = static_cast<int>(GlobalVector("_FPParams0").z);
        Engine::ComputeBuffer* buffer = GlobalBuffer("_AdditionalLightsBuffer");
        if (buffer == nullptr) return positions;
        const std::vector<ShaderLight> lights = buffer->GetData<ShaderLight>();
        for (int i = 0; i < count && i < static_cast<int>(lights.size()); ++i)
            positions.emplace_back(lights[static_cast<std::size_t>(i)].position.x, lights[static_cast<std::size_t>(i)].position.y,
                                   lights[static_cast<std::size_t>(i)].position.z);
        return positions;
    }
    // Tiles whose mask has item `item`'s bit.
    static int TilesWith(int item) {
        Engine::ComputeBuffer* tiles = GlobalBuffer("urp_Tiles");
        // Returns -1 without a mask buffer, so a check for more than 0 tiles fails just as it does
        // when no tile has the item.
        if (tiles == nullptr) return -1;
        const Vector4 params1 = GlobalVector("_FPParams1");
        const Vector4 params2 = GlobalVector("_FPParams2");
        const int words = static_cast<int>(params1.w);
        const int tileCount = static_cast<int>(params2.y);
        const std::vector<uint32_t> masks = tiles->GetData<uint32_t>();
        int count = 0;
        // Each tile owns a run of consecutive 32-bit words. With 2 words per tile, item 35 of tile
        // 3 is in word 3 * 2 + 1 = 7 at bit 3. The item must be below 32 times the words per tile,
        // or the bit read belongs to the next tile. With no words the loop does not run and the
        // count is 0.
        for (int t = 0; t < tileCount && words > 0; ++t)
            if ((masks[static_cast<std::size_t>(t * words + item / 32)] >> (item % 32)) & 1u) ++count;
        return count;
    }
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->name(); }
};

// Compares squared lengths, so 1e-6 allows a distance of 0.001 units.
bool Near(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-6f; }

} // namespace

// Follows one set of lights through three states: all in view, one moved out of view, all switched
// off. Registration and upload are checked apart, since the manager keeps counting lights that no
// longer reach the constants.
TEST_F(TiledLightingBootTest, TheTowerLanternsLightThePlayersViewUntilTheyAreOff) {
    Boot(false);
    Frames(2);
    ASSERT_NE(Engine::Camera::main(), nullptr);
    EXPECT_EQ(RealtimeLightsManager::CameraCount(), 1) << "the rig's camera";
    EXPECT_EQ(RealtimeLightsManager::LightCount(), 3) << "the blue and the large yellow lantern, the cauldron's flame";
    Engine::Light* blue = Flame("Blue Lantern");
    Engine::Light* yellow = Flame("Large Yellow Lantern");
    Engine::Light* cauldron = Flame("Cauldron Fire");
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(yellow, nullptr);
    ASSERT_NE(cauldron, nullptr);
    // Searches the whole upload, so the checks do not depend on the order of the lights. The
    // position is read at the time of the call and follows a lantern that has moved.
    const auto uploadedHas = [](const std::vector<Vector3>& uploaded, const Engine::Light* light) {
        for (const Vector3& p : uploaded)
            if (Near(p, light->transform().position())) return true;
        return false;
    };

    EXPECT_TRUE(Shader::IsKeywordEnabled("USE_FORWARD_PLUS"));
    EXPECT_TRUE(Shader::IsKeywordEnabled("LIGHTS_ON"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("CAPSULE_SHADOWS")) << "capsule shadows stay off until switched on";
    EXPECT_EQ(GlobalVector("_FPParams0").z, 3.0f) << "three light items";
    const std::vector<Vector3> uploaded = UploadedLightPositions();
    ASSERT_EQ(uploaded.size(), 3u);
    EXPECT_TRUE(uploadedHas(uploaded, blue));
    EXPECT_TRUE(uploadedHas(uploaded, yellow));
    EXPECT_TRUE(uploadedHas(uploaded, cauldron));
    const ShaderLight first = GlobalBuffer("_AdditionalLightsBuffer")->GetData<ShaderLight>().at(0);
    // The first component is one over the squared range: 1 / (4 * 4) = 0.0625.
    EXPECT_NEAR(first.attenuation.x, 1.0f / 16.0f, 1e-6f) << "range 4";
    EXPECT_GT(TilesWith(0), 0);
    EXPECT_GT(TilesWith(1), 0);

    // Far behind the player: out of the view, and out of the constants from the next frame.
    Engine::SceneObject* blueLantern = Engine::SceneObject::Find("Blue Lantern");
    // Subtracting the camera's forward vector times 50 puts the lantern directly behind the view,
    // whichever way the player faces.
    const Vector3 behind = Engine::Camera::main()->transform().position() - Engine::Camera::main()->transform().forward() * 50.0f;
    blueLantern->transform().SetPosition(behind);
    Frames(1);
    EXPECT_EQ(GlobalVector("_FPParams0").z, 2.0f);
    // Looks for the lantern's new position. Together with the count of 2 it shows that the light
    // was left out, not uploaded again from its new place.
    EXPECT_FALSE(uploadedHas(UploadedLightPositions(), blue));
    EXPECT_TRUE(Shader::IsKeywordEnabled("LIGHTS_ON"));

    blue->SetEnabled(false);
    yellow->SetEnabled(false);
    cauldron->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(RealtimeLightsManager::LightCount(), 3) << "still registered while their lights are off";
    EXPECT_EQ(GlobalVector("_FPParams0").z, 0.0f);
    // The light keyword follows the number of visible lights, while the tiled path's own keyword
    // stays on with none.
    EXPECT_FALSE(Shader::IsKeywordEnabled("LIGHTS_ON"));
    EXPECT_TRUE(Shader::IsKeywordEnabled("USE_FORWARD_PLUS"));
    EXPECT_EQ(GlobalVector("_FPParams1").w, 0.0f) << "no mask words";
}

TEST_F(TiledLightingBootTest, TheCourtyardLanternIsTheCourtyardsOneLight) {
    Boot(false);
    Frames(2);
    Verrin::Entities::Events::EntityEvents::Invoke(
        Verrin::WildWeave::LoadCourtyardSceneEvent(Verrin::WildWeave::TeleportEffectType::None));
    // Scene loading takes an unknown number of frames, so this waits up to 600 and leaves early.
    // The assertion after it tells a finished load from a wait that ran out.
    for (int i = 0; i < 600 && ActiveScene() != "Courtyard"; ++i) Frames(1);
    ASSERT_EQ(ActiveScene(), "Courtyard");
    // The courtyard applied the flat screen's preset (the four-light path) as it loaded: the tiled path again.
    RealtimeLightsManager::SetUseForwardPlus(true);
    // Lets frames render on the tiled path after the switch, so that the constants and masks read
    // below come from it.
    Frames(2);
    EXPECT_EQ(RealtimeLightsManager::LightCount(), 1);
    EXPECT_EQ(RealtimeLightsManager::CameraCount(), 1) << "the tower's camera went with its scene";
    Engine::Light* flame = Flame("Lantern");
    ASSERT_NE(flame, nullptr);
    ASSERT_NE(flame->sceneObject().GetComponent<RealtimeLight>(), nullptr);
    EXPECT_EQ(GlobalVector("_FPParams0").z, 1.0f);
    const std::vector<Vector3> uploaded = UploadedLightPositions();
    ASSERT_EQ(uploaded.size(), 1u);
    EXPECT_TRUE(Near(uploaded[0], flame->transform().position()));
    EXPECT_TRUE(Shader::IsKeywordEnabled("LIGHTS_ON"));
    // The only light is item 0, and its bit must be set in at least one tile of the player's view.
    EXPECT_GT(TilesWith(0), 0);
}

} // namespace TiledLightingBootTests
