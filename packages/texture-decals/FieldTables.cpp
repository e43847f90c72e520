/*
 * Describes the receiver's stored fields to the engine's field tables: each field name is tied to
 * a getter and a setter, and the enums to their names as text. Since the table is given
 * SetRenderers rather than the bare member, a new list set through it on a registered receiver
 * also updates the renderer registry.
 */
#include "packages/texture-decals/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/texture-decals/TextureDecalReceiver.h"

namespace Verrin::TextureDecals {

void RegisterTextureDecalFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.TextureDecals", [] {
        using R = TextureDecalReceiver;
        // The quoted names are the keys of the stored data, independent of the C++ names; changing
        // one breaks the match with data saved under it.
        Engine::FieldTableBuilder<R>("Verrin.TextureDecals.TextureDecalReceiver", "Verrin")
            .Field("_renderers", &R::Renderers, &R::SetRenderers)
            .Field("_textureScale", &R::textureScale, &R::SetTextureScale,
                   Engine::Codecs::Enum<TextureScale>({{"Quarter", TextureScale::Quarter},
                                                       {"Half", TextureScale::Half},
                                                       {"Full", TextureScale::Full},
                                                       {"Double", TextureScale::Double}}))
            .Field("_uvChannel", &R::uvChannel, &R::SetUVChannel,
                   Engine::Codecs::Enum<UVChannel>({{"UV0", UVChannel::UV0}, {"UV1", UVChannel::UV1}}))
            .Register();
    });
}

} // namespace Verrin::TextureDecals
