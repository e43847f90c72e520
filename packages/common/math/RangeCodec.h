#pragma once
// Range in scene and template files: [min, max] or {"min": .., "max": ..} (a member left out keeps 0).
// A minimum above the maximum is kept as written, as the editor would keep it.
#include <optional>

#include "engine/scene/data/FieldCodec.h"
#include "packages/common/math/Range.h"

template <>
struct Engine::CodecOf<Verrin::Common::Range> {
    static ValueCodec<Verrin::Common::Range> Make() {
        return Codecs::FromReader<Verrin::Common::Range>(
            [](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<Verrin::Common::Range> {
                Verrin::Common::Range range;
                if (json.is_array()) {
                    if (json.size() != 2) {
                        ctx.Error("expected [min, max]");
                        return std::nullopt;
                    }
                    auto min = Detail::ReadNumber(json[0], ctx, true);
                    auto max = Detail::ReadNumber(json[1], ctx, true);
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
                    auto number = Detail::ReadNumber(value, ctx, true);
                    if (!number) return std::nullopt;
                    (key == "min" ? range.min : range.max) = static_cast<float>(*number);
                }
                return range;
            });
    }
};
