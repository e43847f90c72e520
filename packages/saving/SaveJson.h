#pragma once
// A save record as compact JSON and back.
#include <string>
#include <string_view>

#include "packages/saving/SaveData.h"

namespace Verrin::Saving {

class SaveJson {
public:
    // {"_version":<Version()>, fields...} with no white space; runs the record's before-write step first.
    // FormatException for a value that cannot be stored (a float that is not finite); nlohmann-json's
    // exception for a string that is not UTF-8.
    static std::string ToJson(SaveData& record);
    // The same text appended to `text`, which grows as needed and is otherwise not allocated. On an
    // exception part of it may have been appended.
    static void AppendJson(SaveData& record, std::string& text);
    // Overwrites the fields named in the text (others keep their values), then runs the record's
    // upgrade step with the stored "_version". FormatException (or nlohmann-json's parse error) when the
    // text is not a JSON object or a member has the wrong form. All or nothing: when a member fails or
    // the upgrade step throws, every field (and the stored version) is as it was before the call; only
    // what the upgrade step changed outside the fields stays.
    static void FromJsonOverwrite(std::string_view json, SaveData& record);
};

} // namespace Verrin::Saving
