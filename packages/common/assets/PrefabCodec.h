#pragma once
// Prefab in scene and template files: a template id of the template library ("Left Hand"), or null for
// the empty reference. An unknown id is an error of the field, so a file naming a missing template is
// refused.
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/data/FieldCodec.h"
#include "packages/common/assets/Prefab.h"

template <>
struct Engine::CodecOf<Verrin::Common::Prefab> {
    static ValueCodec<Verrin::Common::Prefab> Make() {
        return ValueCodec<Verrin::Common::Prefab>{
            [](const nlohmann::json& json, DecodeContext& ctx) -> Planned<Verrin::Common::Prefab> {
                if (json.is_null()) return Codecs::Constant(Verrin::Common::Prefab());
                std::optional<std::string> id = Detail::ReadId(json, ctx, "a template id");
                if (!id) return {};
                ObjectTemplate* found = ctx.ResolveTemplate(*id);
                if (found == nullptr) return {};
                const Handle<ObjectTemplate> handle(found);
                return [handle](const BuildContext&) { return Verrin::Common::Prefab(handle.Get()); };
            }};
    }
};
