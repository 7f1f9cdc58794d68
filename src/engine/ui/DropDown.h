#pragma once

#include "engine/ui/Selectable.h"

#include <memory>

class Label;
struct Sprite;
class ScrollView;
class Toggle;

// A choice of one text from a list that opens on a tap.
class DropDown : public Selectable
{
public:
    static void Describe(Members<DropDown>& m);

    const std::vector<std::string>& Options() const { return mOptions; }
    // The value stays as it is, silently brought into range.
    void SetOptions(std::vector<std::string> options);
    void AddOption(std::string option);
    // A picture beside each option in the list, by index; an option without one shows none.
    void SetOptionImages(std::vector<std::shared_ptr<Sprite>> images) { mImages = std::move(images); }
    // Also sets the value to 0, silently.
    void ClearOptions() { SetOptions({}); }

    int Value() const { return mValue; }
    // Clamps the index, and raises `Changed` at once if that is a change.
    void SetValue(int index);
    void SetValueSilently(int index);

    const Ref<Label>& Caption() const { return mCaption; }
    const Ref<Toggle>& ItemTemplate() const { return mItem; }

    bool IsOpen() const;
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;

    Event<int> Changed;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void AddItem(int index);
    void PlaceList();

    std::vector<std::string> mOptions;
    std::vector<std::shared_ptr<Sprite>> mImages;
    int mValue = 0;
    Ref<Label> mCaption;
    // Holds the list, and whatever catches the taps beside it.
    Ref<Object> mOverlay;
    Ref<ScrollView> mList;
    // Inactive; its copies go beside it.
    Ref<Toggle> mItem;
    float mTallestList = 340;
    std::vector<Ref<Object>> mItems;
};
