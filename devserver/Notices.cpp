/*
 * Builds the notice board from a fixed table of translated texts: `For` picks the rows of one
 * language, numbers them in table order and encodes their texts for the answer. A language without
 * rows falls back to the English ones. There is no state to share, so each call builds a new
 * array.
 */
#include "devserver/Notices.h"

#include "engine/runtime/Strings.h"

namespace DevServer::Notices
{
namespace
{
// Written as `notice_type` into each notice that `For` builds.
constexpr int kBoardNotice = 1;

// One row is one notice in one language. The views point at string literals, which live as long as
// the program; text built at run time would need an owner elsewhere. The texts are held plain and
// are encoded only as `For` writes them out, so a row must not be encoded beforehand, or its
// percent signs would be encoded again.
struct Notice
{
    std::string_view Language;
    std::string_view Title;
    std::string_view Contents;
};

// Each language has a welcome and then a note about the server, and this order is the order of the
// tabs. The start of the day, 15:00 UTC, is midnight in `Calendar::kZone`, nine hours ahead (15 +
// 9 = 24); a change to the zone means changing this hour in the second notice of each language.
// Adjacent literals join with nothing between them, so a text split between words carries its own
// space, as in `five from ` before `Wickwood`, while Japanese and Chinese lines break without one.
constexpr Notice kNotices[] = {
    {"EN", "Welcome, Keeper!",
     "The lanterns are falling, and each one carries a soul.\n\nGather them, raise them, and lead a team of five from "
     "Wickwood to the Frostglass shore.\n\nLook into your mailbox before you set out, and come back each day for "
     "your attendance gift."},
    {"EN", "About this server",
     "You are playing on the development server.\n\n• Nothing in the store costs real money.\n• Each day begins at "
     "15:00 UTC."},
    {"KR", "환영합니다, 수호자님!",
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
    {"JP", "ようこそ、キーパー！",
     "ランタンが降ってきます。その一つひとつにソウルが宿っています。\n\nソウルを集めて育て、5人のチームを率いて灯心の森"
     "から霜硝子の浜へ旅立ちましょう。\n\n出発の前にメールボックスを確認し、毎日ログインして出席ギフトを受け取ってくだ"
     "さい。"},
    {"JP", "このサーバーについて",
     "開発サーバーでプレイしています。\n\n• ストアの商品に実際のお金はかかりません。\n• 1日は15:00 UTCに始まります。"},
    {"FR", "Bienvenue, Gardien !",
     "Les lanternes tombent, et chacune porte une âme.\n\nRassemblez-les, faites-les grandir et menez une équipe de "
     "cinq du Bois-Mèche au Rivage de Givreverre.\n\nConsultez votre boîte aux lettres avant de partir, et revenez "
     "chaque jour pour votre cadeau de connexion."},
    {"FR", "À propos de ce serveur",
     "Vous jouez sur le serveur de développement.\n\n• Rien dans la boutique ne coûte d'argent réel.\n• Chaque journée "
     "commence à 15:00 UTC."},
    {"ES", "¡Bienvenido, Guardián!",
     "Los faroles están cayendo, y cada uno lleva un alma.\n\nReúnelas, hazlas crecer y guía a un equipo de cinco "
     "desde Bosquemecha hasta la Costa de Vidrioescarcha.\n\nRevisa tu buzón antes de partir y vuelve cada día por tu "
     "regalo de asistencia."},
    {"ES", "Sobre este servidor",
     "Estás jugando en el servidor de desarrollo.\n\n• Nada en la tienda cuesta dinero real.\n• Cada día empieza a las "
     "15:00 UTC."},
    {"DE", "Willkommen, Hüter!",
     "Die Laternen fallen, und jede trägt eine Seele.\n\nSammle sie, lass sie wachsen und führe ein Team aus fünf vom "
     "Dochtwald bis zur Frostglasküste.\n\nSieh vor dem Aufbruch in dein Postfach und komm jeden Tag für dein "
     "Anwesenheitsgeschenk zurück."},
    {"DE", "Über diesen Server",
     "Du spielst auf dem Entwicklungsserver.\n\n• Im Shop kostet nichts echtes Geld.\n• Jeder Tag beginnt um 15:00 "
     "UTC."},
    {"CN", "欢迎您，守灯人！",
     "灯火正纷纷落下，每一盏都承载着一个灵魂。\n\n收集并培养灵魂，率领五人队伍从烛芯森林出发，前往霜璃海岸。\n\n出发前"
     "请查看邮箱，并每天回来领取签到礼物。"},
    {"CN", "关于本服务器", "您正在开发服务器上游玩。\n\n• 商店中的商品不会花费真实货币。\n• 每天从15:00 UTC开始。"},
    {"TW", "歡迎您，守燈人！",
     "燈火正紛紛落下，每一盞都承載著一個靈魂。\n\n收集並培養靈魂，率領五人隊伍從燭芯森林出發，前往霜璃海岸。\n\n出發前"
     "請查看信箱，並每天回來領取簽到禮物。"},
    {"TW", "關於本伺服器", "您正在開發伺服器上遊玩。\n\n• 商店中的商品不會花費真實金錢。\n• 每天從15:00 UTC開始。"},
    {"PA", "خوش آمدی، نگهبان!",
     "فانوس‌ها فرو می‌افتند و در هر "
     "فانوس روحی هست.\n\nروح‌ها را "
     "جمع کن، پرورش بده و تیمی "
     "پنج‌نفره را از جنگل فتیله تا "
     "ساحل یخ‌شیشه رهبری کن.\n\nپیش "
     "از حرکت صندوق نامه‌ات را ببین "
     "و هر روز برای هدیه حضور برگرد."},
    {"PA", "درباره این سرور",
     "روی سرور توسعه بازی "
     "می‌کنی.\n\n• هیچ چیز در "
     "فروشگاه پول واقعی "
     "نمی‌خواهد.\n• هر روز ساعت "
     "15:00 UTC شروع می‌شود."},
    {"TU", "Hoş geldin Muhafız!",
     "Fenerler düşüyor ve her birinde bir ruh var.\n\nOnları topla, güçlendir ve beş kişilik bir takımı Fitilorman'dan "
     "Buzcam Kıyısı'na götür.\n\nYola çıkmadan önce posta kutuna bak ve yoklama hediyen için her gün geri gel."},
    {"TU", "Bu sunucu hakkında",
     "Geliştirme sunucusunda oynuyorsun.\n\n• Mağazadaki hiçbir şey gerçek para tutmaz.\n• Her gün 15:00 UTC'de "
     "başlar."},
    {"VT", "Chào mừng, Người Giữ Đèn!",
     "Những chiếc đèn lồng đang rơi xuống, mỗi chiếc mang theo một Linh Hồn.\n\nHãy thu thập, bồi dưỡng chúng và dẫn "
     "dắt đội năm người từ Rừng Bấc Đèn đến Bờ Kính Băng.\n\nHãy kiểm tra hộp thư trước khi lên đường và quay lại mỗi "
     "ngày để nhận quà điểm danh."},
    {"VT", "Về máy chủ này",
     "Bạn đang chơi trên máy chủ phát triển.\n\n• Mọi thứ trong cửa hàng đều không tốn tiền thật.\n• Mỗi ngày bắt đầu "
     "lúc 15:00 UTC."},
    {"ID", "Selamat datang, Penjaga!",
     "Lentera-lentera berjatuhan, dan masing-masing membawa satu jiwa.\n\nKumpulkan, kembangkan, dan pimpin tim berisi "
     "lima dari Hutan Sumbu hingga Pantai Kaca Beku.\n\nPeriksa kotak surat Anda sebelum berangkat, dan kembalilah "
     "setiap hari untuk hadiah absensi."},
    {"ID", "Tentang server ini",
     "Anda bermain di server pengembangan.\n\n• Tidak ada barang di toko yang memakai uang sungguhan.\n• Setiap hari "
     "dimulai pukul 15:00 UTC."},
    {"RU", "Добро пожаловать, Хранитель!",
     "Фонари падают, и в каждом — душа.\n\nСобирайте и развивайте души и ведите отряд из пяти от Фитильного леса до "
     "Морозного берега.\n\nПеред походом загляните в почту и возвращайтесь каждый день за подарком за вход."},
    {"RU", "Об этом сервере",
     "Вы играете на сервере разработки.\n\n• В магазине ничто не стоит настоящих денег.\n• Каждый день начинается в "
     "15:00 UTC."},
    {"TH", "ยินดีต้อนรับ ผู้พิทักษ์!",
     "ตะเกียงกำลังร่วงหล่น และทุกดวงมีโซลสถิตอยู่\n\nรวบรวมและพัฒนาโซล "
     "แล้วนำทีมห้าคนจากป่าไส้ตะเกียงไปยังชายฝั่งแก้วน้ำแข็ง\n\nตรวจกล่องจดหมายก่อนออกเดินทาง และกลับมาทุกวันเพื่อรับของขวัญเช็กอิน"},
    {"TH", "เกี่ยวกับเซิร์ฟเวอร์นี้", "คุณกำลังเล่นบนเซิร์ฟเวอร์สำหรับพัฒนา\n\n• ทุกอย่างในร้านค้าไม่ต้องใช้เงินจริง\n• วันใหม่เริ่มเวลา 15:00 UTC"},
    {"PT", "Boas-vindas, Guardião!",
     "As lanternas estão caindo, e cada uma traz uma alma.\n\nReúna as almas, fortaleça-as e lidere uma equipe de "
     "cinco do Bosque do Pavio até a Orla do Vidro Gelado.\n\nConfira sua caixa de correio antes de partir e volte "
     "todo dia para pegar seu presente de presença."},
    {"PT", "Sobre este servidor",
     "Você está jogando no servidor de desenvolvimento.\n\n• Nada na loja custa dinheiro de verdade.\n• Cada dia "
     "começa às 15:00 UTC."},
};
} // namespace

// The code must match exactly, letter case included: `FR` gives the French pair, while `fr` or
// `FR-CA` matches no row and gives the English one. The whole table is searched, so the rows of a
// language need not stand together, and a third row would simply become a third tab.
JsonArray For(std::string_view language)
{
    JsonArray notices;
    for (const Notice& notice : kNotices)
    {
        // The number comes from the notices collected so far, not from the place in the table: the
        // array is empty at the first match, so `tab_no` is 1, and holds one at the second, so it
        // is 2. Title and contents are URL-encoded, which carries their line breaks, bullets and
        // non-Latin letters as plain ASCII.
        if (notice.Language == language)
            notices.push_back(JsonObject{{"show_mode", "ALWAYS"},
                                         {"notice_type", kBoardNotice},
                                         {"tab_no", notices.size() + 1},
                                         {"title", Strings::UrlEncode(notice.Title)},
                                         {"contents", Strings::UrlEncode(notice.Contents)}});
    }
    // The fallback calls `For` once more, and that call ends because the table has `EN` rows.
    // Without them it would find nothing and call itself without end, so they must stay even if
    // other languages go.
    return notices.empty() ? For("EN") : notices;
}
} // namespace DevServer::Notices
