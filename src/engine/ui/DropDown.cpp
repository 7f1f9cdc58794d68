#include "engine/ui/DropDown.h"

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

REGISTER_COMPONENT(DropDown);

void DropDown::Describe(Members<DropDown>& m)
{
    m.Base<Selectable>().Optional("options", &DropDown::mOptions).Optional("value", &DropDown::mValue);
    m.Optional("onChange", &DropDown::Changed).Optional("tallestList", &DropDown::mTallestList);
    m.Field("caption", &DropDown::mCaption).Field("overlay", &DropDown::mOverlay);
    m.Field("list", &DropDown::mList).Field("item", &DropDown::mItem).Action("CloseList", &DropDown::Close);
}

void DropDown::SetOptions(std::vector<std::string> options)
{
    Close();
    mOptions = std::move(options);
    SetValueSilently(mValue);
}

void DropDown::AddOption(std::string option)
{
    mOptions.push_back(std::move(option));
    SetValueSilently(mValue);
}

void DropDown::SetValue(int index)
{
    const int before = mValue;
    SetValueSilently(index);
    if (mValue != before)
        Changed(mValue);
}

void DropDown::SetValueSilently(int index)
{
    mValue = std::max(0, std::min(index, static_cast<int>(mOptions.size()) - 1));
    mCaption->SetText(mOptions.empty() ? "" : mOptions[mValue]);
}

bool DropDown::IsOpen() const
{
    return mOverlay && mOverlay->IsActive();
}

void DropDown::Open()
{
    if (IsOpen() || mOptions.empty())
        return;
    for (int index = 0; index < std::ssize(mOptions); ++index)
        AddItem(index);
    mOverlay->SetActive(true);
    PlaceList();
}

void DropDown::Close()
{
    if (!IsOpen())
        return;
    mOverlay->SetActive(false);
    for (const Ref<Object>& item : std::exchange(mItems, {}))
        if (item)
            item->DestroyNow();
}

void DropDown::AddItem(int index)
{
    const Ref<Toggle> item = Instantiate(*mItem, mItem->Owner().Parent());
    item->Owner().SetName(fmt::format("Option{}", index));
    item->Owner().SetActive(true);
    item->GetInChildren<Label>(true)->SetText(mOptions[index]);
    if (const Ref<Object> icon = item->Owner().Find("Icon"))
    {
        const bool shown = index < std::ssize(mImages) && mImages[index];
        icon->SetActive(shown);
        if (shown)
            icon->Get<Image>()->SetSprite(mImages[index]);
    }
    item->SetOnSilently(index == mValue);
    item->Changed.Subscribe(this, [this, index] {
        Close();
        SetValue(index);
    });
    mItems.push_back(item->Owner());
}

void DropDown::PlaceList()
{
    // The list keeps this far from the screen's edge, in the list's own units, and scrolls when it is too tall for
    // the room on either side.
    constexpr float kScreenMargin = 12;
    UiRect& list = mList->GetRect();
    const float scale = std::max(Owner().WorldScale().y, 1e-3f);
    const Rect own = GetRect().ScreenRect();
    const float roomBelow = own.Min.y / scale - kScreenMargin;
    const float roomAbove = (Screen::Instance().Size().y - own.Max.y) / scale - kScreenMargin;
    const float wanted = std::min(mList->Content().Height(), mTallestList);
    const bool opensUp = roomBelow < wanted && roomAbove > roomBelow;
    const float edge = opensUp;
    list.SetAnchors({0, edge}, {1, edge});
    list.SetPivot({0.5f, 1 - edge});
    list.SetHeight(std::max(0.f, std::min(wanted, opensUp ? roomAbove : roomBelow)));
    mList->SetVerticalPosition(
        1 - Math::InverseLerp(0, static_cast<float>(mOptions.size() - 1), static_cast<float>(mValue)));
}

void DropDown::OnPointerClick(const PointerEvent&)
{
    if (!AcceptsInput())
        return;
    Operated()(*this);
    Open();
}

void DropDown::OnCreate()
{
    if (!mOptions.empty())
        SetValueSilently(mValue);
}

void DropDown::OnDisable()
{
    Selectable::OnDisable();
    Close();
}

void DropDown::OnUpdate()
{
    if (IsOpen() && Input::Instance().IsKeyPressed(Key::Back))
        Close();
}
