/*
 * Stores typed shader values in a map by property id and reads them back with a few conversions
 * between related kinds. Each setter replaces the whole entry and tags it with a type; each TryGet
 * method looks the entry up through Find, checks the tag and only then writes the caller's output.
 * The tag decides which fields of an entry mean anything, so setters and getters must agree on it.
 */
#include "engine/render/ShaderPropertySheet.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Engine {

namespace {
// Truncates toward zero; NaN reads as 0 and out-of-range values saturate instead of being undefined.
int32_t TruncateToInt(float value) {
    // These checks come before the cast because converting NaN or an out-of-range float to int is
    // undefined. The limit is 2^31, which a float holds exactly; INT32_MAX has no exact float. So
    // 3e9 gives 2147483647 and -2.7 gives -2.
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
} // namespace

void ShaderPropertySheet::SetColor(int id, Color value) {
    // Resetting the entry first clears what an earlier kind left behind. Equality compares every
    // field, so a property set to a float and then a colour must match one that was only ever set
    // to the colour.
    Value& v = _values[id] = Value{};
    v.type = ShaderPropertyType::Color;
    v.vector = static_cast<Vector4>(value);
}

void ShaderPropertySheet::SetVector(int id, Vector4 value) {
    Value& v = _values[id] = Value{};
    v.type = ShaderPropertyType::Vector;
    v.vector = value;
}

void ShaderPropertySheet::SetFloat(int id, float value) {
    Value& v = _values[id] = Value{};
    v.type = ShaderPropertyType::Float;
    v.number = value;
}

void ShaderPropertySheet::SetInt(int id, int32_t value) {
    Value& v = _values[id] = Value{};
    v.type = ShaderPropertyType::Int;
    v.integer = value;
}

void ShaderPropertySheet::SetTextureName(int id, std::string textureName) {
    Value& v = _values[id] = Value{};
    v.type = ShaderPropertyType::Texture;
    v.texture = std::move(textureName);
}

void ShaderPropertySheet::SetTexture(int id, const Object* texture) {
    Value& v = _values[id] = Value{};
    v.type = ShaderPropertyType::Texture;
    // The handle stores a non-const pointer, hence the cast; nothing is changed through it here.
    v.object = Handle<Object>(const_cast<Object*>(texture));
    // The name is taken at binding time, so it can still be read after the texture is destroyed
    // and does not follow a later rename.
    if (texture != nullptr) v.texture = texture->name();
}

void ShaderPropertySheet::SetBuffer(int id, const Object* buffer) {
    Value& v = _values[id] = Value{};
    v.type = ShaderPropertyType::Buffer;
    v.object = Handle<Object>(const_cast<Object*>(buffer));
}

void ShaderPropertySheet::SetVectorArray(int id, std::vector<Vector4> values) {
    Value& v = _values[id] = Value{};
    v.type = ShaderPropertyType::VectorArray;
    v.vectors = std::move(values);
}

void ShaderPropertySheet::SetMatrix(int id, const Matrix4x4& value) {
    Value& v = _values[id] = Value{};
    v.type = ShaderPropertyType::Matrix;
    // A Matrix entry always has exactly four vectors, which lets TryGetMatrix index them without a
    // size check. The separate tag keeps TryGetVectorArray from reading it as a plain array.
    v.vectors = {value.GetColumn(0), value.GetColumn(1), value.GetColumn(2), value.GetColumn(3)};
}

bool ShaderPropertySheet::TryGetMatrix(int id, Matrix4x4& value) const {
    const Value* v = Find(id);
    if (v == nullptr || v->type != ShaderPropertyType::Matrix) return false;
    for (int column = 0; column < 4; ++column) value.SetColumn(column, v->vectors[static_cast<std::size_t>(column)]);
    return true;
}

bool ShaderPropertySheet::TryGetVectorArray(int id, std::vector<Vector4>& value) const {
    const Value* v = Find(id);
    if (v == nullptr || v->type != ShaderPropertyType::VectorArray) return false;
    value = v->vectors;
    return true;
}

bool ShaderPropertySheet::TryGetTexture(int id, Handle<Object>& value) const {
    const Value* v = Find(id);
    if (v == nullptr || v->type != ShaderPropertyType::Texture) return false;
    // True means the property is a texture, not that an object is bound: one set through
    // SetTextureName has only a default handle.
    value = v->object;
    return true;
}

bool ShaderPropertySheet::TryGetBuffer(int id, Handle<Object>& value) const {
    const Value* v = Find(id);
    if (v == nullptr || v->type != ShaderPropertyType::Buffer) return false;
    value = v->object;
    return true;
}

// Looks up without inserting, as operator[] would. The pointer leads into the map and is good
// until the sheet is cleared or destroyed.
const ShaderPropertySheet::Value* ShaderPropertySheet::Find(int id) const {
    auto it = _values.find(id);
    return it == _values.end() ? nullptr : &it->second;
}

bool ShaderPropertySheet::TryGetColor(int id, Color& value) const {
    Vector4 v;
    // Reads into a local vector through TryGetVector, which accepts both kinds and leaves the
    // caller's colour alone on failure.
    if (!TryGetVector(id, v)) return false;
    value = Color(v);
    return true;
}

bool ShaderPropertySheet::TryGetVector(int id, Vector4& value) const {
    const Value* v = Find(id);
    if (v == nullptr || (v->type != ShaderPropertyType::Color && v->type != ShaderPropertyType::Vector)) return false;
    value = v->vector;
    return true;
}

bool ShaderPropertySheet::TryGetFloat(int id, float& value) const {
    const Value* v = Find(id);
    if (v == nullptr) return false;
    // An integer beyond 2^24 may round when read as a float: 16777217 reads as 16777216.
    if (v->type == ShaderPropertyType::Float) value = v->number;
    else if (v->type == ShaderPropertyType::Int) value = static_cast<float>(v->integer);
    else return false;
    return true;
}

bool ShaderPropertySheet::TryGetInt(int id, int32_t& value) const {
    const Value* v = Find(id);
    if (v == nullptr) return false;
    if (v->type == ShaderPropertyType::Int) value = v->integer;
    else if (v->type == ShaderPropertyType::Float) value = TruncateToInt(v->number);
    else return false;
    return true;
}

bool ShaderPropertySheet::TryGetTextureName(int id, std::string& value) const {
    const Value* v = Find(id);
    if (v == nullptr || v->type != ShaderPropertyType::Texture) return false;
    value = v->texture;
    return true;
}

std::optional<ShaderPropertyType> ShaderPropertySheet::TypeOf(int id) const {
    const Value* v = Find(id);
    if (v == nullptr) return std::nullopt;
    return v->type;
}

void ShaderPropertySheet::Overlay(const ShaderPropertySheet& other) {
    // Copies whole entries, type included, so a float here can become a texture. Ids missing from
    // the other sheet stay as they are.
    for (const auto& [id, value] : other._values) _values[id] = value;
}

} // namespace Engine
