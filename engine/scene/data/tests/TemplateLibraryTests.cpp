// Template files: batches in any order, loops and refusals, and the library's life.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Application.h"
#include "engine/scene/data/tests/SceneDataTestSupport.h"

namespace TemplateLibraryTests {

using namespace Engine;
using namespace SceneDataTesting;
using SceneDataTest::SceneDataFixture;

using TemplateFiles = SceneDataFixture;

// Makes the smallest template file: a root named "<id> Root" and, when `instantiates` is given,
// one child named Inner that is an instance of that template.
std::string Template(const std::string& id, const std::string& instantiates = {}) {
    std::string children = instantiates.empty() ? "" : R"(, "children": [ { "name": "Inner", "template": ")" + instantiates + R"(" } ])";
    return R"({ "template": ")" + id + R"(", "root": { "name": ")" + id + R"( Root")" + children + " } }";
}

// File and text must match in the same error, so a right message reported for the wrong file does
// not count.
bool HasError(const TemplateLoadResult& result, const std::string& file, const std::string& part) {
    return std::any_of(result.errors.begin(), result.errors.end(), [&](const SceneFileError& e) {
        return e.file == file && e.message.find(part) != std::string::npos;
    });
}

// A batch is ordered by what each file instantiates, whatever order the files come in.
TEST_F(TemplateFiles, ABatchLoadsInTheOrderItsTemplatesNeed) {
    // The files come in exactly the wrong order: outer needs middle, which needs inner. The list
    // of loaded ids shows the order in which they were built.
    const TemplateLoadResult result = TemplateLibrary::LoadTexts(
        {{"outer.json", Template("outer", "middle")}, {"middle.json", Template("middle", "inner")}, {"inner.json", Template("inner")}},
        options);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.loaded, (std::vector<std::string>{"inner", "middle", "outer"}));
    ObjectTemplate* outer = TemplateLibrary::Find("outer");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->name(), "outer Root");
    // The nested instances are part of the template's own tree.
    EXPECT_NE(outer->root().transform().Find("Inner/Inner"), nullptr);
}

// A field naming a template of the same batch needs it built first, whatever order the files come in;
// two files whose fields name each other cannot both resolve, and each is refused naming the field.
TEST_F(TemplateFiles, AFieldNamingATemplateOfTheBatchWaitsForIt) {
    // Like Template, but the root also has a Probe whose spawn field names another template. Such
    // a field refers to the template without putting an instance of it in the tree.
    auto spawner = [](const std::string& id, const std::string& spawns, const std::string& instantiates = {}) {
        std::string children =
            instantiates.empty() ? "" : R"(, "children": [ { "name": "Inner", "template": ")" + instantiates + R"(" } ])";
        return R"({ "template": ")" + id + R"(", "root": { "name": ")" + id +
               R"( Root", "components": [ { "type": "Test.Probe", "fields": { "spawn": ")" + spawns + R"(" } } ])" +
               children + " } }";
    };
    // Mixes both kinds of need: room instantiates shelf, and shelf's field names ball, so ball is
    // built first, then shelf, then room. Ping and pong name each other and drop out without
    // stopping the rest.
    const TemplateLoadResult result = TemplateLibrary::LoadTexts({{"room.json", Template("room", "shelf")},
                                                                  {"shelf.json", spawner("shelf", "ball")},
                                                                  {"ball.json", Template("ball")},
                                                                  {"ping.json", spawner("ping", "pong")},
                                                                  {"pong.json", spawner("pong", "ping")}},
                                                                 options);
    EXPECT_EQ(result.loaded, (std::vector<std::string>{"ball", "shelf", "room"}));
    auto* probe = TemplateLibrary::Find("shelf")->root().GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // The field holds the library's own template, not a copy.
    EXPECT_EQ(probe->spawn.Get(), TemplateLibrary::Find("ball"));
    EXPECT_TRUE(HasError(result, "ping.json", "pong"));
    EXPECT_TRUE(HasError(result, "pong.json", "ping"));
    // One error for each of the two files, with no further ones caused by them.
    EXPECT_EQ(result.errors.size(), 2u);
}

// Covers a loop of two, a template that instantiates itself, one that is in no loop but needs a
// refused one, and one that needs nothing and must still load.
TEST_F(TemplateFiles, ALoopIsRefusedAndWhatNeedsItToo) {
    const std::size_t live = ObjectTable::LiveCount();
    const TemplateLoadResult result = TemplateLibrary::LoadTexts({{"a.json", Template("a", "b")},
                                                                  {"b.json", Template("b", "a")},
                                                                  {"self.json", Template("self", "self")},
                                                                  {"user.json", Template("user", "a")},
                                                                  {"free.json", Template("free")}},
                                                                 options);
    EXPECT_EQ(result.loaded, (std::vector<std::string>{"free"}));
    // The path starts and ends at the refused file's own template, so it reads as a full circle.
    EXPECT_TRUE(HasError(result, "a.json", "the templates instantiate each other: a -> b -> a"));
    EXPECT_TRUE(HasError(result, "b.json", "instantiate each other"));
    EXPECT_TRUE(HasError(result, "self.json", "self -> self"));
    EXPECT_TRUE(HasError(result, "user.json", "it instantiates the template 'a', which is refused"));
    EXPECT_EQ(TemplateLibrary::Find("a"), nullptr);
    EXPECT_EQ(TemplateLibrary::Find("user"), nullptr);
    EXPECT_EQ(ObjectTable::LiveCount(), live + 3); // free's template, its root and the root's transform
}

