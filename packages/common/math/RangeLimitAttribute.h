#pragma once
// Editor data for a range field: the limits the editor allows. Declared beside the field as a static
// constant; nothing reads it at run time.
namespace Verrin::Common {

struct RangeLimitAttribute {
    float min = 0.0f;
    float max = 0.0f;

    constexpr RangeLimitAttribute(float min_, float max_) : min(min_), max(max_) {}
};

} // namespace Verrin::Common
