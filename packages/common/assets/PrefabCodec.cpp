#include "packages/common/assets/PrefabCodec.h"

#include "engine/core/Handle.h"
#include "engine/scene/ObjectTemplate.h"

Engine::ValueCodec<Verrin::Common::Prefab> Engine::CodecOf<Verrin::Common::Prefab>::Make() {
    using Verrin::Common::Prefab;
    return ValueCodec<Prefab>{[](const nlohmann::json& json, DecodeContext& ctx) -> Planned<Prefab> {
        if (json.is_null()) return Codecs::Constant(Prefab());
        std::optional<std::string> id = Detail::ReadId(json, ctx, "a template id");
        if (!id) return {};
        ObjectTemplate* found = ctx.ResolveTemplate(*id);
        if (found == nullptr) return {};
        // Read when the value is set: a template of the same batch has its tree by then.
        Handle<ObjectTemplate> handle(found);
        return [handle](const BuildContext&) { return Prefab(handle.Get()); };
    }};
}
