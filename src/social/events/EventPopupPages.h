#pragma once

#include "core/data/enums/SupportedLanguage.h"
#include "social/missions/QuestPanel.h"
#include "ui/window/WindowBase.h"

class Image;

// A page of an event, made from its template in the event bundle and kept by name while it lives.
class EventPopupBase : public WindowBase
{
public:
    Type WindowType() const override { return Type::Popup; }
    void OnBackButton() override { Close(); }
    virtual void Open();
    virtual void Close();

protected:
    void OnDestroy() override;
};

// The pages by template name; a page is made on first use.
class EventPopupLinker
{
public:
    static EventPopupLinker& Instance();

    // Null when the event bundle has no such template, or the template holds no page.
    Ref<EventPopupBase> GetEventPopup(const std::string& popupName);
    // A copy's name, with its "(Clone)", names the template.
    void RemoveEventPopup(std::string popupName);
    void InitEventPopupLinker() { mDicPopupEventPage.clear(); }

private:
    std::map<std::string, Ref<EventPopupBase>> mDicPopupEventPage;
};

// A picture of an event in the player's language, or in English where it has none. Closing it ends the start-up
// showing of event pages until the next day.
class PopupEventPage : public EventPopupBase
{
public:
    static void Describe(Members<PopupEventPage>& m);

    void Open() override;
    void Close() override;
    void RefreshUI();
    void DestroyPopup();
    // The picture's name for that language.
    std::string ImageName(SupportedLanguage language) const;

private:
    Ref<Image> mEventImage;
    std::string mImageAssetName;
    std::vector<SupportedLanguage> mSupportedLanguages;
};

// The event missions, as the server counts them, each claimed on its row.
class PopupEventMissionPage : public EventPopupBase
{
public:
    static void Describe(Members<PopupEventMissionPage>& m);

    void Open() override;
    void RefreshUI() { Start(CoRefreshMissionInfo()); }
    void OnClickMissionCell(QuestListCell& cell);
    bool IsRefreshing() const { return mIsRefreshing; }

private:
    void OnCreate() override;
    Routine CoRefreshMissionInfo();
    Routine CoWaitRewardForEventMission(Ref<QuestListCell> cell);

    Ref<MissionContentPanel> mMissionContentPanel;
    bool mIsRefreshing = false;
};
