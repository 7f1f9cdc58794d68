#pragma once

#include "core/data/records/StoryProto.h"
#include "ui/lists/RecyclingList.h"

class Image;
class Label;
class RawImage;

class StoryScrollView : public Recycling::RecyclingList<Shared<ProtoData::StoryProto>>
{
};

// A chapter of the main or the side story.
class StoryChapterListCell : public Recycling::CellOf<Shared<ProtoData::StoryProto>>
{
public:
    static void Describe(Members<StoryChapterListCell>& m);

    void UpdateContent(const Shared<ProtoData::StoryProto>& item) override;
    void OnSelectionUpdate(int selected) override;

private:
    Ref<Label> mText_Name;
    Ref<Object> mObj_Selected;
};

// One soul's face on a story card.
class StoryThumNailCell : public Component
{
public:
    static void Describe(Members<StoryThumNailCell>& m);

    Ref<Image> ImgthumNail;
};

// A conversation to watch again, locked until the player has reached it.
class StoryListCell : public Recycling::CellOf<Shared<ProtoData::StoryProto>>
{
public:
    static void Describe(Members<StoryListCell>& m);

    void UpdateContent(const Shared<ProtoData::StoryProto>& item) override;
    const Shared<ProtoData::StoryProto>& CurrentData() const { return mCurrentData; }
    bool IsLocked() const { return mObj_Disable->IsActiveInScene(); }

private:
    void SetThumbnails(const std::vector<std::string>& faces);

    Ref<RawImage> mImage_BG;
    Ref<Label> mText_Name;
    Ref<Object> mObj_Disable;
    Ref<Object> mObj_thumbNailParent;
    Ref<StoryThumNailCell> ObjModelThumNail;
    std::vector<Ref<StoryThumNailCell>> listThumNail;
    Shared<ProtoData::StoryProto> mCurrentData;
};

// The quest window's two story tabs: the chapters, and the conversations of the chosen one.
class StoryContentPanel : public Component
{
public:
    // The quest window's numbers for its two story tabs.
    enum class TabType
    {
        MainStory = 2,
        SideStory = 3
    };

    static void Describe(Members<StoryContentPanel>& m);

    void UpdateTabs(TabType tab);
    void SelectSubTab(int index, bool withoutCallback) { OnClickCell(0); }
    void ShowList(TabType tab, int subTab, bool force) {}

    void OnClickCell(int index);
    void OnClickWatch(StoryListCell& cell);

private:
    void OnCreate() override;
    void OnClickCard(int index);

    Ref<StoryScrollView> storyScrollView;
    Ref<StoryScrollView> chapterScrollView;
    Shared<ProtoData::StoryProto> lastSelectedChapter;
    TabType curTapType = TabType::MainStory;
};
