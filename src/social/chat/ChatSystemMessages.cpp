/*
 * Turns a slash command in a system message into a localized sentence. HandleSystemMessage splits
 * the text at commas, finds the first part in kCommands and lets the entry found there build the
 * sentence from the other parts. Ids in the command become soul, item or monster names through the
 * game tables. A missing text part throws; AddChatMessage catches that and keeps the message as it
 * came.
 */
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Strings.h"
#include "social/chat/ChattingHandler.h"

// The server's system commands: "/COMMAND,part1,part2...". Parts 1 to 4 also read as numbers, 0 when they are none.
namespace
{
using namespace StringConstants;

// Index 0 holds the command itself, so the arguments begin at 1. Text is strict and Number
// lenient: for "/GET_NEW_SKIN,12,Player", Number(1) is 12 and Text(2) is "Player", while Number(2)
// is 0 and Text(3) throws.
struct Parts
{
    std::vector<std::string> Texts;

    // Throws std::out_of_range for a part that the command needs and lacks.
    const std::string& Text(size_t index) const { return Texts.at(index); }
    int Number(size_t index) const
    {
        return index < Texts.size() ? Strings::TryParse<int>(Texts[index]).value_or(0) : 0;
    }
};

std::string SoulName(int id)
{
    // iName is a string id and not the name itself, which the string table supplies.
    return StringTable::GetString(DataManager::Souls()[id]->iName);
}

std::string ItemName(int id)
{
    return StringTable::GetString(DataManager::Items()[id]->iName);
}

std::string MonsterName(int id)
{
    // Unlike the two lookups above, this one provides for an id that the table lacks; its
    // "Unknown" is a fixed word, not a localized text.
    const auto monster = DataManager::Monsters().Find(id);
    return monster ? StringTable::GetString(monster->iName) : "Unknown";
}

// Throws std::out_of_range for a grade that has no text, so that the command shows as it came.
int RuneText(const Parts& parts)
{
    // Part 1 is the grade and the optional part 4 the way the rune was obtained; a mode other than
    // "1" or "2", or none, counts as a summon. For "/GET_RUNE,3,501,Player,2" the text is entry 3
    // of the upgrade texts.
    const int grade = parts.Number(1);
    const std::string mode = parts.Texts.size() > 4 ? parts.Texts[4] : "";
    const auto& texts = mode == "1"   ? CHAT_SYSTEM_GET_RUNE_COMBINE
                        : mode == "2" ? CHAT_SYSTEM_GET_RUNE_UPGRADE
                                      : CHAT_SYSTEM_GET_RUNE_SUMMON;
    return texts.at(grade);
}

using Translation = std::string (*)(const Parts&);

// Commands whose text names a user and one thing, in parts 1 and 2 (the older ones) or 2 and 3.
const std::map<std::string, Translation, std::less<>> kCommands = {
    {"/GET_NEW_SKIN",
     [](const Parts& p) {
         // The older order: the thing's id in part 1, the user in part 2. These entries write
         // their placeholders in upper case, those of the newer order in mixed case.
         return StringTable::GetFormatString(CHAT_SYSTEM_GET_NEW_SKIN,
                                             {{"USERNAME", p.Text(2)}, {"SKINNAME", SoulName(p.Number(1))}});
     }},
    {"/ENHANCE_MAX_LEVEL",
     [](const Parts& p) {
         return StringTable::GetFormatString(CHAT_SYSTEM_ENHANCE_MAX_LEVEL,
                                             {{"USERNAME", p.Text(2)}, {"ITEMNAME", ItemName(p.Number(1))}});
     }},
    {"/MAKE_EPIC_ITEM",
     [](const Parts& p) {
         return StringTable::GetFormatString(CHAT_SYSTEM_MAKE_EPIC_ITEM,
                                             {{"USERNAME", p.Text(2)}, {"ITEMNAME", ItemName(p.Number(1))}});
     }},
    {"/GET_EPIC_ITEM",
     [](const Parts& p) {
         return StringTable::GetFormatString(CHAT_SYSTEM_GET_EPIC_ITEM,
                                             {{"USERNAME", p.Text(2)}, {"ITEMNAME", ItemName(p.Number(1))}});
     }},
    {"/NEW_FRIEND_RAID",
     [](const Parts& p) {
         return StringTable::GetFormatString(CHAT_SYSTEM_NEW_FRIEND_RAID,
                                             {{"USERNAME", p.Text(2)}, {"RAIDBOSS", MonsterName(p.Number(1))}});
     }},
    {"/GET_RUNE",
     [](const Parts& p) {
         // RuneText reads parts 1 and 4. The rune's name comes from the item table, so part 2 is
         // an item id.
         return StringTable::GetFormatString(RuneText(p),
                                             {{"UserName", p.Text(3)}, {"RuneName", ItemName(p.Number(2))}});
     }},
    {"/GET_ENCHANT_ITEM",
     [](const Parts& p) {
         // The newer order leaves part 1 unread here and takes the item from part 2 and the user
         // from part 3.
         return StringTable::GetFormatString(CHAT_SYSTEM_GET_ENCHANT_ITEM,
                                             {{"UserName", p.Text(3)}, {"ItemName", ItemName(p.Number(2))}});
     }},
    {"/GET_NEW_ITEM",
     [](const Parts& p) {
         return StringTable::GetFormatString(CHAT_SYSTEM_GET_NEW_ITEM,
                                             {{"UserName", p.Text(3)}, {"ItemName", ItemName(p.Number(2))}});
     }},
    {"/GET_UP_ITEM",
     [](const Parts& p) {
         // One more argument shifts the rest: "/GET_UP_ITEM,0,7,501,Player" means level 7, item
         // 501 and the user in part 4. A level that is no number shows as 0.
         return StringTable::GetFormatString(CHAT_SYSTEM_GET_UP_ITEM, {{"UserName", p.Text(4)},
                                                                       {"ItemName", ItemName(p.Number(3))},
                                                                       {"EnchantLv", std::to_string(p.Number(2))}});
     }},
    {"/GET_UP_SOUL",
     [](const Parts& p) {
         return StringTable::GetFormatString(CHAT_SYSTEM_GET_UP_SOUL,
                                             {{"UserName", p.Text(3)}, {"SoulName", SoulName(p.Number(2))}});
     }},
    {"/GET_NEW_SOUL",
     [](const Parts& p) {
         return StringTable::GetFormatString(CHAT_SYSTEM_GET_NEW_SOUL,
                                             {{"UserName", p.Text(3)}, {"SoulName", SoulName(p.Number(2))}});
     }},
    {"/CLAN_JOIN",
     [](const Parts& p) { return StringTable::GetFormatString(CHAT_SYSTEM_CLAN_JOIN, {{"UserName", p.Text(2)}}); }},
    {"/CLAN_CHANGE_MASTER",
     [](const Parts& p) {
         return StringTable::GetFormatString(CHAT_SYSTEM_CHANGE_CLAN_MASTER, {{"UserName", p.Text(2)}});
     }},
    {"/CLAN_SET_SUB_MASTER",
     [](const Parts& p) {
         return StringTable::GetFormatString(CHAT_SYSTEM_SET_CLAN_SUB_MASTER, {{"UserName", p.Text(2)}});
     }},
    {"/CLAN_JOIN_ACCEPTED",
     [](const Parts& p) {
         // Part 2 holds the clan's name here and in the rejection and war entries, but the user's
         // name in the three clan entries above.
         return StringTable::GetFormatString(CHAT_SYSTEM_CLAN_JOIN_ACCEPTED, {{"ClanName", p.Text(2)}});
     }},
    {"/CLAN_JOIN_REJECTED",
     [](const Parts& p) {
         return StringTable::GetFormatString(CHAT_SYSTEM_CLAN_JOIN_REJECTED, {{"ClanName", p.Text(2)}});
     }},
    {"/CLAN_KICKED", [](const Parts&) { return StringTable::GetString(CHAT_SYSTEM_CLAN_KICKED); }},
    {"/CLAN_WAR_START",
     [](const Parts& p) {
         return StringTable::GetFormatString(CHAT_SYSTEM_CLAN_WAR_START, {{"ClanName", p.Text(2)}});
     }},
    {"/CLAN_WAR_WIN",
     [](const Parts& p) { return StringTable::GetFormatString(CHAT_SYSTEM_CLAN_WAR_WIN, {{"ClanName", p.Text(2)}}); }},
    {"/CLAN_WAR_LOSE",
     [](const Parts& p) { return StringTable::GetFormatString(CHAT_SYSTEM_CLAN_WAR_LOSE, {{"ClanName", p.Text(2)}}); }},
};
} // namespace

// True tells AddChatMessage that the command was recognized, which is also its condition for
// running clan commands. False leaves the message untouched, for plain text as well as for an
// unknown command.
bool ChattingHandler::HandleSystemMessage(std::string& message)
{
    if (!message.starts_with('/'))
        return false;
    const Parts parts{Strings::Split(message, ',')};
    // It has no text of its own, and is shown as it came.
    if (parts.Texts[0] == "/STAGE_NEW_RECORD")
        return true;
    const auto command = kCommands.find(parts.Texts[0]);
    if (command == kCommands.end())
        return false;
    // Assigned only after the translation has returned, so a throw leaves the message unchanged.
    message = command->second(parts);
    return true;
}
