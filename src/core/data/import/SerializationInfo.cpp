/*
 * Fills records from sheet rows by following the column description of a reflected record type.
 * The constructor works out the column names once, recursing into nested records, and sorts the
 * bindings into filling order. FromDictionary then runs a RowReader over each binding, which
 * converts cells and writes them straight into the record, and finally calls the import hooks. An
 * unknown enum name or a mention of something else is only noted in the ImportSession, while a
 * cell that cannot be converted throws and ends the import.
 */
#include "core/data/import/SerializationInfo.h"

#include "core/log/Debug.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"

namespace ProtoData
{
namespace
{
constexpr char kSeparator = '/';

std::string Wrap(const std::string& format, const std::string& name)
{
    return format.empty() ? name : Format(format, name);
}

std::string ColumnName(std::string_view pattern, const std::string& format, const std::vector<int>& numbers)
{
    // Without numbers the pattern is used as it stands. With 2 and 3, "stat{0}_{1}" becomes
    // "stat2_3", and a format of "base_{0}" then makes it "base_stat2_3".
    if (numbers.empty())
        return Wrap(format, std::string(pattern));
    return Wrap(format, FormatList(pattern, std::vector<FormatArgument>(numbers.begin(), numbers.end())));
}

// Works on a copy, so the caller's numbers stay the same for the next round of its loop.
std::vector<int> With(std::vector<int> numbers, int number)
{
    numbers.push_back(number);
    return numbers;
}

// Plain columns first, then split ones, numbered runs and nested records.
SheetColumn::Form FillingStage(const SheetColumn& field)
{
    // Shapes past Nested are cut down to it and share the last stage, where the stable sort leaves
    // them in their listed order.
    return std::min(field.Shape, SheetColumn::Nested);
}

void Convert(const std::string& text, const Type& type, void* value)
{
    switch (type.Category)
    {
    case Type::Kind::Integer:
    case Type::Kind::Enum: {
        const auto& integer = type.As<IntegerType>();
        const int64_t number = integer.IsSigned ? Strings::Parse<int64_t>(text) : Strings::Parse<uint64_t>(text);
        // The check comes before Set, so that a number too large for the member is refused and not
        // cut short. ReadPiece turns the exception into a SheetError with line and column.
        if (!integer.Holds(number))
            throw std::out_of_range(text + " is out of range");
        return integer.Set(value, number);
    }
    case Type::Kind::Float: *static_cast<float*>(value) = Strings::Parse<float>(text); return;
    case Type::Kind::Bool: return type.Parse(value, Strings::ToLower(Strings::Trim(text)));
    default: return type.Parse(value, text);
    }
}
} // namespace

// Reads the cells of one binding.
class SerializationInfo::RowReader
{
public:
    // Keeps references only, so it must not outlive the binding, the row or the session.
    // FromDictionary makes one for each binding and drops it after Fill.
    RowReader(const Type& record, const Binding& binding, const CsvRow& row, ImportSession& session)
        : mRecord(record), mBinding(binding), mField(*binding.Field), mRow(row), mSession(session)
    {
    }

    void Fill(void* value) const
    {
        const Type& type = mField.GetType();
        if (mField.Shape == SheetColumn::Plain)
            return ReadCell(mBinding.Columns.front(), type, value);
        if (mField.Shape == SheetColumn::Nested)
            return mBinding.Inner.front().FromDictionary(mRow, value, mSession);

        const auto& list = type.As<ListType>();
        if (mField.Shape == SheetColumn::Split)
            return ReadSplit(mBinding.Columns.front(), list, value);

        // Numbered fills only Columns and NestedRows only Inner, so the sum is the length of the
        // one in use. A run from 1 to 3 gives three elements even when their cells are empty.
        list.Resize(value, mBinding.Columns.size() + mBinding.Inner.size());
        for (size_t index = 0; index < mBinding.Columns.size(); ++index)
            ReadCell(mBinding.Columns[index], list.Element(), list.At(value, index));
        for (size_t index = 0; index < mBinding.Inner.size(); ++index)
            mBinding.Inner[index].FromDictionary(mRow, list.At(value, index), mSession);
    }

private:
    SheetError Error(int line, const std::string& column, const std::string& problem) const
    {
        SheetError error(line, problem);
        error.Record = mRecord.Name();
        error.Column = column;
        return error;
    }

    const CsvCell* FindCell(const std::string& column) const
    {
        const CsvCell* cell = mRow.Find(column);
        if (!cell && !mSession.AllowMissingColumns)
            throw Error(mRow.Line, column,
                        Format("DataAttribute found but missing key in actual .csv data - {0} : {1}",
                               mField.GetType().Name(), column));
        return cell;
    }

    void ReadCell(const std::string& column, const Type& type, void* value) const
    {
        const CsvCell* cell = FindCell(column);
        // An empty cell overwrites the member with a newly made value of its type, whereas a
        // missing column, where the session allows it, leaves the member untouched.
        if (cell && cell->Text.empty())
            type.Assign(value, type.Make().get());
        else if (cell)
            ReadPiece(column, cell->Text, cell->Line, type, value);
    }

