/*
 * Moves a record between memory and the key-value store, one JSON text for each listed member.
 * Reading keeps the texts in `mStored`, and a later save of changes encodes the members again and
 * writes those whose text differs. `mStored` runs parallel to the member list, so the index of one
 * is the index of the other. Both ways of saving go through a transaction and update `mStored`
 * only after the commit.
 */
#include "core/storage/SaveData.h"

#include "engine/io/KeyValueStore.h"
#include "engine/reflect/Json.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/TypeName.h"

namespace
{
constexpr std::string_view kNoDate = "0000-00-00 00:00:00";

// Joins the record's type name and the member's name with an underscore, so equal member names in
// two records do not collide. Renaming either one orphans the stored entry.
std::string KeyOf(const std::type_info& record, const Member& member)
{
    return Format("{0}_{1}", TypeName(record), member.Name);
}

// Dates are stored in UTC, not in the server's zone as on the wire: that zone is unknown until the login.
JsonValue Encode(const Type& type, const void* value)
{
    if (type.Is<DateTime>())
    {
        const DateTime date = *static_cast<const DateTime*>(value);
        return date == DateTime::Min() ? std::string(kNoDate) : date.ToString();
    }
    if (type.Is<OrderedSet<int>>())
        return Json::ToValue(static_cast<const OrderedSet<int>*>(value)->values_container());
    if (type.Category == Type::Kind::Enum)
        return type.As<EnumType>().Get(value);
    return Json::WriteValue(type, value, Json::DefaultSettings());
}

// Throws, leaving the value alone, when the JSON is not of that type.
void Decode(const Type& type, void* value, const JsonValue& json)
{
    // A stored null leaves the member as it is.
    if (json.IsNull())
        return;
    if (type.Is<DateTime>())
    {
        *static_cast<DateTime*>(value) = json.Text() == kNoDate ? DateTime::Min() : DateTime::Parse(json.Text());
        return;
    }
    if (type.Is<OrderedSet<int>>())
    {
        const auto ids = Json::FromValue<std::vector<int>>(json);
        *static_cast<OrderedSet<int>*>(value) = OrderedSet<int>(ids.begin(), ids.end());
        return;
    }

    // Reads into a fresh value and assigns it at the end, so that a failure halfway cannot leave
    // the member partly overwritten.
    const std::shared_ptr<void> read = type.Make();
    Json::ReadValue(json, type, read.get(), Json::DefaultSettings());
    type.Assign(value, read.get());
}
} // namespace

void SaveDataBase::ReadEntries(const MemberList& members)
{
    KeyValueStore& store = KeyValueStore::Instance();
    mStored.clear();
    for (const Member& member : members.JsonMembers)
    {
        const std::string key = KeyOf(typeid(*this), member);
        // The cast to `void*` gives the start of the complete derived object, which the members'
        // offsets count from.
        void* value = member.In(dynamic_cast<void*>(this));
        if (!store.HasKey(key))
        {
            // A member without an entry keeps its value, and needs no entry until that changes.
            mStored.push_back(Encode(member.GetType(), value).ToJson());
            continue;
        }
        // Kept before decoding, so that the list stays aligned even when the entry is unreadable.
        // The member then keeps its value, which differs from the bad text, and the next save of
        // changes replaces the entry.
        mStored.push_back(store.GetString(key));
        try
        {
            Decode(member.GetType(), value, JsonValue::Parse(mStored.back()));
        }
        catch (const std::exception& error)
        {
            Log::Error(Format("The stored {0} is ignored: {1}", key, error.what()));
        }
    }
    // Only the first entry counts. If it is absent while others exist, the next change stores the
    // whole record.
    mIsStored = HasFirstEntry(typeid(*this), members);
    OnAfterLoad();
}

void SaveDataBase::WriteEntries(const MemberList& members)
{
    // Must come before the encoding, since a record may refresh its stored members here.
    OnBeforeSave();
    // A record is stored whole or not at all, since its members depend on one another.
    KeyValueStore& store = KeyValueStore::Instance();
    std::vector<std::string> written;
    Database::Transaction batch = store.Batch();
    for (const Member& member : members.JsonMembers)
    {
        written.push_back(Encode(member.GetType(), member.In(dynamic_cast<void*>(this))).ToJson());
        store.SetString(KeyOf(typeid(*this), member), written.back());
    }
    batch.Commit();
    // Only after the commit: if it throws, `mStored` still describes what the store holds, and a
    // later save finds the changes again.
    mStored = std::move(written);
    mIsStored = true;
}

int SaveDataBase::WriteChangedEntries(const MemberList& members)
{
    OnBeforeSave();
    // Keeps what was read or written and gives a record that was neither an empty text for each
    // member. No JSON text is empty, so all of them count as changed.
    mStored.resize(members.JsonMembers.size());
    std::vector<std::pair<size_t, std::string>> changes;
    for (size_t index = 0; index < members.JsonMembers.size(); ++index)
    {
        const Member& member = members.JsonMembers[index];
        std::string value = Encode(member.GetType(), member.In(dynamic_cast<void*>(this))).ToJson();
        if (mStored[index] != value)
            changes.emplace_back(index, std::move(value));
    }
    if (changes.empty())
        return 0;
    // A record that was never stored is stored whole, so that its first entry tells that it was.
    if (!mIsStored)
    {
        // Gives the full count. With one change among three members, a record never stored writes
        // 3 entries, and one already stored writes 1.
        WriteEntries(members);
        return static_cast<int>(members.JsonMembers.size());
    }

    KeyValueStore& store = KeyValueStore::Instance();
    Database::Transaction batch = store.Batch();
    for (const auto& [index, value] : changes)
        store.SetString(KeyOf(typeid(*this), members.JsonMembers[index]), value);
    batch.Commit();
    for (auto& [index, value] : changes)
        mStored[index] = std::move(value);
    return static_cast<int>(changes.size());
}

// A record type that lists no members never counts as stored.
bool SaveDataBase::HasFirstEntry(const std::type_info& record, const MemberList& members)
{
    return !members.JsonMembers.empty() && KeyValueStore::Instance().HasKey(KeyOf(record, members.JsonMembers.front()));
}
