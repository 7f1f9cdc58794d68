#pragma once

#include "engine/scene/Object.h"

class Image;

// The red dot that says that something waits behind a button.
class NoticeButton : public Component
{
public:
    static void Describe(Members<NoticeButton>& m);

    void SetNotice(bool isLit);
    bool IsActive() const;

private:
    Ref<Image> mNewIcon;
};
