/*
 * Fills the stat and skill pages of the soul panel and passes their buttons on to the growth
 * popups. In both tabs Open gives the soul to SoulTabBase and then calls a refresh method that
 * reads everything again from mSoulData, so the refresh can be repeated after the soul changes.
 * The stat page sets the soul's plain stats against a total with item and attribution bonuses to
 * show what was added. It also looks up the soul's store package, and the record kept there is the
 * one the offer routine opens later.
 */
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "souls/SoulOpeners.h"
#include "souls/growth/PopupSkillEnchant.h"
#include "souls/growth/PopupSoulAttribution.h"
#include "souls/growth/PopupSoulLevelUp.h"
#include "souls/growth/PopupSoulUpgrade.h"
#include "souls/growth/SoulPieceUpgradePanel.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/team/TeamSettingPanel.h"
#include "souls/widgets/SkillSlot.h"
#include "store/StoreOpeners.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/NoticeButton.h"
#include "ui/widgets/ProgressBar.h"

using Enumerations::SoulStatusType;
using namespace OptionalParts;

REGISTER_COMPONENT(SoulTabStat);
REGISTER_COMPONENT(SoulTabSkill);

namespace
{
// From this grade on, the stat page no longer shows how many pieces the next grade needs.
constexpr int kMaxGrade = 6;
// From this step on, the upgrade button reads as a grade upgrade, not a limit break.
constexpr int kLastLimitBreakStep = 4;
constexpr float kPercent = 100;
const Color kPiecesShort{0.56078434f, 0.14509805f, 0.16862746f, 1};

// An upgrade record that exists, is open to enchanting, and a level below the cap.
template <class Skill>
bool CanEnchant(const Shared<Skill>& skill)
{
    // A null skill gives a null record, and the && chain then stops before skill->iLevel is read.
    // With a maximum of 10, level 9 passes and level 10 does not.
    const auto next = skill ? skill->UpgradeProto() : nullptr;
    return next && !next->IsLockEnchant() && skill->iLevel < DataManager::GameSettings().SkillMaxLevel;
}
} // namespace

void SoulTabStat::Describe(Members<SoulTabStat>& m)
{
    m.Base<SoulTabBase>().Field(NAMED(mSoulNameText)).Field(NAMED(mIconImage)).Field(NAMED(mFrameImage));
    m.Field(NAMED(mAttribugeBG)).Field(NAMED(mClassTypeIcon)).Field(NAMED(mClassTypeNameText));
    m.Field(NAMED(mExpProgressBar)).Field(NAMED(mExpPercentText)).Field(NAMED(mLevelText));
    m.Optional(NAMED(txtLimitBreakRequireCnt)).Optional(NAMED(txtCurrentSoulPieceCnt)).Field(NAMED(mUpgradeButton));
    m.Field(NAMED(mUpgradeButton_Text)).Field(NAMED(mBtn_GradePackage)).Field(NAMED(mButton_LevelUp));
    m.Field(NAMED(mStarRoot)).Field(NAMED(mStatusTexts)).Field(NAMED(mAddedStatusTexts));
    m.Field(NAMED(mSoulStatsNewIcon)).Field(NAMED(mSoulStatsNewIcon2)).Optional(NAMED(TextNeedSoulPiece));
    m.Optional(NAMED(mLevelUpPopup)).Optional(NAMED(mUpgradePopup)).Optional(NAMED(mAttributionPopup));
    m.Action(NAMED(OnClickLevelUp)).Action(NAMED(OnUpgradeButton)).Action(NAMED(OnClickSoulAttribution));
    m.Action(NAMED(OnClickGradeUpPackage)).Action(NAMED(OnClickedTeamSetting)).Action(NAMED(OnclickedSoulPiece));
}

std::string SoulTabStat::StatText(SoulStatusType type, float value)
{
    // Percent stats are held as fractions, so 0.125 reads as 12.5 percent. Other stats are rounded
    // to whole numbers, with halves going to the even side in the default rounding mode: 2.5
    // becomes 2 and 3.5 becomes 4.
    if (StatusHelper::IsPercentSoulStat(type))
        return Format("{0:P1}", value);
    return InterfaceUtility::FormatCurrency(static_cast<int64_t>(std::nearbyint(value)));
}

