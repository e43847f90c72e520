/*
 * Registers the stored field names of the mural piece, under a key separate from that of the
 * frame's tables, so either set can be registered without the other.
 */
#include "game/mural/types/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/mural/types/MuralPiece.h"

namespace Verrin::WildWeave {

void RegisterMuralTypesFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Mural.Types", [] {
        // Each entry names a setter and no getter, so every value passes through the piece's own
        // setter.
        Engine::FieldTableBuilder<MuralPiece>("Verrin.WildWeave.MuralPiece", "WildWeave")
            .SetOnly("_frontFaceRenderer", &MuralPiece::SetFrontFaceRenderer)
            .SetOnly("_baseUVOffset", &MuralPiece::SetBaseUVOffset)
            .SetOnly("_grabbable", &MuralPiece::SetGrabbable)
            .SetOnly("_particles", &MuralPiece::SetParticles)
            .SetOnly("_dissolveParticles", &MuralPiece::SetDissolveParticles)
            .SetOnly("_dissolveTimer", &MuralPiece::SetDissolveTimer)
            .Register();
    });
}

} // namespace Verrin::WildWeave
