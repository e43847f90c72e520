#pragma once
// Ranges in scene and template files. Range: [min, max] or {"min": .., "max": ..} (a member left out
// keeps 0). CurvedRange: the same with a straight 0..1 curve, or {"min", "max", "curve"} with the curve as
// an AnimationCurve is written; the objects built from one written range share its curve, as ranges
// share the curve they were given. A minimum above the maximum is kept as written, as the editor would.
#include <memory>
#include <optional>
#include <utility>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/data/FieldCodec.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/math/Range.h"

namespace Verrin::Common::Detail {

inline std::optional<Range> ReadRange(const nlohmann::json& json, Engine::DecodeContext& ctx) {
    Range range;
    if (json.is_array()) {
        if (json.size() != 2) {
            ctx.Error("expected [min, max]");
            return std::nullopt;
        }
        auto min = Engine::Detail::ReadNumber(json[0], ctx, true);
        auto max = Engine::Detail::ReadNumber(json[1], ctx, true);
        if (!min || !max) return std::nullopt;
        range.min = static_cast<float>(*min);
        range.max = static_cast<float>(*max);
        return range;
    }
    if (!json.is_object()) {
        ctx.Error("expected [min, max] or {\"min\", \"max\"}");
        return std::nullopt;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "min" && key != "max") {
            ctx.Error("'" + key + "' is not a member of a range (min, max)");
            return std::nullopt;
        }
        auto number = Engine::Detail::ReadNumber(value, ctx, true);
        if (!number) return std::nullopt;
        (key == "min" ? range.min : range.max) = static_cast<float>(*number);
    }
    return range;
}

inline std::optional<CurvedRange> ReadCurvedRange(const nlohmann::json& json, Engine::DecodeContext& ctx) {
    if (!json.is_object() || !json.contains("curve")) {
        std::optional<Range> range = ReadRange(json, ctx);
        if (!range) return std::nullopt;
        return CurvedRange(range->min, range->max);
    }
    nlohmann::json bounds = json;
    bounds.erase("curve");
    std::optional<Engine::AnimationCurve> curve = Engine::Detail::ReadAnimationCurve(json["curve"], ctx);
    if (!curve) return std::nullopt;
    std::optional<Range> range = ReadRange(bounds, ctx);
    if (!range) return std::nullopt;
    return CurvedRange(range->min, range->max, std::make_shared<Engine::AnimationCurve>(std::move(*curve)));
}

} // namespace Verrin::Common::Detail

template <>
struct Engine::CodecOf<Verrin::Common::Range> {
    static ValueCodec<Verrin::Common::Range> Make() {
        return Codecs::FromReader<Verrin::Common::Range>(&Verrin::Common::Detail::ReadRange);
    }
};

template <>
struct Engine::CodecOf<Verrin::Common::CurvedRange> {
    static ValueCodec<Verrin::Common::CurvedRange> Make() {
        return Codecs::FromReader<Verrin::Common::CurvedRange>(&Verrin::Common::Detail::ReadCurvedRange);
    }
};
