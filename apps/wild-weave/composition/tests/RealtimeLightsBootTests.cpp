// The realtime lights in the game as the runner composes it: after the first frames the four-light
// globals hold the tower's lights that the player's view reaches, with the shadows and the tiled path
// off; a lantern moved follows, one behind the player drops out; switched on through the manager's
// settings, the tiled path takes the props' capsules and the drop shadow under what the flat-screen hand
// holds; the courtyard's colliders cast too.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/render/Light.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/events/SceneEvents.h"
#include "game/realtime-lights/CollidersShadowCaster.h"
#include "game/realtime-lights/DesktopGrabDropShadow.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/rendering/forward/RealtimeLight.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"

namespace RealtimeLightsBootTests {

using namespace GameTest;
using Engine::Shader;
using Engine::Vector3;
using Engine::Vector4;
using Verrin::Rendering::CollidersShadowCaster;
using Verrin::Rendering::DesktopGrabDropShadow;
using Verrin::Rendering::RealtimeLight;
using Verrin::Rendering::RealtimeLightsManager;

namespace {

// Boots the whole game and compares what the realtime lights manager publishes as global shader
// properties with the lights standing in the scene. The static helpers read both sides: some fetch
// the published count and arrays, the others find a lantern's light or count the lights in view.
// Nothing is cached, so an answer holds only for the last frame played, and a test that moves a
// light or changes a setting plays at least one frame before it reads again.
class RealtimeLightsBootTest : public GameBoot {
protected:
    // Starts from -1, so a count that was never published is told apart from a frame with no
    // lights. LightsInView() cannot return -1, so comparing the two then fails.
    static int Count() {
        int value = -1;
        Shader::globals().TryGetInt(Shader::PropertyToID("_AdditionalLightCount"), value);
        return value;
    }
    static std::vector<Vector4> Array(const char* name) {
        std::vector<Vector4> values;
        Shader::globals().TryGetVectorArray(Shader::PropertyToID(name), values);
        return values;
    }
    // The passed entries' positions, in order.
    static std::vector<Vector3> PassedPositions() {
        std::vector<Vector3> positions;
        const std::vector<Vector4> pos = Array("_LightsPos");
        // The array may be longer than the number of lights in use, so Count() ends the walk, and
        // the size check keeps a short array from being overrun. A count of -1 gives an empty
        // list. The order is kept, which lets an index found in the result address the colour,
        // attenuation and direction arrays too.
        for (int i = 0; i < Count() && i < static_cast<int>(pos.size()); ++i)
            positions.emplace_back(pos[static_cast<std::size_t>(i)].x, pos[static_cast<std::size_t>(i)].y, pos[static_cast<std::size_t>(i)].z);
        return positions;
    }
    // Takes the first position closer than 1 mm, since the squared distance must stay below 1e-6.
    // The -1 for no match has to be ruled out before the result is cast to an unsigned index.
    static int IndexOf(const std::vector<Vector3>& positions, Vector3 p) {
        for (std::size_t i = 0; i < positions.size(); ++i)
            if ((positions[i] - p).sqrMagnitude() < 1e-6f) return static_cast<int>(i);
        return -1;
    }
    // The light sits on the lantern's child "Flame", so its position is not the lantern's own. A
    // missing lantern, child or component gives null.
    static RealtimeLight* Flame(const char* lantern) {
        Engine::SceneObject* object = Engine::SceneObject::Find(lantern);
        Engine::Transform* flame = object == nullptr ? nullptr : object->transform().Find("Flame");
        return flame == nullptr ? nullptr : flame->sceneObject().GetComponent<RealtimeLight>();
    }
    // The scene's realtime lights that shine and whose sphere reaches the player's view.
    static int LightsInView() {
        // Needs a main camera, which is dereferenced here. The planes are taken afresh on each
        // call, so the count follows the player's view.
        std::array<Engine::Plane, 6> planes{};
        Engine::GeometryUtility::CalculateFrustumPlanes(*Engine::Camera::main(), planes);
        int count = 0;
        // Uses the manager's own sphere test, so what is compared is which lights were passed on,
        // not the geometry of the test. There is no upper limit here; equality with Count() relies
        // on the scenes having few lights, three in the tower and one in the courtyard.
        for (RealtimeLight* light : Engine::SceneManager::FindObjectsOfType<RealtimeLight>())
            if (light->IsEnabled() && RealtimeLightsManager::IsRadiusInsideFrustum(planes, light->Position(), light->Range()))
                ++count;
        return count;
    }
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->name(); }
};

} // namespace

