#pragma once

#include "core/data/records/ItemProto.h"
#include "engine/reflect/JsonValue.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/OrderedMap.h"

// One stack of items that a player owns. Always held in a `Shared`, which its properties refer back to.
struct ItemData : std::enable_shared_from_this<ItemData>
{
    // One extra property of a piece of equipment.
    struct Property
    {
        std::weak_ptr<const ItemData> ParentData;
        // `None` for an empty slot.
        Enumerations::ItemPropertyType Type{};
        int Level = 0;
        bool IsLocked = false;

        // A level beyond the table is lowered to the table's last.
        float Value();
        float ValueT4() const;
        int LevelT4() const;
    };

    uint64_t ID = 0;
    int ProtoID = 0;
    int Grade = 0;
    int EnchantLevel = 0;
    int Count = 0;
    std::optional<DateTime> ExpireDate;
    // The prototype id of the soul that wears it, or 0.
    int EquippedSoulID = 0;
    Enumerations::ItemPropertyType SubPropertyType{};
    int SubPropertyLevel = 0;
    // How many the answer that delivered this stack added to it.
    int GetCount = 0;
    bool IsNewlyAdded = false;
    // Four or six slots; none for an item that came without extra members.
    std::vector<Property> Properties;
    // Each property's type as it was received.
    std::vector<std::string> PropertyString;

    // Null when the table lacks it.
    Shared<ProtoData::ItemProto> Proto() const;
    template <class T>
    Shared<T> ProtoAs() const
    {
        return Proto().As<T>();
    }
    template <class T>
    bool ProtoIs() const
    {
        return ProtoAs<T>() != nullptr;
    }
    int Tier() const { return Proto()->Tier; }
    Enumerations::ItemGradeType GradeType() const { return static_cast<Enumerations::ItemGradeType>(Grade); }

    // A copy whose properties refer to it, where a plain copy's would still refer to this item.
    Shared<ItemData> Copy() const;

    int GetPropertiesCount() const;
    int MainPropertyValue() const;
    float SubPropertyValue() const;

    void OnDeserialized();
    static void Describe(Members<ItemData>& m);

private:
    void TakeExtraMember(std::string_view name, const boost::json::value& value);

    // The server's figure; the client works its own out.
    int mMainPropertyValue = 0;
    // While reading: whether any undeclared member came.
    bool mHasExtraMembers = false;
};

// Stacks by item id.
using ItemMap = OrderedMap<uint64_t, Shared<ItemData>>;
