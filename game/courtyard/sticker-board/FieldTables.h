#pragma once
// The field tables of the sticker, the sticker board's manager and its placer. Guarded; main thread, at
// start-up.
namespace WildWeave {
void RegisterStickerBoardFieldTables();
}