TEST_F(RealtimeLightsBootTest, TheTowerStartsOnTheFourLightPathWithItsLightsInView) {
    Boot(false);
    Frames(2);
    ASSERT_NE(Engine::Camera::main(), nullptr);
    EXPECT_FALSE(RealtimeLightsManager::UseForwardPlus()) << "until a quality preset switches it on";
    EXPECT_FALSE(RealtimeLightsManager::IsShadowsEnabled());
    EXPECT_EQ(RealtimeLightsManager::CameraCount(), 1);
    EXPECT_EQ(RealtimeLightsManager::LightCount(), 3) << "two lanterns and the cauldron's flame";
    EXPECT_GE(RealtimeLightsManager::ShadowCasterCount(), 6) << "lanterns, balls, the plinth and the drop shadows";

    EXPECT_TRUE(Shader::IsKeywordEnabled("LIGHTS_ON"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("USE_FORWARD_PLUS"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("CAPSULE_SHADOWS"));
    EXPECT_EQ(Count(), LightsInView());
    RealtimeLight* blue = Flame("Blue Lantern");
    RealtimeLight* yellow = Flame("Large Yellow Lantern");
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(yellow, nullptr);
    std::vector<Vector3> passed = PassedPositions();
    // The lights' places in the arrays are not fixed, so the blue lantern is found by its position
    // and the same index is then used for its other properties.
    const int blueAt = IndexOf(passed, blue->Position());
    ASSERT_GE(blueAt, 0) << "the blue lantern in front of the player";
    ASSERT_GE(IndexOf(passed, yellow->Position()), 0);
    // (0.4, 0.6, 1) × 1.5 × 0.45 to linear; the attenuation of range 4.
    const Vector4 colour = Array("_LightsColor").at(static_cast<std::size_t>(blueAt));
    // The colour is multiplied by the intensity factors first and converted to linear afterwards:
    // red is 0.4 × 1.5 × 0.45 = 0.27 before the conversion, blue 0.675. The w component carries
    // the bare 1.5 × 0.45 = 0.675, not converted.
    EXPECT_NEAR(colour.x, Engine::Mathf::GammaToLinearSpace(0.4f * 1.5f * 0.45f), 1e-5f);
    EXPECT_NEAR(colour.z, Engine::Mathf::GammaToLinearSpace(1.0f * 1.5f * 0.45f), 1e-5f);
    EXPECT_NEAR(colour.w, 1.5f * 0.45f, 1e-5f);
    // The x component is one over the range squared: a range of 4 gives 1 / 16 = 0.0625.
    EXPECT_NEAR(Array("_LightsAttenuation").at(static_cast<std::size_t>(blueAt)).x, 1.0f / 16.0f, 1e-6f);
    EXPECT_EQ(Array("_LightsSpotDirection").at(static_cast<std::size_t>(blueAt)), Vector4(0, 0, -1, 0)) << "a point light";

    // Moved within view: its entry follows.
    Engine::SceneObject* blueLantern = Engine::SceneObject::Find("Blue Lantern");
    const Engine::Transform& eye = Engine::Camera::main()->transform();
    blueLantern->transform().SetPosition(eye.position() + eye.forward() * 2.0f);
    Frames(1);
    passed = PassedPositions();
    EXPECT_GE(IndexOf(passed, blue->Position()), 0);
    // Only the distance is measured: anything from 0.03 to 0.07 from the spot where the lantern
    // was put passes, which shows that the flame moved along with its parent.
    EXPECT_NEAR((blue->Position() - (eye.position() + eye.forward() * 2.0f)).magnitude(), 0.05f, 0.02f) << "the flame above it";

    // Behind the player, farther than its reach: left out.
    const int before = Count();
    // With a range of 4, a light 10 behind the eye still ends about 6 behind it, so its sphere
    // cannot touch the view.
    blueLantern->transform().SetPosition(eye.position() - eye.forward() * 10.0f);
    Frames(1);
    EXPECT_EQ(Count(), before - 1);
    EXPECT_LT(IndexOf(PassedPositions(), blue->Position()), 0);
    EXPECT_EQ(RealtimeLightsManager::LightCount(), 3) << "still registered";
}

TEST_F(RealtimeLightsBootTest, SwitchedOnTheTiledPathTakesTheCapsulesAndTheDropShadow) {
    Boot(false);
    Frames(2);
    float contactPow = 0.0f;
    EXPECT_TRUE(Shader::globals().TryGetFloat(Shader::PropertyToID("_CapsuleShadowContactPow"), contactPow));
    EXPECT_FLOAT_EQ(contactPow, 1.28f) << "the tower's capsule shadow settings";
    EXPECT_FLOAT_EQ(RealtimeLightsManager::DefaultConeAngle(), 25.0f);

    // Both switches are needed before the frame: the first selects the tiled path, the second the
    // shadows. The keywords and the caster list are checked only after that frame.
    RealtimeLightsManager::SetUseForwardPlus(true);
    RealtimeLightsManager::SetIsShadowsEnabled(true);
    Frames(1);
    EXPECT_TRUE(Shader::IsKeywordEnabled("USE_FORWARD_PLUS"));
    EXPECT_TRUE(Shader::IsKeywordEnabled("CAPSULE_SHADOWS"));
    EXPECT_TRUE(Shader::IsKeywordEnabled("LIGHTS_ON"));
    // Kept as a reference because it is read again further down, when the drop shadow must have
    // appeared in it; a copy would still show the casters of this frame.
    const auto& casters = RealtimeLightsManager::lightData().capsuleShadowCasters;
    ASSERT_GT(casters.Length(), 0);
    // The yellow lantern's capsule: upright around it, radius 0.08 × its scale.
    Engine::SceneObject* yellow = Engine::SceneObject::Find("Large Yellow Lantern");
    const Vector3 at = yellow->transform().position();
    bool found = false;
    for (int i = 0; i < casters.Length(); ++i) {
        const auto& c = casters[i];
        // The list does not say whose capsule an entry is, so the lantern's is recognised by its
        // midpoint lying within 1 cm of the lantern.
        if ((((c.StartPosition + c.EndPosition) * 0.5f) - at).sqrMagnitude() > 1e-4f) continue;
        found = true;
        EXPECT_GT(c.StartPosition.y, c.EndPosition.y);
        EXPECT_NEAR(c.Radius, 0.08f * yellow->transform().lossyScale().x, 1e-5f);
        // The 25 degrees checked above as the default arrive here in radians, about 0.4363.
        EXPECT_NEAR(c.ConeAngleRadians, 25.0f * 3.14159265f / 180.0f, 1e-6f) << "the scene's default cone";
    }
    EXPECT_TRUE(found);

    // The flat-screen hand takes a ball: its drop shadow shows under it and reaches the casters.
    std::vector<DesktopGrabDropShadow*> shadows = Engine::SceneManager::FindObjectsOfType<DesktopGrabDropShadow>();
    ASSERT_FALSE(shadows.empty());
    DesktopGrabDropShadow* shadow = nullptr;
    Verrin::Interaction::Handlers::UserGrabHandler* hand = nullptr;
    // Several objects can carry a drop shadow; the one wanted shares its object with an enabled
    // grab handler. Both pointers are set together, so the check of the hand below covers the
    // shadow as well.
    for (DesktopGrabDropShadow* s : shadows)
        if (auto* h = s->sceneObject().GetComponent<Verrin::Interaction::Handlers::UserGrabHandler>(); h != nullptr && h->IsEnabled()) {
            shadow = s;
            hand = h;
        }
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(shadow->Caster().IsEnabled());
    Engine::SceneObject* ball = Engine::SceneObject::Find("Green Ball");
    ASSERT_NE(ball, nullptr);
    hand->ForceStartGrab(*ball->GetComponent<Verrin::Interaction::Interactables::Grabbable>());
    Frames(2);
    ASSERT_TRUE(hand->IsGrabbing());
    EXPECT_FALSE(shadow->IsActive()) << "resting on the floor: too low for a shadow";
    // Lifted a metre, as the player raises it.
    for (int i = 0; i < 10; ++i) {
        // Set again before each of the ten frames, so the ball starts every one of them at this
        // height even if the frame before moved it. The checks below compare with where the ball
        // really is, not with these numbers.
        ball->transform().SetPosition({0.0f, 1.1f, 2.2f});
        Frames(1);
    }
    EXPECT_TRUE(shadow->IsActive()) << "the ball is held " << ball->transform().position().y << " m up";
    EXPECT_TRUE(shadow->Caster().IsEnabled());
    EXPECT_NEAR(shadow->Caster().Position().x, ball->transform().position().x, 0.05f);
    EXPECT_LT(shadow->Caster().Position().y, 0.2f) << "on the floor";
    found = false;
    for (int i = 0; i < casters.Length(); ++i)
        if (std::fabs(casters[i].EndPosition.y - casters[i].StartPosition.y - 0.1f) < 1e-4f &&
            (casters[i].StartPosition - shadow->Caster().Position()).sqrMagnitude() < 1e-6f)
            found = true;
    EXPECT_TRUE(found) << "the drop shadow among the casters";

    hand->ForceStopGrab();
    // The shadow goes away over time, so its caster is checked only after a second of play.
    For(1.0f);
    EXPECT_FALSE(shadow->Caster().IsEnabled()) << "shrunk and gone after the release";
}

TEST_F(RealtimeLightsBootTest, TheCourtyardsColliderCastersAndItsLantern) {
    Boot(false);
    Frames(2);
    Verrin::Entities::Events::EntityEvents::Invoke(
        Verrin::WildWeave::LoadCourtyardSceneEvent(Verrin::WildWeave::TeleportEffectType::None));
    // The change of scene takes a number of frames. The limit of 600 turns a journey that never
    // ends into a failed assertion below.
    for (int i = 0; i < 600 && ActiveScene() != "Courtyard"; ++i) Frames(1);
    Frames(2);
    ASSERT_EQ(ActiveScene(), "Courtyard");
    // The tower's three lights must have left the manager with their scene; had they stayed, this
    // would be 4.
    EXPECT_EQ(RealtimeLightsManager::LightCount(), 1) << "the lantern";
    EXPECT_FALSE(RealtimeLightsManager::UseForwardPlus());
    EXPECT_EQ(Count(), LightsInView());
    for (const char* name : {"Hand Cart", "Bird Bath"}) {
        Engine::SceneObject* object = Engine::SceneObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* casters = object->GetComponent<CollidersShadowCaster>();
        ASSERT_NE(casters, nullptr) << name;
        EXPECT_TRUE(casters->Registered()) << name;
        ASSERT_EQ(casters->ShadowCasters().size(), 1u) << name << ": its box";
    }
    // The bird bath's box (0.6, 0.8, 0.6) centred 0.4 up: upright, radius 0.3, ends 0.1 either side.
    const auto value = Engine::SceneObject::Find("Bird Bath")->GetComponent<CollidersShadowCaster>()->ShadowCasters()[0]->Value();
    // The radius is half the width, 0.6 / 2 = 0.3. Half the height, 0.4, less the radius leaves
    // 0.1, so the ends lie at 0.4 + 0.1 = 0.5 and 0.4 - 0.1 = 0.3, and the rounded caps reach
    // exactly the box's top and bottom.
    EXPECT_NEAR(value.Radius, 0.3f, 1e-5f);
    EXPECT_NEAR(value.StartPosition.y, 0.5f, 1e-5f);
    EXPECT_NEAR(value.EndPosition.y, 0.3f, 1e-5f);
}

} // namespace RealtimeLightsBootTests
