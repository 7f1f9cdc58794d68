/*
 * Reads the item, game setting and equipment grade sheets by handing their rows to the DataParser
 * of a suitable record type. Items choose that type row by row. Game settings are first turned on
 * their side: each row becomes one column of a single row, which is then read as one record.
 */
#include "core/data/import/ProtoDataParserSpecial.h"

#include "core/data/import/DataParser.h"
#include "core/data/records/EquipmentStatProtos.h"
#include "core/data/records/ItemProto.h"
#include "core/data/records/ProtoGameSettings.h"

namespace ProtoData
{
namespace
{
Shared<ItemProto> ParseItem(const CsvRow& row, ImportSession& session)
{
    const CsvCell* kind = row.Find("main_type");
    if (!kind)
        throw SheetError(row.Line, "the item sheet has no column \"main_type\"");

    using enum Enumerations::ItemType;
    const auto value = SerializationInfo::GetValueOfEnum(EnumInfoOf<Enumerations::ItemType>(), kind->Text);
    // An unknown name becomes 0 and reaches the report below the switch, provided that no kind has
    // that value.
    switch (static_cast<Enumerations::ItemType>(value.value_or(0)))
    {
    case EQUIPMENT: return DataParser<EquipmentItemProto>::FromDictionary(row, session);
    case CONSUMABLE: return DataParser<ConsumableItemProto>::FromDictionary(row, session);
    case SYSTEM: return DataParser<SystemItemProto>::FromDictionary(row, session);
    case RUNE: return DataParser<RuneItemProto>::FromDictionary(row, session);
    case USABLE: return DataParser<UsableItemProto>::FromDictionary(row, session);
    case COSTUME: return DataParser<CostumeItemProto>::FromDictionary(row, session);
    }
    session.UnknownNames.emplace_back(row.Line, fmt::format("\"{}\" is not a kind of item", kind->Text));
    return nullptr;
}
} // namespace

std::vector<Shared<ItemProto>> ProtoDataParserSpecial::ParseItemProto(std::string_view text, ImportSession& session)
{
    std::vector<Shared<ItemProto>> items;
    for (const CsvRow& row : CsvUtility::ParseCsvToList(text))
        if (Shared<ItemProto> item = ParseItem(row, session))
            items.push_back(std::move(item));
    return items;
}

ProtoGameSettings ProtoDataParserSpecial::ParseGameSettings(std::string_view text, ImportSession& session)
{
    const auto keys = std::make_shared<CsvRow::Header>();
    // The row shares `keys`, so the columns added in the loop show up in it.
    CsvRow all{keys};
    for (const CsvRow& row : CsvUtility::ParseCsvToList(text))
    {
        const auto setting = DataParser<GameSettingProto>::FromDictionary(row, session);
        // The number of cells so far is the position of the cell that is added next: the third key
        // gets 2. That cell keeps the line of its own row, so a bad value is reported where it
        // stands in the sheet.
        if (!keys->emplace(setting->key, all.Cells.size()).second)
            throw SheetError(row.Line, fmt::format("the key \"{}\" is repeated", setting->key));
        all.Cells.push_back({setting->Value, row.Line});
    }
    return *DataParser<ProtoGameSettings>::FromDictionary(all, session);
}

std::vector<Shared<EquipGradeStatProto>> ProtoDataParserSpecial::ParseEquipGradeStatProto(std::string_view text,
                                                                                          ImportSession& session)
{
    return DataParser<EquipGradeStatProto>::ParseCsvToList(text, session);
}
} // namespace ProtoData
