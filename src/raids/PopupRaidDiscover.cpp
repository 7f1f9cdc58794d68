#include "raids/PopupRaidDiscover.h"

#include "core/assets/BundleNames.h"
#include "core/data/records/MonsterProto.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"

REGISTER_COMPONENT(PopupRaidDiscover);

void PopupRaidDiscover::Describe(Members<PopupRaidDiscover>& m)
{
    m.Field(NAMED(mText_BossName)).Field(NAMED(mText_Level)).Field(NAMED(mImage_Monster)).Optional(NAMED(mAnimator));
    m.Action(NAMED(Close));
}

void PopupRaidDiscover::Open(const RaidData& raid)
{
    const auto boss = raid.Proto();
    const auto monster = boss->MonsterProto();
    mText_BossName->SetText(monster ? StringTable::GetString(monster->iName) : std::string());
    mText_Level->SetText(InterfaceUtility::FormatLevel(boss->Level));
    InterfaceExtensionMethods::LoadImage(*mImage_Monster, BundleNames::Raid, boss->IconSprite());
    Owner().SetActive(true);
    Start(CoWaitForAnimation());
}

Routine PopupRaidDiscover::CoWaitForAnimation()
{
    if (mAnimator)
        co_await Until([this] { return !mAnimator->IsActiveAndEnabled() || mAnimator->IsFinished(); });
}
