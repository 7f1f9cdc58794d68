/*
 * Ties a notice's JSON names to its members, leaving title and contents URL-encoded.
 */
#include "core/state/NoticeData.h"

void NoticeData::Describe(Members<NoticeData>& m)
{
    m.Json("show_mode", &NoticeData::ShowMode)
        .Json("notice_type", &NoticeData::NoticeType)
        .Json("tab_no", &NoticeData::TabNum)
        .Json("title", &NoticeData::Title)
        .Json("contents", &NoticeData::Contents);
}
