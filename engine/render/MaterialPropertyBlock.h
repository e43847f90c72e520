#pragma once
// Property values that a renderer applies over its materials' own, without changing the materials. A
// plain value: renderers copy it in and out (Renderer::SetPropertyBlock / GetPropertyBlock). Reading a
// property the block does not hold gives the kind's zero.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"
#include "engine/render/Texture2D.h"

namespace Engine {

class MaterialPropertyBlock {
public:
    void SetColor(ShaderPropertyId property, Color value) { _properties.SetColor(property.id(), value); }
    Color GetColor(ShaderPropertyId property) const {
        Color value;
        _properties.TryGetColor(property.id(), value);
        return value;
    }
    void SetVector(ShaderPropertyId property, Vector4 value) { _properties.SetVector(property.id(), value); }
    Vector4 GetVector(ShaderPropertyId property) const {
        Vector4 value;
        _properties.TryGetVector(property.id(), value);
        return value;
    }
    void SetFloat(ShaderPropertyId property, float value) { _properties.SetFloat(property.id(), value); }
    float GetFloat(ShaderPropertyId property) const {
        float value = 0.0f;
        _properties.TryGetFloat(property.id(), value);
        return value;
    }
    void SetInt(ShaderPropertyId property, int32_t value) { _properties.SetInt(property.id(), value); }
    int32_t GetInt(ShaderPropertyId property) const {
        int32_t value = 0;
        _properties.TryGetInt(property.id(), value);
        return value;
    }
    void SetTextureName(ShaderPropertyId property, std::string textureName) {
        _properties.SetTextureName(property.id(), std::move(textureName));
    }
    std::string GetTextureName(ShaderPropertyId property) const {
        std::string value;
        _properties.TryGetTextureName(property.id(), value);
        return value;
    }
    // A texture object: GetTextureName then reads its name. Null once the texture is destroyed.
    void SetTexture(ShaderPropertyId property, const Texture2D* texture) { _properties.SetTexture(property.id(), texture); }
    Texture2D* GetTexture(ShaderPropertyId property) const {
        Handle<Object> value;
        _properties.TryGetTexture(property.id(), value);
        return dynamic_cast<Texture2D*>(value.Get());
    }
    void SetTexture(ShaderPropertyId property, const RenderTexture* texture) { _properties.SetTexture(property.id(), texture); }
    RenderTexture* GetRenderTexture(ShaderPropertyId property) const {
        Handle<Object> value;
        _properties.TryGetTexture(property.id(), value);
        return dynamic_cast<RenderTexture*>(value.Get());
    }
    // A 4x4 matrix; a missing one reads as all zeros.
    void SetMatrix(ShaderPropertyId property, const Matrix4x4& value) { _properties.SetMatrix(property.id(), value); }
    Matrix4x4 GetMatrix(ShaderPropertyId property) const {
        Matrix4x4 value;
        _properties.TryGetMatrix(property.id(), value);
        return value;
    }
    // An array of vectors, kept at the length given (an empty array is refused with ArgumentException,
    // as a shader array cannot be sized by it).
    void SetVectorArray(ShaderPropertyId property, std::vector<Vector4> values) {
        if (values.empty()) throw ArgumentException("A vector array needs at least one element.", "values");
        _properties.SetVectorArray(property.id(), std::move(values));
    }
    std::vector<Vector4> GetVectorArray(ShaderPropertyId property) const {
        std::vector<Vector4> value;
        _properties.TryGetVectorArray(property.id(), value);
        return value;
    }
    // A GPU buffer; null once it is released.
    void SetBuffer(ShaderPropertyId property, const ComputeBuffer* buffer) { _properties.SetBuffer(property.id(), buffer); }
    ComputeBuffer* GetBuffer(ShaderPropertyId property) const {
        Handle<Object> value;
        _properties.TryGetBuffer(property.id(), value);
        return dynamic_cast<ComputeBuffer*>(value.Get());
    }
    bool HasProperty(ShaderPropertyId property) const { return _properties.Has(property.id()); }

    bool isEmpty() const noexcept { return _properties.empty(); }
    void Clear() noexcept { _properties.Clear(); }

    const ShaderPropertySheet& properties() const noexcept { return _properties; }

    friend bool operator==(const MaterialPropertyBlock& a, const MaterialPropertyBlock& b) {
        return a._properties == b._properties;
    }

private:
    ShaderPropertySheet _properties;
};

} // namespace Engine
