#pragma once
// The board's authoring tool: fills _stickerContainer with one _stickerPrefab instance per active
// unlockable of the resources folder _unlockableAssetPath, at random spots (x within ±_xOffsetRange,
// y within ±_yOffsetRange, turned about z within ±_zRotationRange degrees, bounds included, drawn from
// the engine's Random, so a seeded Random gives the same layout). The game never calls it: the scene
// keeps the layout it made.
//
// RandomlyPlaceNewUnplacedStickers keeps every placed sticker and adds only the missing rewards;
// SyncCurrentStickers rebuilds the stickers in folder order with their recorded poses. Each first drops
// children without a sticker, without an unlockable or whose unlockable is inactive. Two stickers of one
// identifier make SyncCurrentStickers log an error and change nothing more. The engine's sprite
// renderer carries no image, so an unlockable's icon is not applied. Main thread only.
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/sticker-board/Sticker.h"
#include "game/courtyard/sticker-board/StickerBoardManager.h"
#include "packages/common/assets/Prefab.h"
#include "packages/unlockables/Unlockable.h"

namespace WildWeave {

class StickerBoardRandomPlacer final : public Engine::SceneComponent {
public:
    struct Pose {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };

    StickerBoardRandomPlacer();
    static void CopyFields(const StickerBoardRandomPlacer& from, StickerBoardRandomPlacer& to);

    void RandomlyPlaceAllStickers();
    void RandomlyPlaceNewUnplacedStickers();
    // False (logged) when two stickers share an identifier; the board is then left as it was.
    bool SyncCurrentStickers();

    // The new sticker, null without a template or container.
    Sticker* PlaceSticker(const Engine::Handle<Verrin::Unlockables::Unlockable>& unlockable, std::optional<Pose> pose = std::nullopt,
                          std::optional<Engine::Vector3> scale = std::nullopt);
    void ClearOldOrInactiveStickers();

    // Editor data.
    Verrin::Common::Prefab _stickerPrefab;
    Engine::Handle<Engine::Transform> _stickerContainer;
    Engine::Handle<StickerBoardManager> _stickerBoardManager;
    std::string _unlockableAssetPath = "Unlockables/Stickers";
    float _xOffsetRange = 2.0f;
    float _yOffsetRange = 1.0f;
    float _zRotationRange = 5.0f;

private:
    void DestroyAllChildren();
};

} // namespace WildWeave
