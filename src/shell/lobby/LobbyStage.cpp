/*
 * Keeps one model of a soul standing at mPlace and rebuilds it only when the soul's id, equipment
 * or costumes differ from those it was last built with.
 */
#include "shell/lobby/LobbyStage.h"

#include "battle/fighters/SoulController.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/FighterLoading.h"
#include "core/state/BaseSoulData.h"

REGISTER_COMPONENT(LobbyStage);

namespace
{
// The id comes first, so a real soul never gives an empty list; empty stands for no soul.
std::vector<uint64_t> OutfitOf(const Shared<BaseSoulData>& soul)
{
    if (!soul)
        return {};
    std::vector<uint64_t> outfit{static_cast<uint64_t>(soul->ProtoID)};
    outfit.insert(outfit.end(), soul->Equipments.begin(), soul->Equipments.end());
    outfit.insert(outfit.end(), soul->Costumes.begin(), soul->Costumes.end());
    return outfit;
}
} // namespace

void LobbyStage::Describe(Members<LobbyStage>& m)
{
    m.Field(NAMED(mCamera)).Field(NAMED(mPlace));
}

void LobbyStage::ShowSoul(const Shared<BaseSoulData>& soul)
{
    if (OutfitOf(soul) == mOutfit)
        return;
    // Stored before the null check, so that a second call with null returns above and does not
    // destroy the model again.
    mOutfit = OutfitOf(soul);
    if (mModel)
        mModel->Destroy();
    if (!soul)
        return;
    const Ref<SoulController> figure = BattleUtility::LoadSoul(*soul, mPlace->Position(), mPlace->Rotation());
    figure->SetItemAndCostume(*soul, nullptr);
    figure->GetActor()->SetLobbyIdle(nullptr);
    mModel = &figure->Owner();
    mModel->SetParent(mPlace, true);
}
