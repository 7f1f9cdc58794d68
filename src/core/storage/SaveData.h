#pragma once

#include "engine/reflect/Members.h"
#include "engine/runtime/OrderedMap.h"

#include <string>
#include <vector>

// A set of ids is stored as an array.
template <>
struct TypeTraits<OrderedSet<int>> : LeafTraits<OrderedSet<int>, Type::Kind::Value>
{
};

// A record kept on the device. Each member that `Describe` lists with `Json` is its own entry of the key-value store,
// so a record can gain and lose members, and a corrupt entry resets only itself. A save stores every entry or, should
// the process die on the way, none.
class SaveDataBase
{
public:
    virtual ~SaveDataBase() = default;

protected:
    virtual void OnAfterLoad() {}
    virtual void OnBeforeSave() {}

    void ReadEntries(const MemberList& members);
    void WriteEntries(const MemberList& members);
    // Writes, in one transaction, only the entries whose values differ from what this record last read or wrote.
    // Gives how many it wrote.
    int WriteChangedEntries(const MemberList& members);
    static bool HasFirstEntry(const std::type_info& record, const MemberList& members);

private:
    // Each member's value as the store holds it, by its place in the list, or as it was loaded where the store holds
    // none. Empty until the record is loaded or saved, when every member counts as changed.
    std::vector<std::string> mStored;
    // Whether the store holds the record's first entry.
    bool mIsStored = false;
};

template <class T>
class SaveData : public SaveDataBase
{
public:
    static T Load()
    {
        T record;
        Load(record);
        return record;
    }

    // Members without a readable entry stay as they are.
    static void Load(T& target) { target.ReadEntries(MembersOf<T>()); }
    static bool HasSavedData() { return HasFirstEntry(typeid(T), MembersOf<T>()); }

    void Save() { WriteEntries(MembersOf<T>()); }
    static void Save(T& toSave) { toSave.Save(); }
    // Stores what changed since the record was loaded or saved; false when nothing had.
    bool SaveChanges() { return WriteChangedEntries(MembersOf<T>()) > 0; }
};
