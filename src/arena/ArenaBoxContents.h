#pragma once

#include "core/data/enums/ContentEnums.h"
#include "core/data/records/ItemDropProto.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
struct Sprite;

// One entry of a box's drop list: a picture, a name and the usual count.
class ArenaRewardBoxDropInfo : public Component
{
public:
    static void Describe(Members<ArenaRewardBoxDropInfo>& m);

    void Setup(const std::string& name, std::shared_ptr<Sprite> icon, int count);
    Ref<Image> Icon() const { return mIcon; }

private:
    Ref<Image> mIcon;
    Ref<Label> mName;
    Ref<Label> mCount;
};

// What one box may give, an entry per item; a soul entry stands for a soul of that many stars.
class ArenaRewardBoxDropInfoGroup : public Component
{
public:
    using Drops = std::vector<Shared<ProtoData::ItemDropProto>>;

    static void Describe(Members<ArenaRewardBoxDropInfoGroup>& m);

    void Setup(const std::vector<Drops>& lists);
    // An item's entry: its name and count at once, its icon once loaded.
    static void ItemSetup(ArenaRewardBoxDropInfo& entry, int itemId, int count);
    // The entries as shown: the rows grouped by item in the order they first appear, with item 2 left out beside 1.
    static std::vector<Drops> Entries(const std::vector<Drops>& lists);
    // Half the sum of the least and the most, cut to a whole number.
    static int UsualCount(const ProtoData::ItemDropProto& row) { return (row.DropNumMin + row.DropNumMax) / 2; }
    static std::string CreateSoulItemNameString(int stars);

private:
    std::vector<Ref<ArenaRewardBoxDropInfo>> mEntries;
};
