#pragma once
// A material asset: a shader name, property values by id and enabled shader keywords. Nothing is drawn;
// the values are state for the game and for tests.
//
// Made with `new` (or copied with `new Material(other)`) and owned by nobody: release it with
// Object::Destroy or DestroyImmediate. Renderers keep handles, so a destroyed material reads as null there.
//
// There are no shader declarations: a property exists once it has been set. Reading one that does not
// exist (or holds another kind of value) logs an error and gives the kind's zero.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"

namespace Engine {

class Material : public Object {
public:
    // The queue of opaque geometry, used while no queue of the material's own is set.
    static constexpr int kDefaultRenderQueue = 2000;
    static constexpr int kMaxRenderQueue = 5000;

    // A material of the "Standard" shader.
    Material();
    explicit Material(std::string shaderName);
    // A new material with the source's name, shader, values, keywords, pass switches and render queue.
    Material(const Material& source);
    Material& operator=(const Material&) = delete;

    const std::string& shaderName() const noexcept { return _shaderName; }
    void SetShaderName(std::string shaderName) { _shaderName = std::move(shaderName); }

    // The main colour, property "_Color".
    Color color() const { return GetColor(MainColorId()); }
    void SetColor(Color value) { SetColor(MainColorId(), value); }

    void SetColor(ShaderPropertyId property, Color value) { _properties.SetColor(property.id(), value); }
    Color GetColor(ShaderPropertyId property) const;
    void SetVector(ShaderPropertyId property, Vector4 value) { _properties.SetVector(property.id(), value); }
    Vector4 GetVector(ShaderPropertyId property) const;
    void SetFloat(ShaderPropertyId property, float value) { _properties.SetFloat(property.id(), value); }
    float GetFloat(ShaderPropertyId property) const;
    void SetInt(ShaderPropertyId property, int32_t value) { _properties.SetInt(property.id(), value); }
    int32_t GetInt(ShaderPropertyId property) const;
    void SetTextureName(ShaderPropertyId property, std::string textureName) {
        _properties.SetTextureName(property.id(), std::move(textureName));
    }
    std::string GetTextureName(ShaderPropertyId property) const;
    // A texture object (a 2D or a render texture); GetTextureName then reads its name. Null once the
    // texture is destroyed.
    void SetTexture(ShaderPropertyId property, const Object* texture) { _properties.SetTexture(property.id(), texture); }
    Object* GetTexture(ShaderPropertyId property) const;
    void SetMatrix(ShaderPropertyId property, const Matrix4x4& value) { _properties.SetMatrix(property.id(), value); }
    Matrix4x4 GetMatrix(ShaderPropertyId property) const;
    bool HasProperty(ShaderPropertyId property) const { return _properties.Has(property.id()); }

    // Placement of a texture property's image: scale (1, 1) and offset (0, 0) until set. Kept among the
    // values as the vector "<texture>_ST" (scale x, scale y, offset x, offset y). The main texture is
    // "_MainTex".
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 value) { SetTextureOffset("_MainTex", value); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 value) { SetTextureScale("_MainTex", value); }
    Vector2 GetTextureOffset(std::string_view textureName) const;
    void SetTextureOffset(std::string_view textureName, Vector2 value);
    Vector2 GetTextureScale(std::string_view textureName) const;
    void SetTextureScale(std::string_view textureName, Vector2 value);

    // Keywords, in the order they were first enabled; enabling one twice keeps one entry.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const noexcept { return _keywords; }

    // Override tags ("RenderType"): replace the shader's own tag of that name for this material. An empty
    // value removes the override. GetTag gives the override, else `defaultValue` (there are no shader
    // declarations, so there is nothing to fall back to).
    void SetOverrideTag(std::string_view tag, std::string_view value);
    std::string GetTag(std::string_view tag, std::string_view defaultValue = {}) const;

    // Shader passes by name ("DepthOnly"): every pass is on until switched off.
    void SetShaderPassEnabled(std::string_view passName, bool enabled);
    bool GetShaderPassEnabled(std::string_view passName) const;

    // kDefaultRenderQueue until a queue is set; -1 goes back to it. Other values outside 0..5000 throw
    // ArgumentOutOfRangeException.
    int renderQueue() const noexcept { return _renderQueue < 0 ? kDefaultRenderQueue : _renderQueue; }
    void SetRenderQueue(int queue);

    const ShaderPropertySheet& properties() const noexcept { return _properties; }

private:
    static int MainColorId();
    static int TextureStId(std::string_view textureName);
    Vector4 TextureSt(std::string_view textureName) const;
    void LogMissing(const char* kind, int id) const;

    std::string _shaderName;
    ShaderPropertySheet _properties;
    std::vector<std::string> _keywords;
    std::vector<std::string> _disabledPasses;
    std::vector<std::pair<std::string, std::string>> _overrideTags;
    int _renderQueue = -1;
};

} // namespace Engine
