/*
 * Builds lookups over the story pages in a single pass and binds the page columns to StoryProto.
 * Every page enters the id and group lookups, whereas the chapter lookups keep one page per key.
 * The order of the input rows therefore decides which page that is.
 */
#include "core/data/records/StoryProto.h"

#include "core/data/records/References.h"

namespace ProtoData
{

namespace
{

// Leaves an existing entry alone, so a later page with the same key changes nothing.
void KeepFirst(StoryProtoDataSet::Pages& pages, int key, const Shared<StoryProto>& page)
{
    if (!pages.ContainsKey(key))
        pages.Add(key, page);
}

} // namespace

StoryProtoDataSet::StoryProtoDataSet(const Rows& pages)
{
    for (const auto& page : pages)
    {
        mIdToProtoDic.Add(page->ID, page);
        // Pages stay in input order within their group; the Order field plays no part.
        mGroupIdDictionary[page->GroupID].push_back(page);
        KeepFirst(mChapterDictionary, page->Chapter, page);
        // Season 999 goes to the main-story lookup and 1000 to the side-story ones; 1001 matches
        // neither branch and enters just the lookups filled above.
        if (page->SeasonID < StoryProto::kSideStorySeason)
        {
            KeepFirst(mWatchChapterDictionary[page->Chapter], page->ChapterOrder, page);
        }
        else if (page->SeasonID == StoryProto::kSideStorySeason)
        {
            KeepFirst(mSideChapterDictionary, page->Chapter, page);
            KeepFirst(mWatchSideChapterDictionary[page->Chapter], page->ChapterOrder, page);
        }
    }
}

void StoryProto::Describe(Members<StoryProto>& m)
{
    m.Column("ID", NAMED(ID));
    m.Column("season", NAMED(SeasonID));
    m.Column("chapter", NAMED(Chapter));
    m.Column("group", NAMED(GroupID));
    m.Column("chapter_order", NAMED(ChapterOrder));
    m.Column("order", NAMED(Order));
    m.Column("name_index", NAMED(Name), To::Text());
    m.Column("contentIndex", NAMED(Content), To::Text());
    m.Column("position", NAMED(Position));
    m.Column("illust_path", NAMED(ResourcePath), To::Sprite());
    m.Column("map_name", NAMED(MapResourcePath), To::Pictures("interface_bg _b"));
    m.Column("chapter_name", NAMED(ChapterName), To::Text());
    m.Column("reverse", NAMED(Reverse));
    m.Column("special", NAMED(SpecialMap));
    m.Column("order_name", NAMED(Order_name), To::Text());
    m.Split("face_title", NAMED(TitleSoulsPath));
    m.Column("button_name", NAMED(ButtonResourcePath), To::Sprite("interface_bg"));
}

} // namespace ProtoData
