#pragma once

#include "engine/drive/Driver.h"
#include "engine/scene/Template.h"
#include "engine/ui/DrawLayer.h"

#include <gmock/gmock.h>

// A 1280 x 720 layer with a driver in front of it.
class UiStage : public testing::Test
{
protected:
    // The stage lives in the scene, not in the test: it goes with the test, so that no later test finds its objects.
    ~UiStage() override
    {
        if (mRoot)
            mRoot->DestroyNow();
    }

    void Show(std::string_view xml)
    {
        mRoot = Template::FromText("Stage", fmt::format("<DrawLayer>{}</DrawLayer>", xml))->Instantiate();
        mDriver.RunFrames();
    }

    Object& Named(std::string_view path) { return *mRoot->FindDeep(path); }

    template <class T>
    T& The(std::string_view path)
    {
        return *Named(path).Get<T>();
    }

    // "x y width height" in pixels from the top left.
    std::string PlaceOf(std::string_view path)
    {
        const Rect area = The<UiRect>(path).ScreenRect();
        return fmt::format("{} {} {} {}", std::lround(area.Min.x),
                           std::lround(mRoot->Get<UiRect>()->ScreenRect().Max.y - area.Max.y),
                           std::lround(area.Width()), std::lround(area.Height()));
    }

    Driver mDriver;
    Ref<Object> mRoot;
};
