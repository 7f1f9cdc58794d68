/*
 * Fills two popups of the summon store: one where the player picks a wished soul for a class, one
 * that lists summon rates. The wish popup hands the list its souls, and the list asks back through
 * IsSelectedFunc which cell to mark. A cell click arrives at OnSelectSoul, and the choice waits in
 * mSelectedProto until the window closes. The rates popup only reads the game settings and writes
 * them into labels that already exist, highest star count first.
 */
#include "store/summon/GachaWish.h"

#include "core/state/DataManager.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"

REGISTER_COMPONENT(GachaWishSoulListCell);
REGISTER_COMPONENT(GachaWishSoulScrollview);
REGISTER_COMPONENT(PopupGachaWish);
REGISTER_COMPONENT(PopupProbabilityInfo);

using OptionalParts::Show;

namespace
{
constexpr int kLimitedGrade = 3;

// Knows 1 to 6 stars; at throws for other counts, so callers must keep their row arithmetic inside
// that range.
int StarText(int stars)
{
    static const std::map<int, int> kStars{{6, 700203}, {5, 700204}, {4, 700205},
                                           {3, 700206}, {2, 700207}, {1, 700252}};
    return kStars.at(stars);
}

// The g format keeps six significant digits and drops trailing zeros. A float rate of 0.05 times
// 100 is slightly more than 5 and still prints as "5%"; 12.50 prints as "12.5%".
std::string Percent(double rate)
{
    return fmt::format("{:g}%", rate);
}
} // namespace

void GachaWishSoulListCell::Describe(Members<GachaWishSoulListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mSoulSlot)).Field(NAMED(mNoWish)).Field(NAMED(mSelectMark));
}

void GachaWishSoulListCell::UpdateContent(const Shared<ProtoData::SoulProto>& proto)
{
    // Open puts a default-made record at the head of the list, and its id of 0 is what selects the
    // no-wish look here.
    const bool isBlank = proto->ID == 0;
    Show(mNoWish, isBlank);
    if (isBlank)
        mSoulSlot->Clear();
    else
        mSoulSlot->Setup(proto);
}

void GachaWishSoulListCell::OnSelectionUpdate(int selected)
{
    Show(mSelectMark, selected == 1);
}

void PopupGachaWish::Describe(Members<PopupGachaWish>& m)
{
    m.Base<WindowBase>().Field(NAMED(scrollView)).Field(NAMED(mConfirmButton));
    m.Action(NAMED(OnSelectSoul)).Action(NAMED(OnConfirmButton)).Action(NAMED(OnBackButton));
}

void PopupGachaWish::OnCreate()
{
    PopupWindow<int>::OnCreate();
    // Compares ids, not pointers. With no current wish no cell is marked, not even the no-wish
    // entry.
    scrollView->IsSelectedFunc = [this](const Shared<ProtoData::SoulProto>& proto) {
        return mSelectedProto && proto->ID == mSelectedProto->ID ? 1 : 0;
    };
    scrollView->CellClicked.Subscribe(this, [this](int index) { OnSelectSoul(index); });
}

WindowResult<int> PopupGachaWish::Open(Enumerations::CharacterType type, Shared<ProtoData::SoulProto> current,
                                       bool limit)
{
    const WindowResult<int> result = OpenWindow();
    mSelectedProto = std::move(current);
    mCurrentCharType = type;
    std::vector<Shared<ProtoData::SoulProto>> souls;
    for (const auto& [id, soul] : DataManager::Souls())
    {
        // Souls with a gacha rate of 0 are left out, so they cannot be wished for.
        if (soul->eClassType == type && soul->GachaRate > 0)
            souls.push_back(soul);
    }
    // Highest grade first; the stable sort keeps souls of equal grade in table order.
    std::ranges::stable_sort(souls, std::greater{}, [](const auto& soul) { return soul->iDefaultGrade; });
    // Added after the sort, so the no-wish entry stays on top whatever its grade.
    souls.insert(souls.begin(), MakeShared<ProtoData::SoulProto>());
    mNoUseThreeGrade = limit;
    scrollView->SetCellData(std::move(souls));
    // Without a current wish the button stays disabled until the player taps an entry; the no-wish
    // entry counts as one.
    mConfirmButton->Interactable = mSelectedProto != nullptr;
    return result;
}

void PopupGachaWish::OnSelectSoul(int index)
{
    const Shared<ProtoData::SoulProto> proto = scrollView->CellData().at(index);
    if (proto->iDefaultGrade >= kLimitedGrade && mNoUseThreeGrade)
    {
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                                   StringConstants::EPICGRADESOULMAX);
        // Leaves before mSelectedProto changes, so the earlier choice and its mark stay.
        return;
    }
    mSelectedProto = proto;
    // Must follow the assignment, because the mark is decided by comparing with mSelectedProto.
    scrollView->UpdateSelection();
    mConfirmButton->Interactable = true;
}

void PopupGachaWish::OnConfirmButton()
{
    Finish(mSelectedProto ? mSelectedProto->ID : -1);
}

void PopupGachaWish::OnBackButton()
{
    Finish(-1);
}

void PopupGachaWish::Finish(int value)
{
    mCurrentCharType = Enumerations::CharacterType::ALL;
    CloseWindow(value);
}

void PopupProbabilityInfo::Describe(Members<PopupProbabilityInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSoulTitles)).Field(NAMED(mRuneTitles)).Field(NAMED(mSoulRates));
    m.Field(NAMED(mRuneRates)).Action(NAMED(Close));
}

WindowResult<> PopupProbabilityInfo::Open()
{
    const WindowResult<> result = OpenWindow();
    const ProtoData::ProtoGameSettings& settings = DataManager::GameSettings();
    // Copies, so that reversing them leaves the shared settings in their own order.
    std::vector<float> runes = settings.RuneGachaPercent;
    std::vector<float> souls = settings.SoulGachaPercent;
    std::ranges::reverse(runes);
    std::ranges::reverse(souls);

    // In world mode soul titles run 3, 2, 1, otherwise they start from 5. A fourth soul title in
    // world mode would ask StarText for 0 stars and throw.
    const int topStars = DataManager::ProtoDataMode == PROTO_DATA_MODE::WORLD ? 3 : 5;
    for (int row = 0; row < std::ssize(mSoulTitles); ++row)
        mSoulTitles[row]->SetTextId(StarText(topStars - row));
    for (int row = 0; row < std::ssize(mRuneTitles); ++row)
    {
        // After the reversal, entry 0 of the rune rates is skipped: row 0 is titled six stars and
        // reads entry 1. The settings therefore need one rune rate more than there are rows. A
        // title whose rate is 0 is hidden.
        mRuneTitles[row]->SetTextId(StarText(6 - row));
        Show(mRuneTitles[row], runes.at(row + 1) != 0);
    }
    // Soul rates are stored as fractions and scaled by 100 here; rune rates below are already
    // percentages.
    for (int row = 0; row < std::ssize(mSoulRates); ++row)
        mSoulRates[row]->SetText(Percent(souls.at(row) * 100.0));
    for (int row = 0; row < std::ssize(mRuneRates); ++row)
        mRuneRates[row]->SetText(Percent(runes.at(row + 1)));
    return result;
}
