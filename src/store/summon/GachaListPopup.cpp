/*
 * Fills a scroll list with the souls whose summon rate is above 0 and opens a soul's details when
 * its cell is tapped; a second popup only opens and closes.
 */
#include "store/summon/GachaListPopup.h"

#include "core/state/DataManager.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/SoulScrollView.h"

REGISTER_COMPONENT(GachaListPopup);
REGISTER_COMPONENT(PopupSummonEventInfo);

void GachaListPopup::Describe(Members<GachaListPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSoulList)).Action(NAMED(OnClickCell)).Action(NAMED(Close));
}

void GachaListPopup::OnCreate()
{
    PopupWindow<>::OnCreate();
    mSoulList->CellClicked.Subscribe(this, [this](int index) { OnClickCell(index); });
}

WindowResult<> GachaListPopup::Open(bool withEvent)
{
    const WindowResult<> result = OpenWindow();
    std::vector<Shared<ProtoData::SoulProto>> souls;
    for (const auto& [id, soul] : DataManager::Souls())
    {
        if ((withEvent ? soul->EventGachaRate : soul->GachaRate) > 0)
            souls.push_back(soul);
    }
    // Highest grade first; the stable sort keeps souls of one grade in the order in which the
    // table gave them.
    std::ranges::stable_sort(souls, std::greater{}, [](const auto& soul) { return soul->iDefaultGrade; });
    mSoulList->SetCellData(std::move(souls));
    return result;
}

void GachaListPopup::OnClickCell(int index)
{
    // The index counts cells of the sorted list, so it is looked up there and ignored when out of
    // range.
    const auto& souls = mSoulList->CellData();
    if (index >= 0 && index < std::ssize(souls))
        SoulOpeners::OpenSoulDetail(souls[index]->ID);
}

void PopupSummonEventInfo::Describe(Members<PopupSummonEventInfo>& m)
{
    m.Base<WindowBase>().Action(NAMED(Close));
}