std::optional<std::string> SoulTabStat::AddedStatText(SoulStatusType type, float total, float base)
{
    const std::string shown = StatText(type, total - base);
    // A total of 100.3 over a base of 100 rounds to "0" and counts as no bonus. Percent stats need
    // the equality test, because their zero carries a percent sign and does not match "0".
    if (total == base || shown == "0")
        return std::nullopt;
    return "+" + shown;
}

void SoulTabStat::Open(Shared<BaseSoulData> soul)
{
    SoulTabBase::Open(std::move(soul));
    RefreshDatas();
}

void SoulTabStat::RefreshDatas()
{
    const BaseSoulData& soul = *mSoulData;
    const auto& proto = *soul.Proto();
    const auto resources = StaticResourceManager::Instance();
    mSoulNameText->SetText(StringTable::GetString(proto.iName));
    SetSprite(mAttribugeBG, resources->AttributeBGs[proto.Elemental]);
    SetSprite(mClassTypeIcon, resources->ClassIcons[proto.eClassType]);

    // The cap depends on grade and step, so a rise in either can make a soul at its cap ready to
    // level again.
    const int cap = DataManager::GameSettings().GetSoulMaxLevel(soul.Grade, soul.Grade_Step);
    const bool atCap = soul.Level >= cap;
    const int64_t next = soul.NextLevelExp();
    // The test on next avoids a division by zero, and the casts avoid whole-number division: 250
    // of 1000 gives 0.25. At the cap the bar is full whatever the experience says.
    float fill = soul.Exp == 0 || next <= 0 ? 0.f : static_cast<float>(soul.Exp) / static_cast<float>(next);
    if (atCap)
        fill = 1;
    mExpProgressBar->SetFillAmount(fill);
    mButton_LevelUp->Interactable = !atCap;
    // The cast cuts off the fraction, so a fill of 0.999 reads 99% and rounding cannot show 100%
    // early.
    mExpPercentText->SetText(Format("{0}%", static_cast<int>(fill * kPercent)));
    mClassTypeNameText->SetText(StringTable::GetString(StringConstants::CLASS_NAMES.at(proto.eClassType)));
    // Only the level is coloured, not the cap: level 12 of 30 puts a white 12 before "/30", and
    // level 30 of 30 puts a gold 30 there.
    mLevelText->SetText(InterfaceUtility::FormatLevel(Format(
        "{0}/{1}", Format(atCap ? "<color=#FFDF47>{0}</color>" : "<color=#FFFFFF>{0}</color>", soul.Level), cap)));

    const bool upgradable = soul.IsGradeUpgradable();
    mUpgradeButton->Interactable = upgradable;
    // This label and the two piece counters below are registered as optional, so each is tested
    // before use.
    if (TextNeedSoulPiece)
        TextNeedSoulPiece->SetColor(upgradable ? Color::White() : kPiecesShort);
    Show(mSoulStatsNewIcon2, upgradable);
    if (txtLimitBreakRequireCnt)
    {
        const bool belowTop = soul.Grade < kMaxGrade;
        Show(txtLimitBreakRequireCnt, belowTop);
        txtLimitBreakRequireCnt->SetText(belowTop ? InterfaceUtility::FormatCurrency(soul.GetNeededCardPiece())
                                                  : std::string());
    }
    // Below the top grade the count is shown against what the next grade needs; at the top there
    // is no such need and the bare count is shown.
    if (txtCurrentSoulPieceCnt)
        txtCurrentSoulPieceCnt->SetText(
            soul.Grade < kMaxGrade ? InterfaceUtility::CountAgainstCap(soul.CardPieceCount(), soul.GetNeededCardPiece())
                                   : InterfaceUtility::FormatCurrency(soul.CardPieceCount()));
    // Both conditions must hold for the limit break text: with BreakLimit set, step 3 shows it and
    // step 4 shows the upgrade text.
    mUpgradeButton_Text->SetTextId(DataManager::BreakLimit != 0 && soul.Grade_Step < kLastLimitBreakStep
                                       ? StringConstants::SOUL_LIMITBREAK
                                       : StringConstants::SOUL_UPGRADE);
    SetupGradePackage();
    InterfaceUtility::EnableChildGradeStar(*mStarRoot, soul.Grade, proto.iDefaultGrade, soul.Grade_Step);

    // The base stats are taken twice because ApplyItemProperties changes total in place, while
    // base must stay as it was for the difference shown in mAddedStatusTexts.
    const StatMap base = StatusHelper::GetBaseStats(soul);
    StatMap total = StatusHelper::GetBaseStats(soul);
    PropertyMap properties = StatusHelper::GetItemStats(soul);
    // Item and attribution bonuses are merged first and applied in one pass, so neither is worked
    // out on a total already raised by the other.
    StatusHelper::CombineItemProperties(properties, StatusHelper::GetAttributionStats(soul));
    StatusHelper::ApplyItemProperties(total, properties);

    // Keeps an icon load begun for an earlier soul from finishing late and replacing the new
    // picture. It has to stand before LoadImageAsync, or it would end the new load as well.
    StopAllRoutines();
    InterfaceExtensionMethods::LoadImageAsync(this, mIconImage, BundleNames::Face_Box(), proto.sResourceName);
    Show(mSoulStatsNewIcon, soul.HasFreeAttribution());
    SetSprite(mFrameImage, resources->GetSoulFrame(proto.iDefaultGrade));

    for (const auto& [type, text] : mStatusTexts)
        if (text)
            text->SetText(StatText(type, ValueOr(total, type)));
    for (const auto& [type, text] : mAddedStatusTexts)
    {
        if (!text)
            continue;
        const std::optional<std::string> added = AddedStatText(type, ValueOr(total, type), ValueOr(base, type));
        // Rows without a bonus are hidden and also emptied, so no number from the previous soul
        // stays behind.
        Show(text, added.has_value());
        text->SetText(added.value_or(""));
    }
}

