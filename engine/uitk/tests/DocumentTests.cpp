/*
 * Drives a UI document through its whole life: a tree is built from a template while the document
 * is enabled, shown in a panel, fed input and dropped again when it is disabled. Templates come
 * from code, from JSON text or through a scene file, and the first two are looked up by name in
 * the shared UITemplates registry. Refused JSON and scenes must leave the earlier template and the
 * active scene in place. The later tests disable a document from inside its own input handlers and
 * leave the process while one is still shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/UIToolkitFieldTables.h"
#include "engine/uitk/VisualElementScheduler.h"
#include "engine/uitk/tests/UitkTestSupport.h"

namespace DocumentTests {

using namespace Engine::UIElements;
using Engine::SceneObject;

class DocumentTest : public EngineTesting::EngineFixture {};

TEST_F(DocumentTest, ADocumentBuildsItsTemplateWhileEnabledAndRunsItsSchedulersFromTheFrameLoop) {
    // Registration comes first because the document is later given whatever Find returns for
    // "Menu".
    UITemplates::Register(std::make_shared<VisualTreeAsset>(
        "Menu", std::vector<TemplateNode>{TemplateNode{"Button", "Version", {}, {{"text", "Version 1"}}, {}, {}, {}}}));
    SceneObject* object = SceneObject::Create("Menu");
    auto* document = object->AddComponent<UIDocument>();
    // Disabling before the template is set shows that the tree is built by enabling: the root
    // stays null with a template assigned and appears only after SetEnabled(true).
    document->SetEnabled(false);
    document->SetVisualTreeAsset(UITemplates::Find("Menu"));
    EXPECT_EQ(document->rootVisualElement(), nullptr);
    document->SetEnabled(true);
    ASSERT_NE(document->rootVisualElement(), nullptr);
    auto* version = document->rootVisualElement()->Q<Button>("Version");
    ASSERT_NE(version, nullptr);
    int ticks = 0;
    // An interval of 0 means once per frame, so three frames give exactly three ticks.
    version->schedule().Execute(Engine::Action::FromLambda(this, [&] { ++ticks; }))->Every(0);
    Frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(version->worldBound(), Engine::Rect(0, 0, 1920, 24)); // laid out by the frame loop

    // World-space settings with a replaced mapping.
    auto world = std::make_shared<PanelSettings>();
    world->SetRenderMode(PanelRenderMode::WorldSpace);
    // With no mapping set, a world-space panel has no point for a screen position and reports that
    // with a non-finite coordinate.
    EXPECT_FALSE(std::isfinite(world->ScreenToPanelPosition({10, 10}).x));
    // The mapping ignores its input. (5, 5) lies inside the button's 1920 x 24 rectangle, so the
    // press at screen (1000, 1000) counts as a click although that point is far below the button.
    world->SetScreenToPanelSpace(PanelSettings::ScreenToPanel::FromLambda(this, [](Engine::Vector2) { return Engine::Vector2(5, 5); }));
    // The settings are swapped on an enabled document. The test goes on using the button it found
    // earlier, so the swap has to keep the built tree.
    document->SetPanelSettings(world);
    document->panel()->PointerDown({1000, 1000});
    document->panel()->PointerUp({1000, 1000});
    EXPECT_EQ(version->clickCount(), 1u);

    // Disabling drops the tree and its schedulers, so two more frames leave the tick count at 3.
    // The raw button pointer is not used from here on.
    document->SetEnabled(false);
    EXPECT_EQ(document->rootVisualElement(), nullptr);
    Frames(2);
    EXPECT_EQ(ticks, 3);
}

// A data asset as a loader reads it: made under its name, then its fields read; null when refused.
Engine::Handle<UITemplateAsset> Read(const std::string& name, const char* json, std::string* refusal = nullptr) {
    // Created before parsing because from_json fills an existing object. Malformed JSON and
    // refused fields both arrive as exceptions in the handler below.
    auto* asset = new UITemplateAsset(name);
    try {
        from_json(nlohmann::json::parse(json), *asset);
        return Engine::Handle<UITemplateAsset>(asset);
    } catch (const std::exception& e) {
        if (refusal != nullptr) *refusal = e.what();
        // The half-read asset is destroyed at once, so a failed read leaves no object behind and
        // the caller gets an empty handle.
        Engine::Object::DestroyImmediate(asset);
        return {};
    }
}

TEST_F(DocumentTest, ADocumentReadAsADataAssetIsFoundByNameAndABrokenOneChangesNothing) {
    auto menu = Read("Main Menu", R"({"type": "UITemplate", "name": "Main Menu", "elements": [
        {"type": "VisualElement", "name": "Main-Menu", "children": [{"type": "Button", "name": "Back-Button"}]}]})");
    ASSERT_TRUE(menu);
    // Nothing here calls Register: reading the asset is what puts its tree in the registry under
    // the asset's name.
    ASSERT_EQ(UITemplates::Find("Main Menu"), menu->visualTreeAsset());
    auto shown = UITemplates::Instantiate("Main Menu");
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->Q<Button>("Back-Button"), nullptr);

    struct Case {
        const char* json;
        const char* error;
    };
    // An error names the element by its path from the top. A named element appears by name and an
    // unnamed one as # with its index among its siblings, so the first unnamed child of Tab-View
    // in Main-Menu is 'Main-Menu/Tab-View/#0'.
    const Case cases[] = {
        {R"({"type": "UITemplate", "name": "Main Menu"})", "needs an array \"elements\""},
        {R"({"elements": {"type": "Label"}})", "needs an array \"elements\""},
        {R"({"elements": [{"name": "Main-Menu", "children": [{"name": "Tab-View", "children": [{"type": 3}]}]}]})",
         "element 'Main-Menu/Tab-View/#0': "},
        {R"({"elements": [{"type": "Label"}, {"name": "Back-Button", "clases": []}]})", "element 'Back-Button': unknown key 'clases'"},
        {R"({"elements": [{"bindings": [{"property": "text"}]}]})", "element '#0': "},
    };
    for (const Case& c : cases) {
        std::string refusal;
        EXPECT_FALSE(Read("Main Menu", c.json, &refusal)) << c.json;
        EXPECT_NE(refusal.find(c.error), std::string::npos) << refusal;
        // The name still shows the tree read before, not a part of the broken one.
        EXPECT_EQ(UITemplates::Find("Main Menu"), menu->visualTreeAsset()) << c.json;
    }
}

TEST_F(DocumentTest, SceneFilesPlaceADocumentWithItsSourceAssetAndPanelSettings) {
    Engine::RegisterUIToolkitFieldTables();
    Engine::RegisterUIToolkitFieldTables(); // a second call is harmless
    auto menu = Read("Main Menu", R"({"elements": [{"type": "Button", "name": "Back-Button"}]})");
    ASSERT_TRUE(menu);
    Engine::SceneReadOptions options;
    // The reader resolves asset ids through this callback. Returning null for an unknown id is
    // what produces the "no data asset has the id" error in the cases below.
    options.findAsset = [&](std::string_view id) -> Engine::Object* { return id == "Main Menu" ? menu.Get() : nullptr; };
    Engine::SceneReader::RegisterSceneText("Menu", R"({"format": 1, "scene": "Menu", "objects": [
        {"name": "Menu", "components": [{"type": "Engine.UIDocument", "fields": {
            "sourceAsset": "Main Menu", "renderMode": "WorldSpace", "referenceResolution": [1000, 800]}}]}]})",
                                           "menu.json", options);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Menu"));
    auto* document = SceneObject::Find("Menu")->GetComponent<UIDocument>();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->rootVisualElement(), nullptr);
    EXPECT_NE(document->rootVisualElement()->Q<Button>("Back-Button"), nullptr);
    EXPECT_EQ(document->panelSettings()->renderMode(), PanelRenderMode::WorldSpace);
    EXPECT_EQ(document->panelSettings()->referenceResolution(), Engine::Vector2(1000, 800));

    struct Case {
        const char* fields;
        const char* error;
    };
    // Three stages of refusal: an id that resolves to nothing, a word outside the enum, and a
    // well-formed value that the settings themselves reject because a width of 0 is not positive.
    const Case cases[] = {
        {R"({"sourceAsset": "Options Menu"})", "field 'sourceAsset': no data asset has the id 'Options Menu'"},
        {R"({"renderMode": "Overlay"})", "field 'renderMode': 'Overlay' is not one of"},
        {R"({"referenceResolution": [0, 800]})", "field 'referenceResolution': building failed: The reference resolution must be positive."},
    };
    for (const Case& c : cases) {
        // The field text is spliced into a complete scene. The closing brackets end the component,
        // the component list, the object, the object list and the scene, in that order.
        Engine::SceneReader::RegisterSceneText(
            "Broken", std::string(R"({"format": 1, "scene": "Broken", "objects": [{"name": "Menu", "components": [{"type": "Engine.UIDocument", "fields": )") +
                          c.fields + "}]}]}",
            "menu.json", options);
        // The capture has to exist before the load, since the errors are logged during it.
        Engine::LogCapture log;
        EXPECT_FALSE(Engine::SceneManager::LoadScene("Broken")) << c.fields;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.error)) << c.fields;
        // A refused load leaves the scene loaded before it active, in every case.
        EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Menu") << c.fields;
    }
}

// A menu closed by its own button or key: the handler disables the document, which drops its panel
// while the panel is still delivering that input.
TEST_F(DocumentTest, InputWhoseHandlerDisablesTheDocumentEndsSafely) {
    struct Case {
        const char* label;
        // Hooks the close action to one kind of event. The callbacks copy the action, because the
        // parameter is gone once this function returns.
        std::function<void(Button&, Engine::Action close)> listen;
        std::function<void(Panel&, Button&)> act;
    };
    const Case cases[] = {
        {"navigation move",
         [](Button& b, Engine::Action close) {
             b.RegisterCallback<NavigationMoveEvent>(Engine::Delegate<void(NavigationMoveEvent&)>::FromLambda(&b, [close](NavigationMoveEvent&) { close(); }));
         },
         [](Panel& p, Button& b) {
             // Navigation goes to the focused element, so without this the button's handler would
             // not be called.
             b.Focus();
             p.NavigateMove(NavigationDirection::Down);
         }},
        {"press",
         [](Button& b, Engine::Action close) {
             b.RegisterCallback<PointerDownEvent>(Engine::Delegate<void(PointerDownEvent&)>::FromLambda(&b, [close](PointerDownEvent&) { close(); }));
         },
         [](Panel& p, Button& b) { p.ClickAtPanel(b.worldBound().center()); }},
        {"hover",
         [](Button& b, Engine::Action close) {
             // On the root, entered before the button: the panel still has the button to tell.
             b.parent()->RegisterCallback<MouseEnterEvent>(
                 Engine::Delegate<void(MouseEnterEvent&)>::FromLambda(&b, [close](MouseEnterEvent&) { close(); }));
         },
         [](Panel& p, Button& b) { p.PointerMoveAtPanel(b.worldBound().center()); }},
    };
    for (const Case& c : cases) {
        auto* document = SceneObject::Create("Menu")->AddComponent<UIDocument>();
        // This shared pointer keeps the button alive after the document lets go of its tree, so
        // its panel can still be asked for at the end.
        auto back = std::make_shared<Button>("Back");
        back->SetName("Back-Button");
        document->rootVisualElement()->Add(back);
        // The action holds a handle instead of a raw pointer and checks it on each call, so
        // closing does nothing once the document is gone.
        Engine::Handle<UIDocument> handle(document);
        c.listen(*back, Engine::Action::FromLambda(this, [handle] {
            if (UIDocument* d = handle.Get()) d->SetEnabled(false);
        }));
        Panel* panel = document->panel();
        // No frame runs in this test, so layout is requested directly: the press and hover cases
        // aim at the centre of the button's laid-out rectangle.
        panel->Layout(true);
        c.act(*panel, *back);
        // The panel pointer taken above is not used after the input. Both the document and the
        // surviving button must report no panel.
        EXPECT_EQ(document->panel(), nullptr) << c.label;
        EXPECT_EQ(back->panel(), nullptr) << c.label;
    }
}

// Runs as the body of the death test and leaves through std::exit, which does not unwind the
// stack: the local shared pointers are never released, while static objects are destroyed with the
// document still shown.
[[noreturn]] void ShowAndExit() {
    Engine::Log::SetEchoToStderr(false);
    SceneObject* object = SceneObject::Create("Menu");
    auto* document = object->AddComponent<UIDocument>();
    auto button = std::make_shared<Button>("Play");
    document->rootVisualElement()->Add(button);
    static std::shared_ptr<Button> kept = button; // outlives the panel
    button->schedule().Execute(Engine::Action::From([] {}))->Every(0);
    for (int i = 0; i < 3; ++i) Engine::FrameLoop::Step(0.02f);
    // Code 3 marks a run in which the button was never laid out, so a document that was not really
    // shown cannot pass as a clean exit.
    std::exit(button->worldBound().width() > 0 ? 0 : 3);
}

TEST(UitkTeardownDeathTest, LeavingTheProgramWithADocumentShownExitsCleanly) {
    // The threadsafe style runs the test binary again for the child, so it starts from fresh
    // process state and not from a copy of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ShowAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace DocumentTests
