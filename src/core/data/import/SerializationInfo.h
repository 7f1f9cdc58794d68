#pragma once

#include "core/data/import/CsvUtility.h"
#include "engine/reflect/Members.h"

namespace ProtoData
{
// The options of one import, and what it noticed that is no reason to fail.
struct ImportSession
{
    // A value that names something else.
    struct Mention
    {
        int Line;
        std::string Column;
        std::string Value;
        std::string_view Kind;
        std::string Scope;
    };

    // For small test sheets: a missing column leaves its member as it is.
    bool AllowMissingColumns = false;

    std::vector<SheetError> UnknownNames;
    std::vector<Mention> Mentions;
};

// Binds the description of a record type to the columns of a sheet.
class SerializationInfo
{
public:
    // `format` is put around every column name, after `numbers` have filled its placeholders.
    explicit SerializationInfo(const Type& record, const std::string& format = {},
                               const std::vector<int>& numbers = {});

    // Fills the record from one row; logs and throws SheetError.
    void FromDictionary(const CsvRow& row, void* record, ImportSession& session) const;

    // The value whose wire name is exactly `text`.
    static std::optional<int64_t> GetValueOfEnum(const EnumInfo& type, std::string_view text);

    template <NamedEnum E>
    static std::optional<std::string> GetStringOfEnumValue(E value)
    {
        const EnumInfo::Entry* entry = EnumInfoOf<E>().FindValue(static_cast<int64_t>(value));
        return entry ? std::optional<std::string>(entry->WireName) : std::nullopt;
    }

private:
    // One member with the names of its columns, or the bindings of its nested records.
    struct Binding
    {
        const SheetColumn* Field;
        std::vector<std::string> Columns;
        std::string ScopeColumn;
        std::vector<SerializationInfo> Inner;
    };
    class RowReader;

    const RecordType* mRecord;
    std::vector<Binding> mBindings;
};
} // namespace ProtoData
