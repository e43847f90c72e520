/*
 * Reads a Range from a two-element array or an object with exactly min and max; another shape is
 * reported and yields no value.
 */
#include "packages/common/math/RangeCodec.h"

Engine::ValueCodec<Verrin::Common::Range> Engine::CodecOf<Verrin::Common::Range>::Make() {
    using Verrin::Common::Range;
    return Codecs::FromReader<Range>([](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<Range> {
        const bool pair = json.is_array() && json.size() == 2;
        const bool named = json.is_object() && json.size() == 2 && json.contains("min") && json.contains("max");
        if (!pair && !named) {
            ctx.Error("expected {\"min\": number, \"max\": number} or [min, max]");
            return std::nullopt;
        }
        std::optional<double> min;
        std::optional<double> max;
        {
            // The scope lasts for this block, so it covers just the reading of min.
            DecodeContext::MemberScope scope(ctx, "min");
            min = Detail::ReadNumber(pair ? json[0] : json["min"], ctx, true);
        }
        {
            DecodeContext::MemberScope scope(ctx, "max");
            max = Detail::ReadNumber(pair ? json[1] : json["max"], ctx, true);
        }
        // Tested only after both reads, so a bad min does not keep max from being read.
        if (!min || !max) return std::nullopt;
        return Range(static_cast<float>(*min), static_cast<float>(*max));
    });
}
