#include "shell/notices/PopupNoticeNew.h"

#include "core/assets/BundleNames.h"
#include "core/containers/ProtoDataManager.h"
#include "core/state/NoticeData.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "ui/controls/TabGroup.h"

REGISTER_COMPONENT(NoticeItemNew);
REGISTER_COMPONENT(PopupNoticeNew);

void NoticeItemNew::Describe(Members<NoticeItemNew>& m)
{
    m.Base<RecyclingCell>().Optional(NAMED(mTextTitle));
}

void NoticeItemNew::UpdateContent(const NoticeDataNew& item)
{
    if (mTextTitle)
        mTextTitle->SetText(item.strTitle);
}

void NoticeItemNew::OnSelectionUpdate(int selected)
{
    Get<Toggle>()->SetOn(selected == 1);
}

void PopupNoticeNew::Describe(Members<PopupNoticeNew>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTabGroup)).Field(NAMED(mScrollviewParent)).Field(NAMED(mObjTabModel));
    m.Field(NAMED(mScrollViewRect)).Field(NAMED(mTitleText)).Field(NAMED(mContentsText)).Action(NAMED(OnTabClicked));
}

WindowResult<> PopupNoticeNew::OpenWithTabIndex(int index)
{
    const auto& notices = ProtoDataManager::Instance().listNoticeData;
    if (!notices || notices->empty())
        return {};

    const WindowResult<> result = OpenWindow();
    mListNoticeData = *notices;
    std::ranges::stable_sort(mListNoticeData, {}, [](const auto& notice) { return notice->TabNum; });
    MakeTabs();
    const int tab = index >= 0 && index < std::ssize(mListNoticeData) ? index : 0;
    mTabGroup->SelectTabWithoutCallback(tab);
    OnTabClicked(tab);
    return result;
}

void PopupNoticeNew::MakeTabs()
{
    for (const Ref<NoticeItemNew>& cell : std::exchange(mListItemNew, {}))
        cell->Owner().Destroy();

    std::vector<Ref<Toggle>> toggles;
    for (const Shared<NoticeData>& notice : mListNoticeData)
    {
        const Ref<Object> cell = Instantiate(mObjTabModel->Owner(), mScrollviewParent);
        cell->SetActive(true);
        mListItemNew.push_back(cell->Get<NoticeItemNew>());
        // A tab reads as its page's title does, not in the escapes of the wire.
        mListItemNew.back()->UpdateContent({Strings::UrlDecode(notice->Title)});
        toggles.push_back(cell->Get<Toggle>());
    }
    mTabGroup->RemakeToggles(std::move(toggles));
}

void PopupNoticeNew::OnTabClicked(int index)
{
    const NoticeData& notice = *mListNoticeData.at(index);
    mTitleText->SetText(Strings::UrlDecode(notice.Title));
    mContentsText->SetText(Strings::UrlDecode(notice.Contents));
    mScrollViewRect->SetVerticalPosition(1);
}
