#pragma once

#include "core/state/ItemData.h"
#include "core/state/ItemRepresentation.h"
#include "items/ItemOpeners.h"
#include "items/widgets/ItemScrollView.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/tooltips/ToolTipSources.h"
#include "ui/window/ResultWindow.h"

class ItemSlot;
class Label;
class Toggle;
class PopupRuneAutoMix;

enum class RuneAutoMode
{
    Mix = 0,
    Upgrade = 1,
};

// One planned action of the automatic processing: the four copies it consumes.
struct RuneMixCandidate
{
    bool Include = true;
    std::array<uint64_t, 4> ItemIds{};
    std::array<int, 4> Materials{};
};

class RuneAutoMixScrollView : public Recycling::RecyclingList<RuneMixCandidate>
{
};

class RuneAutoMixCandidateCell : public Recycling::CellOf<RuneMixCandidate>
{
public:
    static void Describe(Members<RuneAutoMixCandidateCell>& m);

    void UpdateContent(const RuneMixCandidate& candidate) override;
    void ToggleInclude(bool on);

private:
    std::vector<Ref<ItemSlot>> materials;
    Ref<ItemSlot> resultRune;
    Ref<Object> randomResult;
    Ref<Toggle> includeToggle;
    int mIndex = -1;
};

// Processes many runes after one confirmation: every free stack of four copies or more upgrades once, or else the free
// runes of each level are drawn at random four at a time and mixed.
class PopupRuneAutoMix : public PopupWindow<>
{
public:
    static void Describe(Members<PopupRuneAutoMix>& m);

    WindowResult<> Open();
    WindowResult<> OpenAutoUpgrade();
    WindowResult<> OpenAutoMixable();
    int CalculateTotalCost();
    void OnListItemIncludeToggled(bool) { CalculateTotalCost(); }
    void OnClickConfirm();
    void Close();
    void OnBackButton() override { Close(); }

    RuneAutoMode Mode() const { return _autoMode; }
    std::vector<RuneMixCandidate>& Candidates();

    ItemOpeners::RuneTab soulTabRune;

private:
    WindowResult<> Show(std::vector<RuneMixCandidate> candidates, int title, int warning);
    Routine CoWaitForUpgradeRune();
    Routine CoWaitForMixRune();
    Routine CoShowObtained(std::vector<ItemRepresentation> obtained);

    Ref<RuneAutoMixScrollView> scrollView;
    Ref<Label> totalCostText;
    Ref<Label> windowTitleText;
    Ref<Label> topWarningMessage;
    RuneAutoMode _autoMode = RuneAutoMode::Mix;
};
