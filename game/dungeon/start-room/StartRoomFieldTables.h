#pragma once
// The scene tables of the start room's sound silencer and tutorial poster (stored names
// "Verrin.WildWeave.TESSERA.<class>").
namespace Verrin::WildWeave::TESSERA {

void RegisterStartRoomFieldTables();

} // namespace Verrin::WildWeave::TESSERA