void SoulTabStat::SetupGradePackage()
{
    // Button and record are cleared first, so a soul without a package does not inherit the offer
    // of the soul shown before it.
    Show(mBtn_GradePackage, false);
    currentPackageProto = nullptr;
    const auto& products = DataManager::UserData()->StoreProducts;
    for (const auto& package : DataManager::Packages().Values())
    {
        // PackageValue holds the soul's ProtoID for packages of this type. The first match that is
        // not sold out ends the search, so table order decides between several.
        if (package->PackageType != "SOUL" || package->PackageValue != mSoulData->ProtoID)
            continue;
        // The record counts what is left of the package's limit.
        if (const auto bought = products.find(package->ID);
            bought != products.end() && bought->second.PurchaseLimitCount <= 0)
            continue;
        // The record is kept whatever the grade, while the button waits for it: with Sort at 4, a
        // grade 3 soul has the record but no button, and at grade 4 the button appears.
        currentPackageProto = package;
        Show(mBtn_GradePackage, mSoulData->Grade >= package->Sort);
        return;
    }
}

void SoulTabStat::OnClickLevelUp()
{
    mLevelUpPopup->Open(mSoulData);
}

void SoulTabStat::OnUpgradeButton()
{
    // A grade up may lead on to the soul's package offer once its result closes.
    const Ref<SoulTabStat> tab = this;
    // The reference is tested when the popup calls back, as the tab may be gone by then.
    mUpgradePopup->Open(mSoulData, [tab] {
        if (tab)
            tab->OnClickGradeUpPackage();
    });
}

void SoulTabStat::OnClickSoulAttribution()
{
    mAttributionPopup->Open(mSoulData);
}

void SoulTabStat::OnClickGradeUpPackage()
{
    // OnUpgradeButton's callback also ends here, for souls with or without a package; with no
    // record nothing happens.
    if (currentPackageProto)
        Start(CoGradeUpPackage());
}

