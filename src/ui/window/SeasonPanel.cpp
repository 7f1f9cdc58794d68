#include "ui/window/SeasonPanel.h"

#include "engine/runtime/Format.h"
#include "engine/ui/Label.h"

std::string SeasonPanel::CountdownText(TimeSpan left)
{
    if (left < TimeSpan())
        left = TimeSpan();
    if (left.Days() >= 1)
        return Format("D-{0}", left.Days());
    // The hours read one less than are left, as the season's tally takes the last one; never below zero.
    return Format("D-{0:D2}:{1:D2}:{2:D2}", std::max(0, left.Hours() - 1), left.Minutes(), left.Seconds());
}

void SeasonPanel::ShowCountdown(Label& label)
{
    mLeftTime = _resetDate - DateTime::UtcNow();
    label.SetText(CountdownText(mLeftTime));
}
