#pragma once
// The property values of a material or a property block, by shader property id. Each property holds one
// kind of value; setting a property again with another kind replaces it. Colours and vectors read as each
// other, and so do floats and integers (an integer read of a float truncates).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace Engine {

enum class ShaderPropertyType { Color = 0, Vector = 1, Float = 2, Int = 3, Texture = 4, Buffer = 5, VectorArray = 6, Matrix = 7 };

class ShaderPropertySheet {
public:
    void SetColor(int id, Color value);
    void SetVector(int id, Vector4 value);
    void SetFloat(int id, float value);
    void SetInt(int id, int32_t value);
    // A texture by name only, or a texture object (its name is kept as well).
    void SetTextureName(int id, std::string textureName);
    void SetTexture(int id, const Object* texture);
    // A GPU buffer; a released one reads as null.
    void SetBuffer(int id, const Object* buffer);
    void SetVectorArray(int id, std::vector<Vector4> values);
    void SetMatrix(int id, const Matrix4x4& value);

    // False (and `value` untouched) when the property is absent or holds an incompatible kind.
    bool TryGetColor(int id, Color& value) const;
    bool TryGetVector(int id, Vector4& value) const;
    bool TryGetFloat(int id, float& value) const;
    bool TryGetInt(int id, int32_t& value) const;
    bool TryGetTextureName(int id, std::string& value) const;
    // The bound object of a texture or buffer property (null once it is destroyed).
    bool TryGetTexture(int id, Handle<Object>& value) const;
    bool TryGetBuffer(int id, Handle<Object>& value) const;
    bool TryGetVectorArray(int id, std::vector<Vector4>& value) const;
    bool TryGetMatrix(int id, Matrix4x4& value) const;

    bool Has(int id) const { return _values.count(id) != 0; }
    std::optional<ShaderPropertyType> TypeOf(int id) const;
    bool empty() const noexcept { return _values.empty(); }
    std::size_t size() const noexcept { return _values.size(); }
    void Clear() noexcept { _values.clear(); }

    // Every property of `other` replaces the one of the same id here.
    void Overlay(const ShaderPropertySheet& other);

    friend bool operator==(const ShaderPropertySheet& a, const ShaderPropertySheet& b) { return a._values == b._values; }

private:
    struct Value {
        ShaderPropertyType type = ShaderPropertyType::Float;
        Vector4 vector;        // Color, Vector
        float number = 0.0f;   // Float
        int32_t integer = 0;   // Int
        std::string texture;   // Texture
        Handle<Object> object; // Texture (when bound as an object), Buffer
        std::vector<Vector4> vectors; // VectorArray; Matrix: its four columns
        friend bool operator==(const Value& a, const Value& b) {
            if (a.vectors.size() != b.vectors.size()) return false;
            for (std::size_t i = 0; i < a.vectors.size(); ++i)
                if (!a.vectors[i].ExactlyEquals(b.vectors[i])) return false;
            return a.type == b.type && a.vector.ExactlyEquals(b.vector) && a.number == b.number &&
                   a.integer == b.integer && a.texture == b.texture && a.object == b.object;
        }
    };
    const Value* Find(int id) const;

    std::map<int, Value> _values;
};

} // namespace Engine
