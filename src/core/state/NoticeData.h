#pragma once

#include "engine/reflect/Members.h"

// A notice from the version answer.
struct NoticeData
{
    static constexpr int kTitleNotice = 1;
    static constexpr int kMaintenanceNotice = 2;

    std::string ShowMode;
    int NoticeType = 0;
    int TabNum = 0;
    // Both URL-encoded.
    std::string Title;
    std::string Contents;

    static void Describe(Members<NoticeData>& m);
};
