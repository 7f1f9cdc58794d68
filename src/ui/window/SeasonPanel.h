#pragma once

#include "engine/runtime/DateTime.h"
#include "ui/window/ResultWindow.h"

class Label;

// A panel over a season that ends at a set moment, with a label counting down to it.
class SeasonPanel : public PanelWindow<>
{
public:
    // What the countdown shows with that much of the season left; never below zero.
    static std::string CountdownText(TimeSpan left);

protected:
    // Shows on the label what is left until the season's end, by the device's clock.
    void ShowCountdown(Label& label);

    DateTime _resetDate;
    TimeSpan mLeftTime;
};
