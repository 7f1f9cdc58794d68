#pragma once

// What the sound player needs to know of a window; the windows' base class implements it.
class SoundingWindow
{
public:
    virtual bool IsCanvasActive() const = 0;

protected:
    ~SoundingWindow() = default;
};
