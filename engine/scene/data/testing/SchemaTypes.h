#pragma once
// Component and value types with field tables covering every codec the engine gives, for the scene
// reader's tests and its fuzz target. RegisterSchema() registers them once per process.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/FieldCodec.h"

namespace SceneDataTesting {

enum class Mood { Calm = 0, Angry = 5 };

// A data asset type, and another one that a Sample field must refuse.
class Sample final : public Engine::Object {
public:
    explicit Sample(std::string name) : Engine::Object(std::move(name)) {}
};
class Other final : public Engine::Object {
public:
    explicit Other(std::string name) : Engine::Object(std::move(name)) {}
};

// A value type of a "package" with a codec of its own ({"min", "max"}, min <= max).
struct Span {
    float min = 0.0f;
    float max = 0.0f;
};

// Polymorphic values stored as {"type", ...fields}.
struct Condition {
    virtual ~Condition() = default;
    virtual std::string Describe() const = 0;
};
struct Above final : Condition {
    float threshold = 0.0f;
    std::string Describe() const override { return "above " + std::to_string(threshold); }
};
struct Named final : Condition {
    std::string name;
    std::string Describe() const override { return "named " + name; }
};

// Holds conditions of its own, so values may nest as deep as a file goes.
struct AnyOf final : Condition {
    std::vector<std::shared_ptr<Condition>> conditions;
    std::string Describe() const override {
        std::string text = "any of (";
        for (const auto& c : conditions) text += (text.back() == '(' ? "" : ", ") + (c ? c->Describe() : "null");
        return text + ")";
    }
};

class Probe final : public Engine::SceneComponent {
public:
    bool flag = false;
    int32_t count = 0;
    uint8_t small = 0;
    double precise = 0.0;
    std::string label;
    Mood mood = Mood::Calm;
    Engine::Vector2 flat;
    Engine::Vector2Int cell;
    Engine::Vector3 point;
    Engine::Vector4 wide;
    Engine::Quaternion turn = Engine::Quaternion::identity();
    Engine::Color tint;
    Engine::LayerMask mask;
    std::vector<int32_t> numbers;
    std::vector<Engine::Vector3> points;
    Span span;
    Engine::AnimationCurve fade;
    std::vector<std::shared_ptr<Condition>> conditions;
    Engine::Handle<Engine::SceneObject> target;
    Engine::Handle<Engine::Transform> anchor;
    Engine::Handle<Probe> partner;
    std::vector<Engine::Handle<Probe>> others;
    Engine::Handle<Engine::ObjectTemplate> spawn;
    Engine::Handle<Sample> sample;
    Engine::TypeId conditionType;
    int afterLoads = 0;
    // What Awake saw: a built object wakes only once its fields are set.
    int countAtAwake = -1;
    int afterLoadsAtAwake = -1;
    void Awake() override {
        countAtAwake = count;
        afterLoadsAtAwake = afterLoads;
    }

    float speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }

private:
    float _speed = 0.0f;
};

class Marker : public Engine::SceneComponent {
public:
    std::string note;
};
class FancyMarker final : public Marker {
public:
    int level = 0;
};

// Keeps what its creation hook saw: its own field and its object's other components.
class CreationWitness final : public Engine::SceneComponent {
public:
    int level = 0;
    int levelAtCreation = -1;
    int componentsAtCreation = -1;

protected:
    void OnComponentCreated() override;
};

// Its setter throws when told to.
class Thrower final : public Engine::SceneComponent {
public:
    bool armed() const { return _armed; }
    void SetArmed(bool value);

private:
    bool _armed = false;
};

// Registers the tables above (once per process).
void RegisterSchema();

} // namespace SceneDataTesting

template <>
struct Engine::CodecOf<SceneDataTesting::Span> {
    static Engine::ValueCodec<SceneDataTesting::Span> Make();
};
