/*
 * Registers the field tables of the frame, the ending and the text label, each pairing stored
 * field names with the setter or member that takes the value. Engine.Bounds is entered first if it
 * is absent, because the frame's box field is coded as that struct.
 */
#include "game/mural/FieldTables.h"

#include "engine/math/Bounds.h"
#include "engine/scene/data/FieldTable.h"
#include "game/mural/MuralFrame.h"
#include "game/mural/MuralPickupEndingSetup.h"
#include "game/mural/TextLabel.h"

namespace Verrin::WildWeave {

void RegisterMuralFieldTables() {
    // The key guards the whole block, so a repeated call registers nothing twice.
    Engine::FieldTables::RegisterOnce("WildWeave.Mural", [] {
        using Engine::FieldTableBuilder;
        // A box as its centre and size; other targets may have entered it already.
        if (Engine::FieldTables::Find<Engine::Bounds>() == nullptr)
            FieldTableBuilder<Engine::Bounds>("Engine.Bounds")
                .Field("center", &Engine::Bounds::center, &Engine::Bounds::SetCenter)
                .Field("size", &Engine::Bounds::size, &Engine::Bounds::SetSize)
                .Register();
        FieldTableBuilder<MuralFrame>("Verrin.WildWeave.MuralFrame", "WildWeave")
            .SetOnly("_mural", &MuralFrame::SetMural)
            .SetOnly<Engine::Bounds>("_piecesBounds", &MuralFrame::SetPiecesBounds, Engine::Codecs::Struct<Engine::Bounds>())
            .SetOnly("_nextPieceIndicator", &MuralFrame::SetNextPieceIndicator)
            .Register();
        // The stored name "_pickupEvent" fills _storedPickupEvent. The callback list that is
        // itself called _pickupEvent is wired in code and has no entry here.
        FieldTableBuilder<MuralPickupEndingSetup>("Verrin.WildWeave.MuralPickupEndingSetup", "WildWeave")
            .SetOnly("_portal", &MuralPickupEndingSetup::SetPortal)
            .Field("_pickupEvent", &MuralPickupEndingSetup::_storedPickupEvent)
            .Register();
        FieldTableBuilder<TextLabel>("Verrin.WildWeave.TextLabel", "WildWeave")
            .Field("_text", &TextLabel::text, &TextLabel::SetText)
            .Register();
    });
}

} // namespace Verrin::WildWeave
