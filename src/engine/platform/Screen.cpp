#include "engine/platform/Screen.h"

#include <algorithm>

Screen& Screen::Instance()
{
    static Screen sInstance;
    return sInstance;
}

void Screen::SetSize(int width, int height)
{
    mWidth = std::max(width, 1);
    mHeight = std::max(height, 1);
}

Rect Screen::SafeArea() const
{
    return {Vec2(mInsets.x, mInsets.y), Size() - Vec2(mInsets.z, mInsets.w)};
}
