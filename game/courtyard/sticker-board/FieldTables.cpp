/*
 * Lists the stored members of the sticker, the board manager and the random placer under the
 * string names used in saved data. One guarded function builds the three tables in a row. Each
 * table ties a name to a member pointer, and a member that is not listed keeps whatever its class
 * gives it.
 */
#include "game/courtyard/sticker-board/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/sticker-board/Sticker.h"
#include "game/courtyard/sticker-board/StickerBoardManager.h"
#include "game/courtyard/sticker-board/StickerBoardRandomPlacer.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

void RegisterStickerBoardFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard.StickerBoard", [] {
        using Engine::FieldTableBuilder;
        // These are the same fourteen members that Sticker::CopyFields copies. A new stored field
        // needs a line in both places, or a copied sticker would lack it. Highlight flags, tweens
        // and label handles are running state and stay out.
        FieldTableBuilder<Sticker>("WildWeave.Sticker", "WildWeave")
            .Field("_stickerText", &Sticker::_stickerText)
            .Field("_notVisibleColor", &Sticker::_notVisibleColor)
            .Field("_visibleColor", &Sticker::_visibleColor)
            .Field("_lockedHighlightColor", &Sticker::_lockedHighlightColor)
            .Field("_unlockedHighlightColor", &Sticker::_unlockedHighlightColor)
            .Field("_queuedUnlockColor", &Sticker::_queuedUnlockColor)
            .Field("_sprite", &Sticker::_sprite)
            .Field("_queuedUnlockEffect", &Sticker::_queuedUnlockEffect)
            .Field("_unlockEffect", &Sticker::_unlockEffect)
            .Field("_unlockAudio", &Sticker::_unlockAudio)
            .Field("_effectsActive", &Sticker::_effectsActive)
            .Field("_canBeHighlighted", &Sticker::_canBeHighlighted)
            .Field("_disabledUntilUnlocked", &Sticker::_disabledUntilUnlocked)
            .Field("_Unlockable", &Sticker::_Unlockable)
            .Register();
        // Two names lead to _shouldHighlight, so data that carries either one fills the same
        // member. Dropping the second would leave boards saved with it at the default.
        FieldTableBuilder<StickerBoardManager>("WildWeave.StickerBoardManager", "WildWeave")
            .Field("_stickerContainer", &StickerBoardManager::_stickerContainer)
            .Field("_stickerBackBoard", &StickerBoardManager::_stickerBackBoard)
            .Field("_distanceThresholdToShowUnlockedStickers", &StickerBoardManager::_distanceThresholdToShowUnlockedStickers)
            .Field("_cursorBasedSelection", &StickerBoardManager::_cursorBasedSelection)
            // Earlier boards stored it under its old name.
            .Field("_shouldHighlight", &StickerBoardManager::_shouldHighlight)
            .Field("_displayText", &StickerBoardManager::_shouldHighlight)
            .Register();
        // The strings must keep matching the stored data, even if a member of the placer is
        // renamed.
        FieldTableBuilder<StickerBoardRandomPlacer>("WildWeave.StickerBoardRandomPlacer", "WildWeave")
            .Field("_stickerPrefab", &StickerBoardRandomPlacer::_stickerPrefab)
            .Field("_stickerContainer", &StickerBoardRandomPlacer::_stickerContainer)
            .Field("_stickerBoardManager", &StickerBoardRandomPlacer::_stickerBoardManager)
            .Field("_unlockableAssetPath", &StickerBoardRandomPlacer::_unlockableAssetPath)
            .Field("_xOffsetRange", &StickerBoardRandomPlacer::_xOffsetRange)
            .Field("_yOffsetRange", &StickerBoardRandomPlacer::_yOffsetRange)
            .Field("_zRotationRange", &StickerBoardRandomPlacer::_zRotationRange)
            .Register();
    });
}

} // namespace WildWeave
