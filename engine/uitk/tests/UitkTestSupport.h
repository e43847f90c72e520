/*
 * Gives UI tests a ready panel and a one-line way to build elements in its tree.
 */
#pragma once
// A clean engine with a manual clock and one panel of 400 x 300 per test.
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/EngineFixture.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/VisualElement.h"

namespace UitkTest {

class PanelFixture : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineTesting::EngineFixture::SetUp();
        auto settings = std::make_shared<Engine::UIElements::PanelSettings>();
        settings->SetReferenceResolution({400, 300});
        settings->SetScreenSize({400, 300});
        panel = Engine::UIElements::Panel::Create(settings);
    }
    void TearDown() override {
        // The panel goes before the engine beneath it. A test may have reset it already; resetting
        // an empty pointer does nothing.
        panel.reset();
        EngineTesting::EngineFixture::TearDown();
    }
    Engine::UIElements::VisualElement& root() { return panel->visualTree(); }

    // Further arguments go to the constructor of T. Both the tree and the returned pointer own the
    // element, so a test that needs it destroyed must drop its copy.
    template <class T = Engine::UIElements::VisualElement, class... A>
    std::shared_ptr<T> Make(Engine::UIElements::VisualElement& parent, std::string name, A&&... args) {
        auto e = std::make_shared<T>(std::forward<A>(args)...);
        e->SetName(std::move(name));
        parent.Add(e);
        return e;
    }

    std::shared_ptr<Engine::UIElements::Panel> panel;
};

} // namespace UitkTest
