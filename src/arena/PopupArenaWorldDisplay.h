#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "core/state/ArenaRecords.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;

// A frame for a list of countries, each with its name, flag and rank.
class PopupArenaWorldDisplay : public PopupWindow<>
{
public:
    struct CountryInfo
    {
        Ref<Label> mText_Name;
        Ref<Image> mImage_Nation;
        Ref<Label> mText_Rank;

        static void Describe(Members<CountryInfo>& m);
    };

    static void Describe(Members<PopupArenaWorldDisplay>& m);

    WindowResult<> Open() { return OpenWindow(); }
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    std::vector<CountryInfo> mCountryInfo;
};