// The tab shows itself again once the offer has closed.
Routine SoulTabStat::CoGradeUpPackage()
{
    co_await StoreOpeners::OpenGradeUpPackage(currentPackageProto);
    // Keep this as the last step: RefreshDatas stops the routines of this component, and this is
    // one of them.
    RefreshDatas();
}

void SoulTabStat::OnClickedTeamSetting()
{
    // The result is used untested, so the tab must sit under a MainSoulPanel. The back action
    // comes first so that it acts on the soul panel before the team panel opens.
    GetInParents<MainSoulPanel>()->OnBackButton();
    SoulOpeners::TeamSettingPanel()->Open(0, Enumerations::StageType::NONE);
}

void SoulTabStat::OnclickedSoulPiece()
{
    GetInParents<MainSoulPanel>()->OnBackButton();
    SoulOpeners::SoulPieceUpgradePanel()->Open();
}

void SoulTabSkill::Describe(Members<SoulTabSkill>& m)
{
    m.Base<SoulTabBase>().Field(NAMED(mLeaderSkillSlot)).Field(NAMED(mPassiveSkillSlot));
    m.Field(NAMED(mButton_PassiveUpgrade)).Field(NAMED(mNoticeBtn_Passive)).Field(NAMED(mActive1Slot));
    m.Field(NAMED(mButton_Skill1Upgrade)).Field(NAMED(mNoticeBtn_Active1)).Field(NAMED(mActive2Slot));
    m.Field(NAMED(mButton_Skill2Upgrade)).Field(NAMED(mNoticeBtn_Active2)).Optional(NAMED(mEnchantPopup));
    m.Action(NAMED(OnUpgradePassiveButton)).Action(NAMED(OnSkill1UpgradeButton)).Action(NAMED(OnSkill2UpgradeButton));
}

void SoulTabSkill::Open(Shared<BaseSoulData> soul)
{
    SoulTabBase::Open(std::move(soul));
    RefreshSkills();
}

void SoulTabSkill::RefreshSkills()
{
    const BaseSoulData& soul = *mSoulData;
    const auto leader = soul.LeaderSkill();
    // The leader skill is the only one whose slot is hidden when missing. The other three slots
    // stay, and CanEnchant turns a missing skill into a disabled button.
    Show(mLeaderSkillSlot, leader != nullptr);
    if (leader)
        mLeaderSkillSlot->SetSkill(leader);

    const auto passive = soul.PassiveSkill();
    mPassiveSkillSlot->SetSkill(passive);
    mButton_PassiveUpgrade->Interactable = CanEnchant(passive);
    // Notice and button follow separate tests: the soul decides the mark, CanEnchant decides
    // whether the button can be pressed.
    mNoticeBtn_Passive->SetNotice(soul.IsUpgradPassiveSkill());

    const auto first = soul.ActiveSkill_1();
    mActive1Slot->SetSkill(first);
    mButton_Skill1Upgrade->Interactable = CanEnchant(first);
    mNoticeBtn_Active1->SetNotice(soul.IsUpgradActiveSkill_1());

    const auto second = soul.ActiveSkill_2();
    mActive2Slot->SetSkill(second);
    mButton_Skill2Upgrade->Interactable = CanEnchant(second);
    mNoticeBtn_Active2->SetNotice(soul.IsUpgradActiveSkill_2());
}

void SoulTabSkill::OnUpgradePassiveButton()
{
    // The three upgrade handlers share one popup, and the enchant type tells it which skill of the
    // soul is meant.
    mEnchantPopup->Open(mSoulData, Enumerations::SkillEnchantType::Passive);
}

void SoulTabSkill::OnSkill1UpgradeButton()
{
    mEnchantPopup->Open(mSoulData, Enumerations::SkillEnchantType::Active_1);
}

void SoulTabSkill::OnSkill2UpgradeButton()
{
    mEnchantPopup->Open(mSoulData, Enumerations::SkillEnchantType::Active_2);
}
