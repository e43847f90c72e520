/*
 * Writes a record as text with its version first, and reads one back by staging each member before
 * any field changes; a failed upgrade step swaps the old values back.
 */
#include "packages/saving/SaveJson.h"

#include "engine/base/Exceptions.h"

namespace Verrin::Saving {

std::string SaveJson::ToJson(SaveData& record) {
    std::string text;
    AppendJson(record, text);
    return text;
}

void SaveJson::AppendJson(SaveData& record, std::string& text) {
    record.BeforeSerialize();
    text.append("{\"_version\":");
    SaveValue<int32_t>::Append(text, record._version);
    // The version is already in the text, so the first field needs a comma before it.
    SaveFields fields = SaveFields::TextWriter(text, true);
    record.SerializeFields(fields);
    text.push_back('}');
}

void SaveJson::FromJsonOverwrite(std::string_view json, SaveData& record) {
    const SaveJsonValue object = SaveJsonValue::parse(json);
    if (!object.is_object()) throw Engine::FormatException(std::string("A save record should be a JSON object, not ") + object.type_name() + ".");
    SaveFields fields = SaveFields::Reader(object);
    // Staged with the fields, so Undo restores the version too.
    fields("_version", record._version);
    record.SerializeFields(fields);
    fields.Commit();
    try {
        record.AfterDeserialize();
    } catch (...) {
        fields.Undo();
        throw;
    }
}

} // namespace Verrin::Saving
