#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/base/Exceptions.h"
#include "packages/saving/SaveJson.h"
#include "packages/saving/testing/SavingTestSupport.h"

namespace Verrin::Saving::Tests {
namespace {

TEST(SaveJsonTest, WritesTheVersionFirstThenTheFieldsInDeclarationOrderWithoutWhiteSpace) {
    PinnedSaveData record;
    record.count = -7;
    record.label = "m\u00f6ss \"q\"";
    record.ratio = 0.1f;
    record.tags = {"a", "b"};
    record.mode = Mode::Teleport;
    record.inner.flag = true;
    EXPECT_EQ(SaveJson::ToJson(record),
              "{\"_version\":2,\"count\":-7,\"label\":\"m\u00f6ss \\\"q\\\"\",\"ratio\":0.1,\"tags\":[\"a\",\"b\"],\"mode\":2,"
              "\"inner\":{\"flag\":true}}");
    EXPECT_EQ(record.StoredVersion(), 2);
}

TEST(SaveJsonTest, ReadingTakesAnyOrderIgnoresUnknownMembersAndKeepsAbsentFields) {
    PinnedSaveData record;
    record.label = "kept";
    record.tags = {"old"};
    SaveJson::FromJsonOverwrite(R"({"inner":{"flag":true,"extra":1},"unknown":[1,2],"count":12,"_version":2,"ratio":2})", record);
    EXPECT_EQ(record.count, 12);
    EXPECT_EQ(record.label, "kept");
    EXPECT_FLOAT_EQ(record.ratio, 2.0f);
    EXPECT_EQ(record.tags, std::vector<std::string>{"old"});
    EXPECT_TRUE(record.inner.flag);
    EXPECT_EQ(record.upgradedFrom, 2);
    EXPECT_EQ(record.StoredVersion(), 2);
}

TEST(SaveJsonTest, TheUpgradeStepSeesTheStoredVersionAndZeroWithoutOne) {
    PinnedSaveData older;
    SaveJson::FromJsonOverwrite(R"({"_version":1,"count":3})", older);
    EXPECT_EQ(older.upgradedFrom, 1);
    EXPECT_EQ(older.tags, std::vector<std::string>{"from-v1"});
    // The next write stores the current layout.
    EXPECT_EQ(SaveJson::ToJson(older).substr(0, 13), "{\"_version\":2");

    PinnedSaveData unversioned;
    SaveJson::FromJsonOverwrite(R"({"count":3})", unversioned);
    EXPECT_EQ(unversioned.upgradedFrom, 0);
}

TEST(SaveJsonTest, ValuesOfTheWrongFormAreFormatErrors) {
    const char* cases[] = {
        R"({"count":"7"})",        R"({"count":1.5})",        R"({"count":3000000000})", R"({"count":true})",
        R"({"label":5})",          R"({"ratio":"x"})",        R"({"ratio":1e300})",      R"({"tags":"a"})",
        R"({"tags":[1]})",         R"({"inner":[]})",         R"({"inner":{"flag":1}})", R"({"mode":"Run"})",
        R"({"_version":"2"})",     R"({"count":null})",       R"([])",                   R"("text")",
    };
    for (const char* json : cases) {
        PinnedSaveData record;
        EXPECT_THROW(SaveJson::FromJsonOverwrite(json, record), Engine::FormatException) << json;
    }
    PinnedSaveData record;
    EXPECT_ANY_THROW(SaveJson::FromJsonOverwrite(R"({"count":)", record));
}

// Reading is all or nothing: a member that fails after others were read leaves every field, the stored
// version and the upgrade step untouched.
TEST(SaveJsonTest, AReadThatFailsPartWayChangesNothing) {
    const char* cases[] = {
        R"({"_version":1,"count":12,"label":5})",                      // the second field fails
        R"({"_version":1,"count":12,"label":"x","inner":{"flag":true},"mode":"Run"})", // after a nested object
        R"({"_version":1,"tags":["a","b",3],"count":12})",             // inside a list
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        PinnedSaveData record;
        record.count = 3;
        record.label = "before";
        record.tags = {"old"};
        EXPECT_THROW(SaveJson::FromJsonOverwrite(json, record), Engine::FormatException);
        EXPECT_EQ(record.count, 3);
        EXPECT_EQ(record.label, "before");
        EXPECT_EQ(record.tags, std::vector<std::string>{"old"});
        EXPECT_FALSE(record.inner.flag);
        EXPECT_EQ(record.mode, Mode::Walk);
        EXPECT_EQ(record.StoredVersion(), 0);
        EXPECT_EQ(record.upgradedFrom, -1) << "no upgrade of a record that was not read";
    }
}

// An upgrade that cannot be done puts the fields it had read back.
TEST(SaveJsonTest, AFailingUpgradeStepPutsTheEarlierFieldsBack) {
    class RefusesOldLayouts : public PinnedSaveData {
    protected:
        void OnAfterDeserialize(int32_t version) override {
            PinnedSaveData::OnAfterDeserialize(version);
            if (version < 2) throw Engine::FormatException("Layout 1 is no longer read.");
        }
    };
    RefusesOldLayouts record;
    record.count = 3;
    EXPECT_THROW(SaveJson::FromJsonOverwrite(R"({"_version":1,"count":12,"label":"new"})", record), Engine::FormatException);
    EXPECT_EQ(record.count, 3);
    EXPECT_EQ(record.label, "none");
    EXPECT_EQ(record.StoredVersion(), 0);

    SaveJson::FromJsonOverwrite(R"({"_version":2,"count":12})", record);
    EXPECT_EQ(record.count, 12);
}

TEST(SaveJsonTest, AFloatThatIsNotFiniteCannotBeWritten) {
    PinnedSaveData record;
    record.ratio = std::numeric_limits<float>::infinity();
    EXPECT_THROW(SaveJson::ToJson(record), Engine::FormatException);
}

} // namespace
} // namespace Verrin::Saving::Tests