TEST_F(TemplateFiles, ABrokenTemplateIsRefusedWholeAndLeavesNothing) {
    // Counted before loading, so that objects left over from the refused template would show in
    // the comparison at the end.
    const std::size_t live = ObjectTable::LiveCount();
    const TemplateLoadResult result = TemplateLibrary::LoadText(R"({ "template": "crate", "root": { "name": "Crate",
        "children": [ { "name": "Lid", "components": [ { "type": "Test.Probe", "fields": { "count": true } } ] } ] } })",
                                                                "crate.json", options);
    ASSERT_EQ(result.errors.size(), 1u);
    // The fault sits on a child, so the message gives the object's path from the root,
    // "Crate/Lid".
    EXPECT_EQ(result.errors[0].ToString(), "crate.json: object 'Crate/Lid', component 'Test.Probe', field 'count': expected a whole number");
    EXPECT_EQ(TemplateLibrary::Find("crate"), nullptr);
    EXPECT_EQ(ObjectTable::LiveCount(), live);
}

// The file is well formed and fails when the setter of the second component runs. The live count
// must fall back to its start, so what was made up to then has to go.
TEST_F(TemplateFiles, ASetterThatThrowsDestroysTheHalfMadeTemplate) {
    const std::size_t live = ObjectTable::LiveCount();
    const TemplateLoadResult result = TemplateLibrary::LoadText(R"({ "template": "bomb", "root": { "name": "Bomb",
        "components": [ { "type": "Test.Probe" }, { "type": "Test.Thrower", "fields": { "armed": true } } ] } })",
                                                                "bomb.json", options);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].field, "armed");
    EXPECT_EQ(TemplateLibrary::Find("bomb"), nullptr);
    EXPECT_EQ(ObjectTable::LiveCount(), live);
}

TEST_F(TemplateFiles, IdsAreUnique) {
    LoadTemplates({Template("crate")});
    ObjectTemplate* first = TemplateLibrary::Find("crate");
    // A later batch cannot replace a template: the lookup below must still give the same object as
    // before.
    const TemplateLoadResult again = TemplateLibrary::LoadTexts({{"again.json", Template("crate")}}, options);
    EXPECT_TRUE(HasError(again, "again.json", "the template id 'crate' is taken already"));
    EXPECT_EQ(TemplateLibrary::Find("crate"), first);
    // Inside one batch the first file keeps the id and the second is refused with the first one's
    // name.
    const TemplateLoadResult twice =
        TemplateLibrary::LoadTexts({{"one.json", Template("barrel")}, {"two.json", Template("barrel")}}, options);
    EXPECT_TRUE(HasError(twice, "two.json", "taken by one.json"));
    EXPECT_EQ(twice.loaded, (std::vector<std::string>{"barrel"}));
    // The same rule holds for templates added from code, but here it is an exception and not an
    // entry in a result.
    EXPECT_THROW(TemplateLibrary::Add("crate", *ObjectTemplate::Create("Other")), InvalidOperationException);
}

// Templates instantiate only templates read from files: a template made in code has no plan to expand.
TEST_F(TemplateFiles, ATemplateFileCannotInstantiateATemplateMadeInCode) {
    // The library does know "lamp", so the refusal below is not about an unknown id.
    TemplateLibrary::Add("lamp", *ObjectTemplate::Create("Lamp"));
    const TemplateLoadResult result = TemplateLibrary::LoadText(Template("room", "lamp"), "room.json", options);
    EXPECT_TRUE(HasError(result, "room.json", "was made in code"));
}

TEST_F(TemplateFiles, RemoveClearAndResetReleaseTheTemplates) {
    LoadTemplates({Template("a"), Template("b")});
    // Handles turn false once their object is destroyed, which shows whether the library destroyed
    // a template or just forgot it.
    Handle<ObjectTemplate> a(TemplateLibrary::Find("a"));
    Handle<ObjectTemplate> b(TemplateLibrary::Find("b"));
    ObjectTemplate* inCode = ObjectTemplate::Create("Code");
    TemplateLibrary::Add("code", *inCode);
    EXPECT_TRUE(TemplateLibrary::Remove("a"));
    EXPECT_FALSE(a);
    // Removing an id that is already gone is no error; the result just says that nothing was
    // removed.
    EXPECT_FALSE(TemplateLibrary::Remove("a"));
    TemplateLibrary::Clear();
    EXPECT_FALSE(b);
    EXPECT_TRUE(Handle<ObjectTemplate>(inCode)); // made in code: forgotten, not destroyed
    EXPECT_TRUE(TemplateLibrary::Ids().empty());
    LoadTemplates({Template("c")});
    // Checks that a reset of the application empties the library too, without a call to Clear.
    Application::Reset();
    SceneDataTesting::RegisterSchema();
    EXPECT_EQ(TemplateLibrary::Find("c"), nullptr);
    EXPECT_TRUE(TemplateLibrary::Ids().empty());
}

} // namespace TemplateLibraryTests
