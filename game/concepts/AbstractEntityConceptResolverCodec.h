#pragma once
// AbstractEntityConceptResolver in scene and template files: the path of concept types as a list of
// their stored names (["WildWeave.MagicConcept", "WildWeave.SizeConcept"]; [] is the entity itself).
// A name that names no registered type is an error of the field.
// The concept types' names are registered by AbstractConceptInitializer::RegisterTypeNames, which the
// concepts' field tables call.
#include <optional>
#include <vector>

#include "engine/scene/data/FieldCodec.h"
#include "game/concepts/AbstractEntityConceptResolver.h"
#include "packages/common/types/TypeReferenceCodec.h"

template <>
struct Engine::CodecOf<WildWeave::AbstractEntityConceptResolver> {
    static ValueCodec<WildWeave::AbstractEntityConceptResolver> Make() {
        using WildWeave::AbstractEntityConceptResolver;
        return Codecs::FromReader<AbstractEntityConceptResolver>(
            [](const nlohmann::json& json, DecodeContext& ctx) -> std::optional<AbstractEntityConceptResolver> {
                if (!json.is_array()) {
                    ctx.Error("expected a list of concept type names");
                    return std::nullopt;
                }
                std::vector<TypeId> path;
                for (std::size_t i = 0; i < json.size(); ++i) {
                    DecodeContext::ElementScope scope(ctx, i);
                    // The concept types are registered without their base: any registered type is taken,
                    // and resolving a path through a type that is no concept fails as it would in code.
                    std::optional<TypeId> type = Verrin::Common::Detail::ReadTypeName(json[i], ctx, TypeId());
                    if (!type) return std::nullopt;
                    path.push_back(*type);
                }
                return AbstractEntityConceptResolver(std::move(path));
            });
    }
};
