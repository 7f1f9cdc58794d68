#include "devserver/Notices.h"

#include "engine/runtime/Strings.h"

namespace DevServer::Notices
{
namespace
{
constexpr int kBoardNotice = 1;

struct Notice
{
    std::string_view Language;
    std::string_view Title;
    std::string_view Contents;
};

constexpr Notice kNotices[] = {
    {"EN", "Welcome, Keeper!",
     "The lanterns are falling, and each one carries a soul.\n\nGather them, raise them, and lead a team of five from "
     "Wickwood to the Frostglass shore.\n\nLook into your mailbox before you set out, and come back each day for "
     "your attendance gift."},
    {"EN", "About this server",
     "You are playing on the development server.\n\n• Nothing in the store costs real money.\n• Each day begins at "
     "15:00 UTC."},
    {"KR", "환영합니다, 등불지기님!",
     "하늘에서 등불이 내려옵니다. 등불마다 소울이 깃들어 있습니다.\n\n소울을 모으고 키워 다섯 명의 팀을 이끌어 "
     "보세요.\n\n떠나기 전에 우편함을 확인하고, 매일 출석 선물도 받아 가세요."},
    {"KR", "서버 안내",
     "개발 서버에서 플레이하고 있습니다.\n\n• 상점의 상품에는 실제 비용이 들지 않습니다.\n• 하루는 15:00 UTC에 "
     "시작됩니다."},
    {"AR", "مرحبًا أيها الحارس!",
     "الفوانيس تتساقط، وفي كل فانوس روح.\n\nاجمع الأرواح وطوّرها وقُد فريقًا من خمسة.\n\nتفقّد بريدك قبل الانطلاق، وعُد "
     "كل يوم لتنال هدية الحضور."},
    {"AR", "عن هذا الخادم",
     "أنت تلعب على خادم التطوير.\n\n• لا شيء في المتجر يكلّف مالًا حقيقيًا.\n• يبدأ اليوم عند 15:00 UTC."},
};
} // namespace

JsonArray For(std::string_view language)
{
    JsonArray notices;
    for (const Notice& notice : kNotices)
    {
        if (notice.Language == language)
            notices.push_back(JsonObject{{"show_mode", "ALWAYS"},
                                         {"notice_type", kBoardNotice},
                                         {"tab_no", notices.size() + 1},
                                         {"title", Strings::UrlEncode(notice.Title)},
                                         {"contents", Strings::UrlEncode(notice.Contents)}});
    }
    return notices.empty() ? For("EN") : notices;
}
} // namespace DevServer::Notices
