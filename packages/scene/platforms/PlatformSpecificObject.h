#pragma once
// The current platform, read through the project-wide container's IPlatformProvider (found on first
// need and kept for the run once found; 0 while there is none), and a scene component that switches its
// object off on the wrong platforms. The component decides once, as soon as the scene's rig manager has
// made its rig: an Include object stays only where every bit of the current platform is listed, an
// Exclude object goes there. Nothing switches it on again. Main thread only.
#include <memory>

#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave {

class PlatformSpecificObject : public Engine::SceneComponent {
public:
    // The reverse numbering of PlatformMask::IncludeExclude.
    enum class Type : int32_t { Include = 0, Exclude = 1 };

    static Platform CurrentPlatform();
    static bool IsSteamDeck();

    static bool IsDesktop() { return IsWithin(CurrentPlatform(), Platform::ScreenMode); }
    static bool IsMobile() { return IsWithin(CurrentPlatform(), Platform::Mobile); }
    static bool IsConsole() { return IsWithin(CurrentPlatform(), Platform::Console); }
    static bool IsPC() { return IsWithin(CurrentPlatform(), Platform::PC); }
    static bool IsMetaStore() { return IsWithin(CurrentPlatform(), Platform::MetaStore); }
    static bool IsSteamStore() { return IsWithin(CurrentPlatform(), Platform::Steam); }
    static bool IsPlaystationStore() { return IsWithin(CurrentPlatform(), Platform::PlayStation); }
    static bool IsIosStore() { return IsWithin(CurrentPlatform(), Platform::iOS); }

    // Editor data.
    void SetType(Type type) { _type = type; }
    void SetPlatform(Platform platform) { _platform = platform; }

    void Start() override;

private:
    static const std::shared_ptr<Scene::IPlatformProvider>& FindProvider();
    Engine::Routine ApplyOnceRigExists();

    Type _type = Type::Include;
    Platform _platform = static_cast<Platform>(0);
};

} // namespace Verrin::WildWeave
