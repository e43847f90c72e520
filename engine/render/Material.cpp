/*
 * Stores and reads a material's state. Typed getters ask the property sheet by id and report a
 * miss through LogMissing, then still return a value, so callers need no error path. Texture
 * placement has no storage of its own: the offset and scale calls share one vector property per
 * texture. Keywords, disabled passes and override tags are small lists searched linearly by exact
 * name.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine {

Material::Material() : Material(std::string("Standard")) {}

Material::Material(std::string shaderName) : _shaderName(std::move(shaderName)) {}

// The fields are listed by hand, so a field added to the class must be added here too, or copies
// silently get its default.
Material::Material(const Material& source)
    : Object(source.name()),
      _shaderName(source._shaderName),
      _properties(source._properties),
      _keywords(source._keywords),
      _disabledPasses(source._disabledPasses),
      _overrideTags(source._overrideTags),
      _renderQueue(source._renderQueue) {}

// The id is looked up at the first call and kept for the life of the program.
int Material::MainColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::TextureStId(std::string_view textureName) {
    return Shader::PropertyToID(std::string(textureName) + "_ST");
}

// The vector starts as scale (1, 1) and offset (0, 0); this relies on a failed TryGetVector
// leaving it as it was. A miss is normal here and is not logged.
Vector4 Material::TextureSt(std::string_view textureName) const {
    Vector4 st(1.0f, 1.0f, 0.0f, 0.0f);
    _properties.TryGetVector(TextureStId(textureName), st);
    return st;
}

Vector2 Material::GetTextureOffset(std::string_view textureName) const {
    const Vector4 st = TextureSt(textureName);
    return {st.z, st.w};
}

// Offset and scale share one vector, so the current one is read first and its scale written back.
// With scale (2, 2) set, an offset of (0.5, 0) stores (2, 2, 0.5, 0). On a texture without
// placement this also creates the property, with scale (1, 1).
void Material::SetTextureOffset(std::string_view textureName, Vector2 value) {
    const Vector4 st = TextureSt(textureName);
    _properties.SetVector(TextureStId(textureName), Vector4(st.x, st.y, value.x, value.y));
}

Vector2 Material::GetTextureScale(std::string_view textureName) const {
    const Vector4 st = TextureSt(textureName);
    return {st.x, st.y};
}

void Material::SetTextureScale(std::string_view textureName, Vector2 value) {
    const Vector4 st = TextureSt(textureName);
    _properties.SetVector(TextureStId(textureName), Vector4(value.x, value.y, st.z, st.w));
}

void Material::LogMissing(const char* kind, int id) const {
    Log::Error("Material '" + name() + "' with shader '" + _shaderName + "' doesn't have a " + kind + " property '" +
                   Shader::PropertyName(id) + "'",
               this);
}

Color Material::GetColor(ShaderPropertyId property) const {
    Color value;
    if (!_properties.TryGetColor(property.id(), value)) LogMissing("color", property.id());
    return value;
}

Vector4 Material::GetVector(ShaderPropertyId property) const {
    Vector4 value;
    if (!_properties.TryGetVector(property.id(), value)) LogMissing("vector", property.id());
    return value;
}

float Material::GetFloat(ShaderPropertyId property) const {
    float value = 0.0f;
    if (!_properties.TryGetFloat(property.id(), value)) LogMissing("float", property.id());
    return value;
}

int32_t Material::GetInt(ShaderPropertyId property) const {
    int32_t value = 0;
    if (!_properties.TryGetInt(property.id(), value)) LogMissing("int", property.id());
    return value;
}

std::string Material::GetTextureName(ShaderPropertyId property) const {
    std::string value;
    if (!_properties.TryGetTextureName(property.id(), value)) LogMissing("texture", property.id());
    return value;
}

// Null has two causes: the property is missing, which is logged, or its texture has been
// destroyed, which is not.
Object* Material::GetTexture(ShaderPropertyId property) const {
    Handle<Object> value;
    if (!_properties.TryGetTexture(property.id(), value)) LogMissing("texture", property.id());
    return value.Get();
}

Matrix4x4 Material::GetMatrix(ShaderPropertyId property) const {
    Matrix4x4 value;
    if (!_properties.TryGetMatrix(property.id(), value)) LogMissing("matrix", property.id());
    return value;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::find(_keywords.begin(), _keywords.end(), keyword);
    if (it != _keywords.end()) _keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

// Only switched-off passes are listed, so an unknown name counts as enabled. Adding only when
// absent keeps one entry per name, which lets a single erase switch the pass on again.
void Material::SetShaderPassEnabled(std::string_view passName, bool enabled) {
    auto it = std::find(_disabledPasses.begin(), _disabledPasses.end(), passName);
    if (enabled && it != _disabledPasses.end()) _disabledPasses.erase(it);
    if (!enabled && it == _disabledPasses.end()) _disabledPasses.emplace_back(passName);
}

bool Material::GetShaderPassEnabled(std::string_view passName) const {
    return std::find(_disabledPasses.begin(), _disabledPasses.end(), passName) == _disabledPasses.end();
}

// -1 is stored as it is and turned into the default by renderQueue(); 0 is a real queue and stays
// 0.
void Material::SetRenderQueue(int queue) {
    if (queue < -1 || queue > kMaxRenderQueue)
        throw ArgumentOutOfRangeException("queue", "The render queue must be -1 or within 0..5000.");
    _renderQueue = queue;
}

// An empty value never enters the list, so GetTag can return whatever entry it finds without
// checking for a removed override.
void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
    auto it = std::find_if(_overrideTags.begin(), _overrideTags.end(), [&](const auto& entry) { return entry.first == tag; });
    if (value.empty()) {
        if (it != _overrideTags.end()) _overrideTags.erase(it);
        return;
    }
    if (it != _overrideTags.end()) it->second = std::string(value);
    else _overrideTags.emplace_back(std::string(tag), std::string(value));
}

std::string Material::GetTag(std::string_view tag, std::string_view defaultValue) const {
    for (const auto& entry : _overrideTags)
        if (entry.first == tag) return entry.second;
    return std::string(defaultValue);
}

} // namespace Engine