    void ReadSplit(const std::string& column, const ListType& type, void* list) const
    {
        const CsvCell* cell = FindCell(column);
        if (!cell)
            return;
        try
        {
            const std::vector<std::string> pieces = Strings::Split(cell->Text, kSeparator);
            type.Resize(list, pieces.size());
            for (size_t index = 0; index < pieces.size(); ++index)
                ReadPiece(column, pieces[index], cell->Line, type.Element(), type.At(list, index));
        }
        catch (const SheetError&)
        {
            // The error concerns a single piece, so the whole cell is logged before the error goes
            // on to the caller.
            Debug::Log(cell->Text);
            throw;
        }
    }

    void ReadPiece(const std::string& column, const std::string& text, int line, const Type& type, void* value) const
    {
        if (type.Category == Type::Kind::Enum && !mField.ReadEnumAsValue)
        {
            // An unknown name stores 0 and is noted, and the import goes on. Enums marked
            // ReadEnumAsValue skip this branch and are read as numbers.
            const std::optional<int64_t> named = GetValueOfEnum(type.As<EnumType>().Names, text);
            type.As<EnumType>().Set(value, named.value_or(0));
            if (!named)
                mSession.UnknownNames.push_back(
                    Error(line, column, fmt::format("\"{}\" is not a {}", text, type.As<EnumType>().Names.Name)));
            return;
        }

        try
        {
            Convert(text, type, value);
        }
        catch (const std::exception& error)
        {
            throw Error(line, column, error.what());
        }
        NoteMention(column, text, line);
    }

    void NoteMention(const std::string& column, const std::string& text, int line) const
    {
        const SheetReference& reference = mField.Reference;
        // An empty text or "0" counts as no reference.
        if (reference.Kind.empty() || text.empty() || text == "0")
            return;
        // The scope cell of the same row takes precedence; the fixed scope serves when no such
        // column is named or found.
        const CsvCell* scope = mBinding.ScopeColumn.empty() ? nullptr : mRow.Find(mBinding.ScopeColumn);
        mSession.Mentions.push_back(
            {line, column, text, reference.Kind, scope ? scope->Text : std::string(reference.Scope)});
    }

    const Type& mRecord;
    const Binding& mBinding;
    const SheetColumn& mField;
    const CsvRow& mRow;
    ImportSession& mSession;
};

SerializationInfo::SerializationInfo(const Type& record, const std::string& format, const std::vector<int>& numbers)
    : mRecord(&record.As<RecordType>())
{
    for (const SheetColumn& field : mRecord->Listed().Columns)
    {
        Binding binding{&field};
        if (!field.Reference.ScopeColumn.empty())
            binding.ScopeColumn = ColumnName(field.Reference.ScopeColumn, format, numbers);
        // A nested field's pattern extends the format and is not filled with numbers itself:
        // "drop_{0}" around an inner "id{0}" with the number 2 gives "drop_id2". A field without a
        // pattern passes the outer format on.
        const auto innerFormat = [&] {
            return field.Pattern.empty() ? format : Wrap(format, std::string(field.Pattern));
        };

        switch (field.Shape)
        {
        case SheetColumn::Plain:
        case SheetColumn::Split: binding.Columns.push_back(ColumnName(field.Pattern, format, numbers)); break;
        case SheetColumn::Numbered:
            for (int number = field.Min; number <= field.Max; ++number)
                binding.Columns.push_back(ColumnName(field.Pattern, format, With(numbers, number)));
            break;
        case SheetColumn::Nested: binding.Inner.emplace_back(field.GetType(), innerFormat(), numbers); break;
        case SheetColumn::NestedRows:
            for (int number = field.Min; number <= field.Max; ++number)
                binding.Inner.emplace_back(field.GetType().As<ListType>().Element(), innerFormat(),
                                           With(numbers, number));
            break;
        // This skips the push below, so a Stored field gets no binding and is not filled from the
        // sheet.
        case SheetColumn::Stored: continue;
        }
        mBindings.push_back(std::move(binding));
    }
    std::ranges::stable_sort(mBindings, {}, [](const Binding& binding) { return FillingStage(*binding.Field); });
}

void SerializationInfo::FromDictionary(const CsvRow& row, void* record, ImportSession& session) const
{
    std::string_view field;
    const CsvCell* key = nullptr;
    try
    {
        for (const Binding& binding : mBindings)
        {
            field = binding.Field->Name;
            RowReader(*mRecord, binding, row, session).Fill(binding.Field->In(record));
            // The first plain column that was filled identifies the row in the log. Plain bindings
            // are sorted to the front, so it is known early; a failure before that logs an empty
            // key.
            if (!key && binding.Field->Shape == SheetColumn::Plain)
                key = row.Find(binding.Columns.front());
        }
        // Hooks run after all the bindings, so they see the filled record. Those of a nested
        // record have already run by the time the outer ones start.
        for (const Method& hook : mRecord->Listed().AfterImportHooks)
            hook.Call(record, nullptr);
    }
    catch (const std::exception& error)
    {
        Debug::LogError(Format("Got error from proto class : {0}, field : {1}, key : {2}", mRecord->Name(), field,
                               key ? key->Text : ""));
        Log::Error(error.what());
        // Rethrowing keeps the exception's type, and with it the line and column of a SheetError.
        // A failure inside a nested record is therefore logged at each level, from the inside out.
        throw;
    }
}

std::optional<int64_t> SerializationInfo::GetValueOfEnum(const EnumInfo& type, std::string_view text)
{
    const EnumInfo::Entry* entry = type.FindWireName(text);
    return entry ? std::optional(entry->Value) : std::nullopt;
}
} // namespace ProtoData
