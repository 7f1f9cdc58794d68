#pragma once

#include "core/data/Table.h"
#include "core/data/enums/ContentEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// One page of a story.
struct StoryProto
{
    // Seasons below this one are the main story.
    static constexpr int kSideStorySeason = 1000;

    struct OpeningData
    {
        std::string ResourcesPath;
    };

    int ID = 0;
    int SeasonID = 0;
    int Chapter = 0;
    int GroupID = 0; // Pages of one group play together.
    int ChapterOrder = 0;
    int Order = 0;
    int Name = 0;
    int Content = 0;
    Enumerations::StoryPositionType Position{};
    std::string ResourcePath;
    std::string MapResourcePath;
    int ChapterName = 0;
    int Reverse = 0;
    int SpecialMap = 0;
    int Order_name = 0;
    std::vector<std::string> TitleSoulsPath;
    std::string ButtonResourcePath;
    Shared<OpeningData> Opening; // Attached by the story screen.

    bool IsReverse() const { return Reverse != 0; }
    bool IsSpecialMap() const { return SpecialMap != 0; }

    static void Describe(Members<StoryProto>& m);
};

// The story pages, indexed by id, by group and by chapter. A missing key throws.
class StoryProtoDataSet
{
public:
    using Rows = std::vector<Shared<StoryProto>>;
    using Pages = Table<int, StoryProto>;

    StoryProtoDataSet() = default;
    explicit StoryProtoDataSet(const Rows& pages);

    const Pages& Dictionary() const { return mIdToProtoDic; }
    // The first page of each chapter, of any season.
    const Pages& ChapterDictionary() const { return mChapterDictionary; }
    const Pages& SideChapterDictionary() const { return mSideChapterDictionary; }
    const OrderedMap<int, Rows>& GetGroupIdDictionary() const { return mGroupIdDictionary; }
    const OrderedMap<int, Pages>& GetWatchChapterDictionary() const { return mWatchChapterDictionary; }
    const OrderedMap<int, Pages>& GetWatchSideChapterDictionary() const { return mWatchSideChapterDictionary; }

    const Rows& GetStoryListWithGroupID(int group) const { return mGroupIdDictionary.at(group); }
    const Shared<StoryProto>& GetStoryListWithChapterID(int chapter) const { return mChapterDictionary[chapter]; }
    // The first page of each ChapterOrder of a main-story chapter.
    const Pages& GetWatchChapterDicWithChapterID(int chapter) const { return mWatchChapterDictionary.at(chapter); }
    const Pages& GetSideChapterDicWithChapterID(int chapter) const { return mWatchSideChapterDictionary.at(chapter); }

private:
    Pages mIdToProtoDic;
    Pages mChapterDictionary;
    Pages mSideChapterDictionary;
    OrderedMap<int, Rows> mGroupIdDictionary;
    OrderedMap<int, Pages> mWatchChapterDictionary;
    OrderedMap<int, Pages> mWatchSideChapterDictionary;
};

} // namespace ProtoData
