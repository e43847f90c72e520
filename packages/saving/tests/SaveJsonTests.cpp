/*
 * Exercises the step between a record's fields and its JSON text in both directions. Reading puts
 * the members into an existing record and then runs its OnAfterDeserialize step with the stored
 * version; when either part fails, the record is put back as it was. The later tests run one
 * struct with many value forms through two writers, one that builds text directly and one that
 * fills a JSON object to be dumped, and demand identical output.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>
#include <string>

#include "engine/base/Exceptions.h"
#include "packages/saving/SaveJson.h"
#include "packages/saving/testing/SavingTestSupport.h"

namespace Verrin::Saving::Tests {
// A value type of a game's own with only the JSON-value form.
struct GridCell {
    int32_t x = 0;
    int32_t y = 0;
};
} // namespace Verrin::Saving::Tests

// Stores a cell as an array of two numbers, so GridCell{-4, 9} becomes [-4,9]. The specialisation
// has to be declared before the first code that serialises a GridCell, since C++ does not allow
// one after the primary template has been instantiated for that type.
template <>
struct Verrin::Saving::SaveValue<Verrin::Saving::Tests::GridCell> {
    static SaveJsonValue Write(const Tests::GridCell& cell) { return SaveJsonValue::array({cell.x, cell.y}); }
    static void Read(const SaveJsonValue& json, Tests::GridCell& cell, std::string_view) {
        cell.x = json.at(0).get<int32_t>();
        cell.y = json.at(1).get<int32_t>();
    }
};

namespace Verrin::Saving::Tests {
namespace {

TEST(SaveJsonTest, WritesTheVersionFirstThenTheFieldsInDeclarationOrderWithoutWhiteSpace) {
    PinnedSaveData record;
    record.count = -7;
    record.label = "m\u00f6ss \"q\"";
    // Written with the shortest digits that give the float back, 0.1, and not with those of the
    // value widened to double, 0.10000000149011612.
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
    // The upgrade step runs even when the stored version is already the current 2.
    EXPECT_EQ(record.upgradedFrom, 2);
    EXPECT_EQ(record.StoredVersion(), 2);
}

TEST(SaveJsonTest, TheUpgradeStepSeesTheStoredVersionAndZeroWithoutOne) {
    PinnedSaveData older;
    SaveJson::FromJsonOverwrite(R"({"_version":1,"count":3})", older);
    EXPECT_EQ(older.upgradedFrom, 1);
    // The text has no tags, so this list comes from the upgrade step, which runs after the fields
    // are read and can therefore fill in what version 1 lacked.
    EXPECT_EQ(older.tags, std::vector<std::string>{"from-v1"});
    // The next write stores the current layout.
    EXPECT_EQ(SaveJson::ToJson(older).substr(0, 13), "{\"_version\":2");

    PinnedSaveData unversioned;
    SaveJson::FromJsonOverwrite(R"({"count":3})", unversioned);
    EXPECT_EQ(unversioned.upgradedFrom, 0);
}

TEST(SaveJsonTest, ValuesOfTheWrongFormAreFormatErrors) {
    // The limits are those of the C++ type: 3000000000 is above the int32_t maximum of 2147483647,
    // and 1e300 is above the largest float, about 3.4e38. A null is an error and not an absent
    // member, the enum is read from a number and not from a name, and the root must be an object.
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
            // The base step runs first and may change fields itself, so the exception arrives when
            // the record is already altered: count is 12 and label is "new" until the rollback
            // restores 3 and "none".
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

// Every value form, nested, for comparing the text writer with the JSON library's own dump.
struct Callbacks : Engine::ISerializationCallbackReceiver {
    std::vector<int32_t> stored;
    int32_t live = 0;
    // Derives the stored list from live just before writing, so a live of 3 gives [3,-3]. A writer
    // that skipped this hook would write whatever the list held before.
    void OnBeforeSerialize() override { stored = {live, -live}; }
    void OnAfterDeserialize() override {}
    void SerializeFields(SaveFields& fields) { fields("stored", stored); }
};

struct EveryForm {
    bool yes = true;
    int8_t small = -128;
    uint8_t byte = 255;
    int64_t lowest = std::numeric_limits<int64_t>::min();
    uint64_t highest = std::numeric_limits<uint64_t>::max();
    float ratio = 0.1f;
    double precise = 0.1;
    std::string text;
    std::vector<bool> flags{true, false, true};
    std::vector<std::vector<int32_t>> grid{{}, {1}, {2, 3}};
    std::vector<std::string> none;
    std::vector<Inner> inners{Inner{true}, Inner{false}};
    Mode mode = Mode::Run;
    GridCell cell{-4, 9};
    std::vector<GridCell> cells{{1, 2}};
    Callbacks callbacks;

    void SerializeFields(SaveFields& fields) {
        fields("yes", yes);
        fields("small", small);
        fields("byte", byte);
        fields("lowest", lowest);
        fields("highest", highest);
        fields("ratio", ratio);
        fields("precise", precise);
        fields("text", text);
        fields("flags", flags);
        fields("grid", grid);
        fields("none", none);
        fields("inners", inners);
        fields("mode", mode);
        fields("cell", cell);
        fields("cells", cells);
        fields("callbacks", callbacks);
        fields("key \"quoted\"\n", yes);
    }
};

// The text writer appends members only, so the braces are added here. It works on the caller's
// string, which must outlive it.
std::string AsText(EveryForm& value) {
    std::string text = "{";
    SaveFields fields = SaveFields::TextWriter(text);
    value.SerializeFields(fields);
    return text + "}";
}

// Runs the same SerializeFields over a JSON object. Comparing its dump with the text needs an
// object that keeps insertion order, as the fields are not sorted by name.
std::string AsDump(EveryForm& value) {
    SaveJsonValue object = SaveJsonValue::object();
    SaveFields fields = SaveFields::Writer(object);
    value.SerializeFields(fields);
    return object.dump();
}

TEST(SaveJsonTest, TheTextWriterWritesWhatTheJsonLibraryDumps) {
    // The string that starts with NUL needs its length of 4 spelled out, as a plain literal would
    // end at that byte. The last entries sit on edges of UTF-8: U+10FFFF, then U+0800 and U+D7FF,
    // the last code point before the surrogates.
    const std::vector<std::string> texts{"", "plain", "q\"uo\\te/", std::string("\0\x01\x1f\x7f", 4), "\b\t\n\f\r",
                                         "m\u00f6ss", "\u2028\u20ac", "\U0001F600", "\xf4\x8f\xbf\xbf", "\xe0\xa0\x80\xed\x9f\xbf"};
    const std::vector<double> doubles{0.0, -0.0, 1.0, -2.5, 0.1, 1e20, 1e-7, 123456789012345678.0, 5e-324, 1.7976931348623157e308};
    const std::vector<float> floats{0.1f, 1.0f, 3.4028235e38f, 1e-45f, -7.25f, 16777217.0f, 1e-5f};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EveryForm value;
        value.text = texts[i];
        value.precise = doubles[i % doubles.size()];
        value.ratio = floats[i % floats.size()];
        value.callbacks.live = static_cast<int32_t>(i);
        value.small = static_cast<int8_t>(i);
        const std::string text = AsText(value);
        EXPECT_EQ(text, AsDump(value)) << "case " << i;
        // Equal texts would also result if both writers skipped the callback. This checks the
        // second stored number, -4 for i = 4, in the text that was made before the other writer
        // ran.
        EXPECT_EQ(SaveJsonValue::parse(text).at("callbacks").at("stored").at(1), -static_cast<int32_t>(i)) << "case " << i;
    }
    for (double d : doubles) {
        EveryForm value;
        value.precise = d;
        EXPECT_EQ(AsText(value), AsDump(value)) << d;
    }
}

TEST(SaveJsonTest, TextThatIsNotUtf8IsTheJsonLibrarysErrorInBothWriters) {
    // In order: a byte UTF-8 never uses, a cut-off sequence, an overlong slash, a surrogate, a
    // value above U+10FFFF, another cut-off sequence and a lone continuation byte.
    for (const char* bad : {"\xff", "ok\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\x80"}) {
        EveryForm value;
        value.text = bad;
        EXPECT_THROW(AsDump(value), nlohmann::json::type_error) << bad;
        EXPECT_THROW(AsText(value), nlohmann::json::type_error) << bad;
    }
}

TEST(SaveJsonTest, AFloatThatIsNotFiniteCannotBeWritten) {
    PinnedSaveData record;
    // JSON has no infinity, and the library's own dump would put null in its place, so the writer
    // has to refuse the value itself.
    record.ratio = std::numeric_limits<float>::infinity();
    EXPECT_THROW(SaveJson::ToJson(record), Engine::FormatException);
}

} // namespace
} // namespace Verrin::Saving::Tests
