#pragma once
// The compendium's map tab: a two-column tree of the game's areas (four groups and their places),
// each row an icon and a name ("???" until discovered) and, on places one can travel to, a "GO" button
// enabled once every flag of the place is unlocked in the scene-progression record. A group counts as
// discovered when any of its flags is. Pressing "GO", or choosing an unlocked row (submit), raises the
// area's scene event with the arrival effect (In).
//
// Selection follows the last-used-input-device service (optional): single selection with a gamepad,
// none with keyboard and mouse (and without the service); a move down on the last row goes to the
// menu's back button. The tab stays subscribed to the service until Dispose (also run on destruction),
// which also unhooks the tree it built. The areas are made anew at each GenerateElement. Main thread only.
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Injector.h"
#include "engine/uitk/MultiColumnTreeView.h"
#include "engine/uitk/UIEvents.h"
#include "game/desktop/types/LastUsedInputDevice.h"
#include "game/flow/events/ISceneEvent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/menu/compendium/ICompendium.h"
#include "game/save/SceneProgressionSaveData.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/scene/platforms/IPlatformProvider.h"

namespace Verrin::Menu::Compendium {

// Enters the map tab among the compendium's tabs (once).
void RegisterAreaCompendium();

class AreaCompendium : public ICompendium, public Engine::DI::IDisposable {
public:
    static constexpr const char* HeaderTitle = "Map";
    static constexpr const char* HeaderDescription = "Discovered areas you can fast travel to anytime.";
    static constexpr const char* ListName = "Area-Travel-Compendium-List";
    static constexpr const char* UnknownName = "???";
    static constexpr const char* TravelText = "GO";
    static constexpr float RowHeight = 54.0f;

    using SceneProgression = WildWeave::Save::SceneProgression;

    class Area {
    public:
        Area(std::string name, AreaCompendium::SceneProgression sceneProgression, bool travelable, bool subArea)
            : Name(std::move(name)), SceneProgression(sceneProgression), Travelable(travelable), SubArea(subArea) {}
        // Travels with the event, which always gets the arrival effect (In).
        template <std::derived_from<WildWeave::ISceneEvent> T>
        Area(std::string name, AreaCompendium::SceneProgression sceneProgression, bool travelable, bool subArea, T sceneEvent)
            : Area(std::move(name), sceneProgression, travelable, subArea) {
            sceneEvent.SetTeleportEffect(WildWeave::TeleportEffectType::In);
            _sceneEvent = Entities::BoxedValue::Of(sceneEvent);
            _view = [](const Entities::BoxedValue& box) -> const WildWeave::ISceneEvent* { return box.TryGet<T>(); };
        }
        virtual ~Area() = default;

        std::string Name;
        AreaCompendium::SceneProgression SceneProgression;
        bool Travelable;
        bool SubArea;

        // Null for an area without an event of its own.
        const WildWeave::ISceneEvent* SceneEvent() const { return _view != nullptr ? _view(_sceneEvent) : nullptr; }
        // Raises the scene event on the null entity; nothing without one.
        virtual void TravelButtonPressed();

    private:
        Entities::BoxedValue _sceneEvent;
        const WildWeave::ISceneEvent* (*_view)(const Entities::BoxedValue&) = nullptr;
    };

    // The mural dungeon at the player's last incomplete level: the container's "HighestLevel" event
    // (optional: a scene without the binding travels nowhere from this row, and says so in the log).
    class FortressArea : public Area {
    public:
        using Area::Area;
        void InjectMembers(Engine::DI::Injector& in);
        void TravelButtonPressed() override;
        const std::optional<WildWeave::LoadDungeonSceneEvent>& Preconfigured() const noexcept { return _preconfigured; }

    private:
        std::optional<WildWeave::LoadDungeonSceneEvent> _preconfigured;
    };

    // The endless dungeon on a fresh seed.
    class InfinityFortress : public Area {
    public:
        using Area::Area;
        void TravelButtonPressed() override;
    };

    AreaCompendium() = default;
    ~AreaCompendium() override { Dispose(); }
    AreaCompendium(const AreaCompendium&) = delete;
    AreaCompendium& operator=(const AreaCompendium&) = delete;

    void InjectMembers(Engine::DI::Injector& in) override;
    void Construct(Engine::DI::DiContainer& container) { _container = container.weak_from_this(); }

    std::shared_ptr<Engine::UIElements::VisualElement> GenerateElement(
        const std::shared_ptr<Engine::UIElements::VisualElement>& backButton) override;
    void Dispose() override;

    // The tree of the last GenerateElement (null before one).
    Engine::UIElements::MultiColumnTreeView* multiColumnTreeView() const { return _multiColumnTreeView.lock().get(); }
    bool isInLastRow() const noexcept { return _isInLastRow; }
    // An area's icon class: lower case, blanks as "-", apostrophes left out.
    static std::string IconClassOf(const std::string& areaName);

private:
    std::vector<Engine::UIElements::TreeViewItemData> BuildItems();
    bool IsDiscovered(const Area& area) const;
    bool IsUnlocked(const Area& area) const;
    std::shared_ptr<Area> AreaAt(int index) const;
    void ApplySelectionType(bool keyboardOrMouse);
    void OnKeyboardOrMouseChanged(bool keyboardOrMouse) { ApplySelectionType(keyboardOrMouse); }
    void OnSelectionChanged(const std::vector<int>& selection);
    void OnExpandedStateChanged(int32_t id, bool expanded);
    void OnItemsChosen(const std::vector<int>& chosen);
    void OnNavigationMove(Engine::UIElements::NavigationMoveEvent& move);
    void BindArea(Engine::UIElements::VisualElement& cell, int index);
    void BindTravelButton(Engine::UIElements::VisualElement& cell, int index);
    void UnbindTravelButton(Engine::UIElements::VisualElement& cell, int index);

    std::weak_ptr<Engine::UIElements::MultiColumnTreeView> _multiColumnTreeView;
    bool _isInLastRow = false;
    std::weak_ptr<Engine::UIElements::VisualElement> _backButton;
    std::weak_ptr<Engine::DI::DiContainer> _container;
    std::shared_ptr<WildWeave::Save::SceneProgressionSaveData> _sceneProgressionSaveData;
    std::shared_ptr<WildWeave::LastUsedInputDevice> _lastUsedInputDevice;
    std::shared_ptr<Scene::IPlatformProvider> _platformProvider;
    std::vector<std::shared_ptr<Area>> _areas;
    std::vector<Engine::Subscription> _subscriptions;
};

} // namespace Verrin::Menu::Compendium
