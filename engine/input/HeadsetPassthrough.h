#pragma once
// The headset's mixed-reality side as scripted stand-ins: the passthrough layer's colour treatment, the
// room model the scene manager loads (floor, ceiling and walls as planes), and the runtime's capability
// flags and anchor notices (HeadsetRuntime). The room comes from the runtime's feed
// (HeadsetState::room): the manager loads it when it starts, or on LoadSceneModel(), placing one scene
// object per plane under its own object (a copy of its plane template when it has one). Poses are in the
// engine's convention. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"

namespace Engine {

enum class PassthroughColorMapType : int32_t {
    None = 0, MonoToRgba = 1, MonoToMono = 2, BrightnessContrastSaturation = 3, ColorLut = 4, InterpolatedColorLut = 5
};

struct PassthroughColorMap {
    float contrast = 0.0f;
    float brightness = 0.0f;
    float posterize = 0.0f;
    std::optional<Gradient> gradient;
    PassthroughColorMapType type = PassthroughColorMapType::None;
};

// The layer that shows the camera image of the real room behind the game.
class PassthroughLayer : public SceneComponent {
public:
    PassthroughLayer();

    // Contrast in -1..1, brightness in -100..100, posterize in 0..1; a null gradient is none.
    // ArgumentOutOfRangeException for a value outside its range (or not finite) or an unknown type; the
    // colour map is then left as it was.
    void SetColorMapControls(float contrast, float brightness, float posterize, const Gradient* gradient = nullptr,
                             PassthroughColorMapType colorMapType = PassthroughColorMapType::None);
    // Unset until the first SetColorMapControls.
    const std::optional<PassthroughColorMap>& colorMap() const noexcept { return _colorMap; }

    static void CopyFields(const PassthroughLayer& from, PassthroughLayer& to);

private:
    std::optional<PassthroughColorMap> _colorMap;
};

// One flat surface of the room model: a rectangle in its object's local XY plane, centred on its origin.
class ScenePlane : public SceneComponent {
public:
    ScenePlane();

    float Width() const noexcept { return _dimensions.x; }
    float Height() const noexcept { return _dimensions.y; }
    Vector2 Dimensions() const noexcept { return _dimensions; }
    // ArgumentOutOfRangeException for a size that is not finite or not above 0.
    void SetDimensions(Vector2 size);

    static void CopyFields(const ScenePlane& from, ScenePlane& to);

private:
    Vector2 _dimensions{1.0f, 1.0f};
};

struct RoomLayout {
    Handle<ScenePlane> Floor;
    Handle<ScenePlane> Ceiling;
    std::vector<Handle<ScenePlane>> Walls;
};

class HeadsetSceneManager : public SceneComponent {
public:
    HeadsetSceneManager();

    // Loads the runtime's latched room: the planes of an earlier load go, new ones are placed, and
    // SceneModelLoadedSuccessfully is raised. False, with nothing changed or raised, when the runtime
    // has no room; false with an error logged when a plane of it has a size that is not finite or not
    // above 0, or a pose that is not finite.
    bool LoadSceneModel();
    // The planes of the latest load (empty before one).
    const RoomLayout& roomLayout() const noexcept { return _layout; }
    CallbackList<void()>& SceneModelLoadedSuccessfully() noexcept { return _loaded; }

    // What each plane's object is made from: a copy of the template (given a ScenePlane when its root has
    // none), named and placed as the plane; null: an empty object with a ScenePlane. A template that
    // fails to instantiate gives the empty object.
    ObjectTemplate* planePrefab() const { return _planePrefab.Get(); }
    void SetPlanePrefab(ObjectTemplate* prefab) { _planePrefab = Handle<ObjectTemplate>(prefab); }

    static void CopyFields(const HeadsetSceneManager& from, HeadsetSceneManager& to);

protected:
    void Start() override { LoadSceneModel(); }

private:
    RoomLayout _layout;
    Handle<ObjectTemplate> _planePrefab;
    std::vector<Handle<SceneObject>> _spawned;
    CallbackList<void()> _loaded;
};

} // namespace Engine
