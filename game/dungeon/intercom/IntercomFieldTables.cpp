/*
 * Registers by name the components' stored fields and the methods that scenes can wire to events.
 * One guarded call covers four types, and each field or method entry ties a text name to a member
 * pointer, so the text must stay as it is when a member is renamed, or stored files no longer
 * match.
 */
#include "game/dungeon/intercom/IntercomFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/intercom/Intercom.h"
#include "game/dungeon/intercom/IntercomInstaller.h"
#include "game/dungeon/intercom/PlayIntercomStartEndDialog.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code {

namespace {
// Serves twice: as the prefix of the type names and as the key under which RegisterOnce runs the
// block a single time.
constexpr const char* Space = "Verrin.WildWeave.TESSERA.Rodivezer.Archetypes.Observer_Prison.Props.Intercom.Code";
std::string Named(const char* type) { return std::string(Space) + "." + type; }
} // namespace

void RegisterIntercomFieldTables() {
    Engine::FieldTables::RegisterOnce(Space, [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<Intercom>(Named("Intercom"), "WildWeave")
            .Field("_audioLevelTransform", &Intercom::_audioLevelTransform)
            .Field("_audioLevelLerpSpeed", &Intercom::_audioLevelLerpSpeed)
            .Field("_audioVolumeRange", &Intercom::_audioVolumeRange)
            .Register();
        using D = PlayIntercomStartEndDialog;
        FieldTableBuilder<D>(Named("PlayIntercomStartEndDialog"), "WildWeave")
            .Field("_delayAfterEntering", &D::_delayAfterEntering)
            .Field("_isStartTile", &D::_isStartTile)
            .Method("MuralPickedUpPlay", &D::MuralPickedUpPlay)
            .Method("KilledStop", &D::KilledStop)
            .Register();
        FieldTableBuilder<IntercomInstaller>(Named("IntercomInstaller"), "WildWeave")
            .Field("_intercomAudioObjects", &IntercomInstaller::_intercomAudioObjects)
            .Register();
        // Has no fields, but is registered so that files can name the type.
        FieldTableBuilder<IntercomEmptyInstaller>(Named("IntercomEmptyInstaller"), "WildWeave").Register();
    });
}

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Intercom::Code
