#pragma once
// The hoops' entity events, without fields: HoopScoreEvent on an object that went down through a hoop;
// UnlockHoopStickerEvent raised globally (no target) when one object scored through enough different
// hoops in quick succession, for whoever unlocks the hoop sticker.
namespace WildWeave {

struct HoopScoreEvent {};
struct UnlockHoopStickerEvent {};

} // namespace WildWeave
