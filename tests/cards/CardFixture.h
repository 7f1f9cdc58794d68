#pragma once

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "tests/support/game/ScreenFixture.h"

// A veteran's game, and ways to pick subjects from its tables.
class CardFixture : public ScreenFixture
{
protected:
    CardFixture() : ScreenFixture("veteran") {}

    static UserData& User() { return *DataManager::UserData(); }

    // Copies of a widget, in a grid that fills the screen.
    template <class T>
    std::vector<Ref<T>> ShowGrid(std::string_view xml, std::string_view place = R"(anchor="fill")")
    {
        return Show(fmt::format(R"(<Grid {} padding="20" gap="14">{}</Grid>)", place, xml))->GetAllInChildren<T>();
    }

    template <class Proto>
    static Shared<Proto> FirstItem(std::function<bool(const Proto&)> isWanted = [](const Proto&) { return true; })
    {
        for (const auto& item : DataManager::Items().Values())
        {
            if (const auto proto = item.template As<Proto>(); proto && isWanted(*proto))
                return proto;
        }
        return nullptr;
    }

    // The player's piece of equipment of that grade with the most properties.
    static Shared<ItemData> Equipment(int grade)
    {
        Shared<ItemData> best;
        for (const auto& [id, item] : User().Items)
        {
            if (item->ProtoIs<ProtoData::EquipmentItemProto>() && item->Grade == grade &&
                (!best || item->GetPropertiesCount() > best->GetPropertiesCount()))
                best = item;
        }
        return best;
    }

    static Shared<BaseSoulData> Leader() { return User().AvailableSouls.at(User().Parties.at("1")->SoulIDs[0]); }

    // Everything that the object shows in writing, each text followed by a bar.
    static std::string TextsOf(const Object& object);
};
