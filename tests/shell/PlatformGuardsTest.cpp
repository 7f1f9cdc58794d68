/*
 * Feeds the platform layer input that it has to sort out for itself: commands from a web page,
 * stored notification data and a login type that it does not handle. The fixture enters the lobby
 * and attaches a page handler to the lobby's object, and the page test reads its results from the
 * web opener's record. The notification test goes through the key-value store, so its entries must
 * be written before the helper reads them.
 */
#include "core/app/GameInstance.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/WebOpener.h"
#include "shell/platform/DesktopKits.h"
#include "shell/platform/LocalPushHelper.h"
#include "shell/platform/PlatformKits.h"
#include "shell/platform/WebPageHandler.h"
#include "shell/platform/ZidAvezedizAver.h"
#include "tests/support/game/LobbyFixture.h"

namespace
{
class PlatformGuards : public LobbyFixture
{
protected:
    PlatformGuards() : LobbyFixture("veteran")
    {
        EnterLobby();
        Page = Lobby().Owner().Add<WebPageHandler>();
    }

    // The addresses that a page's command opened.
    std::vector<std::string> Run(const std::string& command)
    {
        // The record keeps growing within a test, so the count taken beforehand marks where this
        // command's addresses start. The second link command finds one address already there and
        // returns just its own.
        const size_t opened = WebOpener::Recorded().size();
        Page->OnPageMessage(command);
        return {WebOpener::Recorded().begin() + static_cast<std::ptrdiff_t>(opened), WebOpener::Recorded().end()};
    }

    Ref<WebPageHandler> Page;
};
} // namespace

TEST_F(PlatformGuards, APagesCommandsOpenOnlyWebAddressesAndPlainKeys)
{
    using testing::ElementsAre;
    using testing::IsEmpty;
    EXPECT_THAT(Run("link?https://example.org/news"), ElementsAre("https://example.org/news"));
    EXPECT_THAT(Run("link?https://example.org/news?page=2"), ElementsAre("https://example.org/news?page=2"));
    EXPECT_THAT(Run("close?now"), IsEmpty());
    EXPECT_THAT(Run("link?file:///etc/passwd"), IsEmpty());
    EXPECT_THAT(Run("link?javascript:alert(1)"), IsEmpty());
    // A plain key is downloaded to be watched, and opens no page.
    EXPECT_THAT(Run("replay?AB12-cd_3"), IsEmpty());
    EXPECT_THAT(Run("replay?../../user/withDrawal"), IsEmpty());
    EXPECT_THAT(Run("replay?"), IsEmpty());
    EXPECT_THAT(Run("package?2"), IsEmpty()) << "the package store opens";
    EXPECT_THAT(Run("package?-1"), IsEmpty());
    EXPECT_THAT(Run("event?x"), IsEmpty());
}

TEST_F(PlatformGuards, AStoredDateOrIdThatCannotBeReadIsDropped)
{
    KeyValueStore& store = KeyValueStore::Instance();
    store.SetString(std::to_string(LocalPushID::OpenArenaBox), "the day after tomorrow");
    // The middle part is no number; it alone is left out, and 12 and 7 keep their order.
    store.SetString("DispatchID", "12:twelve:7");
    LocalPushHelper& notifications = LocalPushHelper::Instance();
    notifications.ParseDispatchIDs();
    EXPECT_EQ(notifications.DispatchIDs, (std::vector{12, 7}));
    notifications.RegisterLocalPush();
    const auto& kit = dynamic_cast<DesktopNotificationKit&>(*PlatformKits::Current().Notifications);
    EXPECT_FALSE(kit.Scheduled.contains(LocalPushID::OpenArenaBox));
}

TEST_F(PlatformGuards, ALoginTypeThatThePlatformCannotHandleFailsAtOnce)
{
    const Shared<SocialLoginCallback> login =
        GameInstance::Platform()->Login(Enumerations::LoginPlatformType::Tessaro, "someone");
    // No frame runs between the call and this check, so the callback must come back already
    // finished.
    EXPECT_TRUE(login->IsDone());
    EXPECT_FALSE(login->IsSucceeded);
    EXPECT_EQ(login->UserID, "");
}
