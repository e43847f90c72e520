#pragma once
// Shader property ids. Every property name maps to one int for the life of the process, so callers fetch
// an id once and use it in place of the name. Names are taken as they stand (case and blanks count).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Object;
class ShaderPropertyId;
class ShaderPropertySheet;

class Shader {
public:
    // The same name always gives the same id; different names give different ids. Thread-safe.
    static int PropertyToID(std::string_view name);
    // The name an id was made from; empty for an id PropertyToID never gave.
    static std::string PropertyName(int id);

    // Global values every shader reads unless a material or block sets its own. Kept as state (nothing
    // is drawn); main thread only. A global texture or buffer reads null once its object is destroyed.
    static void SetGlobalFloat(const ShaderPropertyId& id, float value);
    static void SetGlobalInt(const ShaderPropertyId& id, int32_t value);
    static void SetGlobalVector(const ShaderPropertyId& id, Vector4 value);
    static void SetGlobalColor(const ShaderPropertyId& id, Color value);
    static void SetGlobalTexture(const ShaderPropertyId& id, const Object* texture);
    static void SetGlobalBuffer(const ShaderPropertyId& id, const Object* buffer);
    static void SetGlobalVectorArray(const ShaderPropertyId& id, std::vector<Vector4> values);
    // Every value of `values` replaces the global of the same id.
    static void SetGlobals(const ShaderPropertySheet& values);
    static const ShaderPropertySheet& globals();

    // Global keywords, in the order they were first enabled. ArgumentException for an empty keyword.
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    static const std::vector<std::string>& enabledGlobalKeywords();

    // Compiles every shader variant ahead of first use, so the first frames do not stall. Nothing is
    // compiled here; the calls are counted for tests.
    static void WarmupAllShaders();
    static int64_t warmupCount();

    // Forgets every global value and keyword. For tests.
    static void ResetGlobals();
};

// A property given by id or by name: material and property-block calls take either.
class ShaderPropertyId {
public:
    ShaderPropertyId(int id) noexcept : _id(id) {}
    ShaderPropertyId(std::string_view name) : _id(Shader::PropertyToID(name)) {}
    ShaderPropertyId(const char* name) : _id(Shader::PropertyToID(name)) {}
    ShaderPropertyId(const std::string& name) : _id(Shader::PropertyToID(name)) {}

    int id() const noexcept { return _id; }

private:
    int _id;
};

} // namespace Engine
