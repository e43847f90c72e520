/*
 * Implements three scene components: one holds a checked passthrough colour map, one holds a
 * plane's size, and one turns the runtime's latched room into scene objects. Each constructor
 * registers its type's CopyFields with ComponentTypes. LoadSceneModel reads the room from
 * HeadsetRuntime::current(), checks all its planes, removes the objects of the earlier load,
 * places a ScenePlane object per surface under its own transform, and raises its callback once the
 * new layout is stored.
 */
#include "engine/input/HeadsetPassthrough.h"

#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

void CheckRange(float value, float low, float high, const char* name) {
    // The negated in-range test also rejects NaN, whose comparisons are all false; testing for
    // value < low or value > high would let it through.
    if (!(value >= low && value <= high))
        throw ArgumentOutOfRangeException(name, std::string("The passthrough ") + name + " must be in " +
                                                    std::to_string(low) + ".." + std::to_string(high) + ".");
}

bool FinitePose(const Pose& p) {
    return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z) &&
           std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z) &&
           std::isfinite(p.rotation.w);
}

bool GoodSize(Vector2 size) { return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f; }

} // namespace

PassthroughLayer::PassthroughLayer() {
    // The comma expression registers the type and yields true; as the initializer of a local
    // static it runs only at the first construction, however many layers follow.
    static const bool registered = (ComponentTypes::Register<PassthroughLayer>(&PassthroughLayer::CopyFields), true);
    (void)registered;
}

void PassthroughLayer::CopyFields(const PassthroughLayer& from, PassthroughLayer& to) { to._colorMap = from._colorMap; }

void PassthroughLayer::SetColorMapControls(float contrast, float brightness, float posterize, const Gradient* gradient,
                                           PassthroughColorMapType colorMapType) {
    // All checks run before _colorMap is touched, so a throw from any of them keeps the previous
    // map whole.
    CheckRange(contrast, -1.0f, 1.0f, "contrast");
    CheckRange(brightness, -100.0f, 100.0f, "brightness");
    CheckRange(posterize, 0.0f, 1.0f, "posterize");
    const auto type = static_cast<int32_t>(colorMapType);
    if (type < 0 || type > static_cast<int32_t>(PassthroughColorMapType::InterpolatedColorLut))
        throw ArgumentOutOfRangeException("colorMapType", "Unknown passthrough colour-map type " + std::to_string(type) + ".");
    // The map starts from defaults each time, so a null gradient drops the one set by an earlier
    // call.
    PassthroughColorMap map;
    map.contrast = contrast;
    map.brightness = brightness;
    map.posterize = posterize;
    // The gradient is copied, so the caller's object need not outlive the call.
    if (gradient != nullptr) map.gradient = *gradient;
    map.type = colorMapType;
    _colorMap = std::move(map);
}

ScenePlane::ScenePlane() {
    static const bool registered = (ComponentTypes::Register<ScenePlane>(&ScenePlane::CopyFields), true);
    (void)registered;
}

void ScenePlane::CopyFields(const ScenePlane& from, ScenePlane& to) { to._dimensions = from._dimensions; }

void ScenePlane::SetDimensions(Vector2 size) {
    if (!GoodSize(size)) throw ArgumentOutOfRangeException("size", "A scene plane's width and height must be above 0.");
    _dimensions = size;
}

HeadsetSceneManager::HeadsetSceneManager() {
    static const bool registered =
        (ComponentTypes::Register<HeadsetSceneManager>(&HeadsetSceneManager::CopyFields), true);
    (void)registered;
}

// A copy loads its own room when it starts.
void HeadsetSceneManager::CopyFields(const HeadsetSceneManager& from, HeadsetSceneManager& to) {
    // Only the template carries over. If _spawned were copied too, the copy's first load would
    // destroy the planes of the original.
    to._planePrefab = from._planePrefab;
}

bool HeadsetSceneManager::LoadSceneModel() {
    const std::optional<HeadsetRoom>& room = HeadsetRuntime::current().room;
    if (!room) return false;
    // Floor is index 0, ceiling 1 and wall n is n + 2, so an error about plane 3 concerns the
    // object that would be named "Wall 1".
    std::vector<const HeadsetRoomPlane*> planes{&room->floor, &room->ceiling};
    for (const HeadsetRoomPlane& wall : room->walls) planes.push_back(&wall);
    // Every plane is checked before anything is destroyed, so a bad room leaves the earlier load
    // standing.
    for (std::size_t i = 0; i < planes.size(); ++i)
        if (!GoodSize(planes[i]->size) || !FinitePose(planes[i]->pose)) {
            Log::Error("The room model's plane " + std::to_string(i) +
                       " needs a finite pose and a width and height above 0; the room was not loaded.");
            return false;
        }

    // Entries whose handle no longer yields an object are skipped.
    for (const Handle<SceneObject>& old : _spawned)
        if (SceneObject* o = old.Get()) Object::DestroyImmediate(o);
    _spawned.clear();
    // The room's copy: a handler below may feed a new room.
    const HeadsetRoom copy = *room;
    // A local copy of the handle keeps one template for the whole room, even if SetPlanePrefab is
    // called while planes are being placed.
    const Handle<ObjectTemplate> prefab = _planePrefab;
    auto place = [this, &prefab](const std::string& name, const HeadsetRoomPlane& plane) {
        SceneObject* object = nullptr;
        if (const ObjectTemplate* from = prefab.Get()) object = Instantiate(*from, plane.pose.position, plane.pose.rotation, &transform());
        if (object == nullptr) object = SceneObject::Create(name, &transform());
        object->SetName(name);
        // An object from Create has no pose yet, so it is set here for both ways of making one.
        object->transform().SetPositionAndRotation(plane.pose.position, plane.pose.rotation);
        auto* component = object->GetComponent<ScenePlane>();
        // A ScenePlane that came with the template is reused, so the object does not get a second
        // one.
        if (component == nullptr) component = object->AddComponent<ScenePlane>();
        component->SetDimensions(plane.size);
        _spawned.emplace_back(object);
        return Handle<ScenePlane>(component);
    };
    // Filled aside and moved into _layout only when complete, so roomLayout() never shows a
    // half-placed room.
    RoomLayout layout;
    layout.Floor = place("Floor", copy.floor);
    layout.Ceiling = place("Ceiling", copy.ceiling);
    for (std::size_t i = 0; i < copy.walls.size(); ++i) layout.Walls.push_back(place("Wall " + std::to_string(i), copy.walls[i]));
    _layout = std::move(layout);
    // Raised last, so that handlers find the new layout in place. An exception from a handler is
    // logged with this component as its context.
    _loaded.InvokeGuarded([this](const std::exception& e) { Log::Exception(e, this); });
    return true;
}

} // namespace Engine
