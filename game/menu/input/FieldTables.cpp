/*
 * Describes the menu's input types to the engine's field tables, tying each quoted field name to
 * the member it reads and writes. One function does it all: the label's element type is registered
 * on each call, the tables once under a shared key. The quoted names are plain strings, so
 * renaming a class or member leaves them as they are.
 */
#include "game/menu/input/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/menu/input/HandTrackingPoseProvider.h"
#include "game/menu/input/InjectIntoMenuInputLabel.h"
#include "game/menu/input/MenuInputHandler.h"
#include "game/menu/input/MenuInputLabel.h"
#include "game/menu/input/MenuXRInputHandler.h"
#include "packages/input/actions/InputSourceCodec.h"

namespace Verrin::Menu {

void RegisterMenuInputFieldTables() {
    // Element types are the engine's state, gone with each reset: registered on every call.
    MenuInputLabel::RegisterElementType();
    Engine::FieldTables::RegisterOnce("Menu.Input", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<MenuInputHandler>("Verrin.Menu.MenuInputHandler", "Menu").Register();
        FieldTableBuilder<InjectIntoMenuInputLabel>("Verrin.Menu.InjectIntoMenuInputLabel", "Menu").Register();
        using P = HandTrackingPoseProvider;
        // The driver goes through a getter and setter because the member is a wrapper: Get()
        // yields the raw pointer, and assignment stores one.
        FieldTableBuilder<P>("Verrin.Menu.HandTrackingPoseProvider", "Menu")
            .Field(
                "_trackedPoseDriver", [](const P& p) { return p._trackedPoseDriver.Get(); },
                [](P& p, Engine::TrackedPoseDriver* driver) { p._trackedPoseDriver = driver; })
            .Field("_inputSource", &P::_inputSource)
            .Register();
        // A plain struct rather than a component; the _fingerRaycasts list below is coded as a
        // list of these.
        FieldTableBuilder<FingerRaycast>("Verrin.Menu.FingerRaycast", "Menu")
            .Field("Start", &FingerRaycast::Start)
            .Field("End", &FingerRaycast::End)
            .Register();
        using X = MenuXRInputHandler;
        FieldTableBuilder<X>("Verrin.Menu.MenuXRInputHandler", "Menu")
            .Field("_fingerRaycasts", &X::_fingerRaycasts, Engine::Codecs::List(Engine::Codecs::Struct<FingerRaycast>()))
            .Field("_worldSpaceUIRenderer", &X::_worldSpaceUIRenderer)
            .Field("_uiDocument", &X::_uiDocument)
            .Field("_showDebugGizmo", &X::_showDebugGizmo)
            .Register();
    });
}

} // namespace Verrin::Menu
