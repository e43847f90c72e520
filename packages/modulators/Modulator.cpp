/*
 * Reads a member whose type is not known beforehand by asking for one type after another and
 * taking the first that answers. The public readers decide which kinds may be tried and in what
 * order; the two helpers return an empty optional when nothing fits, which lets the caller move on
 * to its next kind. Whatever is left over ends in the shared error log and a zero or false result,
 * so a frame's work goes on with a usable value.
 */
#include "packages/modulators/Modulator.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Transform.h"

namespace Verrin::Modulators {

namespace {

void Unexpected(const Engine::Object* context) { Engine::Log::Error("Uh oh", context); }

std::optional<float> Length(const Engine::MemberReference& input) {
    // The length drops sign and direction: (3, 4, 0) and (-3, -4, 0) both give 5.
    if (auto v = input.ReadAs<Engine::Vector3>()) return v->magnitude();
    if (auto v = input.ReadAs<Engine::Vector2>()) return v->magnitude();
    if (auto v = input.ReadAs<Engine::Vector4>()) return v->magnitude();
    return std::nullopt;
}

std::optional<Engine::Vector3> TransformPosition(const Engine::MemberReference& input) {
    Engine::Transform* transform = nullptr;
    if (auto handle = input.ReadAs<Engine::Handle<Engine::Transform>>())
        transform = handle->Get();
    else if (auto pointer = input.ReadAs<Engine::Transform*>())
        transform = *pointer;
    else
        return std::nullopt;
    // A reference left empty has no position to give.
    if (transform == nullptr) return std::nullopt;
    return transform->position();
}

} // namespace

float ReadScalar(const Engine::MemberReference& input, InputKinds accepted, const Engine::Object* context) {
    if (Accepts(accepted, InputKind::Float))
        if (auto value = input.ReadAs<float>()) return *value;
    if (Accepts(accepted, InputKind::Vector))
        if (auto length = Length(input)) return *length;
    if (Accepts(accepted, InputKind::Boolean))
        if (auto value = input.ReadAs<bool>()) return *value ? 1.0f : 0.0f;
    Unexpected(context);
    return 0.0f;
}

bool ReadBoolean(const Engine::MemberReference& input, const Engine::Object* context) {
    if (auto value = input.ReadAs<bool>()) return *value;
    Unexpected(context);
    return false;
}

Engine::Vector3 ReadPosition(const Engine::MemberReference& input, InputKinds accepted, const Engine::Object* context) {
    // An empty transform reference yields nothing here either, so it ends in the log and the
    // origin.
    if (Accepts(accepted, InputKind::Transform))
        if (auto position = TransformPosition(input)) return *position;
    if (Accepts(accepted, InputKind::Vector))
        if (auto value = input.ReadAs<Engine::Vector3>()) return *value;
    Unexpected(context);
    return Engine::Vector3::zero();
}

} // namespace Verrin::Modulators
