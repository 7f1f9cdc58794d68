#pragma once

#include "engine/reflect/Members.h"
#include "engine/runtime/OrderedMap.h"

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
    static bool HasFirstEntry(const std::type_info& record, const MemberList& members);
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
};
