/*
 * Checks how visual elements form a tree: lookup by name and class, class lists, inherited
 * visibility, and adding or moving children. The tests build small trees under the fixture's root,
 * which belongs to a panel, so attaching and detaching can be observed. Queries and visibility
 * both depend on the parent links that Add maintains.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/tests/UitkTestSupport.h"

namespace ElementTreeTests {

using namespace Engine::UIElements;

class ElementTreeTest : public UitkTest::PanelFixture {};

TEST_F(ElementTreeTest, QueriesFindByNameAndClassDepthFirstIncludingTheElementItself) {
    auto menu = Make(root(), "Main-Menu");
    auto a = Make<Button>(*menu, "a");
    a->AddToClassList("initial-focus");
    auto inner = Make(*menu, "inner");
    auto b = Make<Button>(*inner, "b");
    b->AddToClassList("initial-focus");
    auto c = Make<Label>(*inner, "c");

    EXPECT_EQ(menu->Q("Main-Menu"), menu.get());
    EXPECT_EQ(menu->Q({}, "initial-focus"), a.get());
    EXPECT_EQ(inner->Q({}, "initial-focus"), b.get());
    // Name and class must both match: "b" has the class and is found, while "c" exists without it
    // and gives null.
    EXPECT_EQ(menu->Q("b", "initial-focus"), b.get());
    EXPECT_EQ(menu->Q("c", "initial-focus"), nullptr);
    EXPECT_EQ(menu->Q<Label>(), c.get());
    EXPECT_EQ(menu->QueryAll<Button>().size(), 2u);
    EXPECT_EQ(menu->Query({}, "initial-focus"), (std::vector<VisualElement*>{a.get(), b.get()}));
}

TEST_F(ElementTreeTest, ClassListKeepsOneOfEachInOrder) {
    VisualElement e;
    e.AddToClassList("x");
    e.AddToClassList("y");
    // The second "x" is dropped and keeps its first place. With "y" removed and "z" and "w"
    // appended, the list ends as x, z, w.
    e.AddToClassList("x");
    e.EnableInClassList("z", true);
    e.EnableInClassList("y", false);
    e.ToggleInClassList("w");
    EXPECT_EQ(e.GetClasses(), (std::vector<std::string>{"x", "z", "w"}));
    EXPECT_TRUE(e.ClassListContains("w"));
    EXPECT_FALSE(e.ClassListContains("y"));
}

TEST_F(ElementTreeTest, ResolvedDisplayFollowsEveryAncestor) {
    auto outer = Make(root(), "outer");
    auto middle = Make(*outer, "middle");
    auto leaf = Make<Button>(*middle, "leaf");
    EXPECT_TRUE(leaf->IsDisplayedInHierarchy());
    middle->SetDisplay(DisplayStyle::None);
    // The leaf's own setting does not change when an ancestor is hidden; only the value resolved
    // through its ancestors does, and focus follows that one.
    EXPECT_EQ(leaf->display(), DisplayStyle::Flex);
    EXPECT_FALSE(leaf->IsDisplayedInHierarchy());
    EXPECT_FALSE(leaf->canGrabFocus());
    middle->SetDisplay(DisplayStyle::Flex);
    EXPECT_TRUE(leaf->canGrabFocus());
}

TEST_F(ElementTreeTest, AddingAnAncestorBelowItselfIsRefusedAndTheTreeStays) {
    auto outer = Make(root(), "outer");
    auto inner = Make(*outer, "inner");
    // Adding outer below inner would close a loop of parents. The checks that follow show that a
    // refused Add leaves the existing links untouched.
    EXPECT_THROW(inner->Add(outer), Engine::InvalidOperationException);
    EXPECT_THROW(outer->Add(outer), Engine::InvalidOperationException);
    EXPECT_THROW(outer->Add(nullptr), Engine::ArgumentNullException);
    EXPECT_EQ(inner->parent(), outer.get());
    EXPECT_EQ(outer->parent(), &root());
    EXPECT_EQ(inner->childCount(), 0);
}

TEST_F(ElementTreeTest, MovingAnElementDetachesItFromItsOldParentWithEvents) {
    auto first = Make(root(), "first");
    // Belongs to no panel yet, so moving the child here takes it out of the panel.
    auto loose = std::make_shared<VisualElement>("loose");
    std::vector<std::string> seen;
    auto child = Make(*first, "child");
    child->RegisterCallback<DetachFromPanelEvent>(
        Engine::Delegate<void(DetachFromPanelEvent&)>::FromLambda(this, [&](DetachFromPanelEvent&) { seen.push_back("detach"); }));
    child->RegisterCallback<AttachToPanelEvent>(
        Engine::Delegate<void(AttachToPanelEvent&)>::FromLambda(this, [&](AttachToPanelEvent&) { seen.push_back("attach"); }));
    loose->Add(child);
    EXPECT_EQ(first->childCount(), 0);
    EXPECT_EQ(child->panel(), nullptr);
    // The child attaches along with its new parent. Its callbacks stayed registered across the
    // move, which gives one detach followed by one attach.
    root().Add(loose);
    EXPECT_EQ(child->panel(), panel.get());
    EXPECT_EQ(seen, (std::vector<std::string>{"detach", "attach"}));
}

} // namespace ElementTreeTests
