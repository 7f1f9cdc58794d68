/*
 * Checks the engine's input and output helpers: encodings, compression, cryptography, the
 * key-value store, settings and web addresses. Most tests compare results with known values and
 * then feed damaged input, which must be refused with an exception or an error text. The store
 * tests work on the file the profile names, either through the shared instance or through a second
 * store opened on the same path.
 */
#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/WebOpener.h"
#include "engine/io/Zlib.h"
#include "engine/platform/Profile.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Strings.h"

#include <csignal>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(Base64, MatchesTheStandardAndRejectsMalformedText)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xFE", "+//+"}};
    for (const auto& [bytes, text] : cases)
    {
        EXPECT_EQ(Base64::Encode(bytes), text);
        // A line ending after the text is ignored, even when the text itself is empty.
        EXPECT_EQ(Base64::Decode(text + "\r\n"), bytes);
    }
    // Missing or incomplete padding, too much of it, data after the padding, a character outside
    // the alphabet, and padding alone.
    for (const char* text : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9*", "="})
        EXPECT_THROW(Base64::Decode(text), std::invalid_argument) << text;
}

TEST(Zlib, RefusesDamagedAndOversizedStreams)
{
    const std::string bytes(100'000, 'x');
    const std::string stream = Zlib::Deflate(bytes);
    EXPECT_EQ(Zlib::Inflate(stream, bytes.size()), bytes);
    // The second argument is the largest output allowed. A limit of exactly 100,000 bytes passes
    // and 99,999 throws, so a small stream cannot swell beyond what the caller expects.
    EXPECT_THROW(Zlib::Inflate(stream, bytes.size() - 1), std::runtime_error);
    // A stream short of its last byte is an error, not a shorter result.
    EXPECT_THROW(Zlib::Inflate(stream.substr(0, stream.size() - 1), bytes.size()), std::runtime_error);
    EXPECT_THROW(Zlib::Inflate("", 10), std::runtime_error);
}

TEST(Crypto, MatchesPublishedVectors)
{
    EXPECT_EQ(Strings::ToHex(Crypto::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_THAT(Strings::ToHex(Crypto::Sha256("abc")), testing::StartsWith("ba7816bf8f01cfea414140de5dae2223"));
    EXPECT_EQ(Strings::ToHex(Crypto::HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_TRUE(Crypto::EqualInConstantTime("abc", "abc"));
    EXPECT_FALSE(Crypto::EqualInConstantTime("abc", "abd"));
    EXPECT_FALSE(Crypto::EqualInConstantTime("abc", "abcd"));

    const std::string zeros(Crypto::kAesBlockSize, '\0');
    const std::string cipher = Crypto::AesEncrypt(zeros, zeros, zeros);
    EXPECT_THAT(Strings::ToHex(cipher), testing::StartsWith("66e94bd4ef8a2c3b884cfa59ca342b2e"));
    EXPECT_EQ(Crypto::AesDecrypt(cipher, zeros, zeros), zeros);
    // One byte less leaves a length that is no multiple of the block size, which decryption
    // refuses.
    EXPECT_THROW(Crypto::AesDecrypt(cipher.substr(1), zeros, zeros), std::runtime_error);
}

TEST(KeyValueStore, KeepsTypedValuesAcrossOpenings)
{
    KeyValueStore::Instance().SetString("it's", "12");
    KeyValueStore::Instance().SetString("empty", "");
    KeyValueStore::Instance().SetInt("count", -3);
    // The second store reads the file itself, so the first one's values have to be written out
    // before it opens.
    KeyValueStore::Instance().Flush();

    KeyValueStore store(Profile::StoreFile());
    EXPECT_EQ(store.GetString("it's"), "12");
    // The value was stored as a string, so reading it as a number gives the fallback 5 and not 12.
    EXPECT_EQ(store.GetInt("it's", 5), 5);
    EXPECT_EQ(store.GetInt("count"), -3);
    // An empty string is a stored value and differs from a missing key.
    EXPECT_TRUE(store.HasKey("empty"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("count"));
}

TEST(KeyValueStore, SetsADamagedFileAside)
{
    const std::string rubbish(5000, 'x');
    Files::WriteAtomically(Profile::StoreFile(), rubbish);
    KeyValueStore::Instance().SetInt("count", 1);
    EXPECT_EQ(KeyValueStore::Instance().GetInt("count"), 1);
    // The unreadable file is moved aside whole, so its bytes can still be looked into while the
    // store starts afresh.
    EXPECT_EQ(Files::TryRead(Profile::StoreFile().string() + ".damaged"), rubbish);
}

TEST(KeyValueStore, WhereTheFileCannotBeWrittenItKeepsValuesInMemoryAndSaysSo)
{
    // A directory in the file's place cannot be opened as a file, whatever rights the user running
    // the test has.
    std::filesystem::create_directories(Profile::StoreFile());
    KeyValueStore::Instance().SetInt("count", 1);
    EXPECT_EQ(KeyValueStore::Instance().GetInt("count"), 1);
    EXPECT_THAT(Profile::UnwritableFiles(), testing::ElementsAre(Profile::StoreFile()));
}

TEST(KeyValueStore, HoldsTheOldOrTheNewValueAfterAKill)
{
    // The two values differ in both length and letter, so a mixture or a cut value equals neither.
    const std::string values[] = {std::string(300'000, 'a'), std::string(500'000, 'b')};
    for (int round = 0; round < 8; ++round)
    {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t writer = fork();
        if (writer == 0)
        {
            KeyValueStore store(Profile::StoreFile());
            store.SetString("key", values[0]);
            // Closing the last write end tells the parent that a first value has been stored. The
            // child then writes until it is killed and never returns into the test framework.
            close(started[1]);
            for (size_t turn = 1;; ++turn)
                store.SetString("key", values[turn % 2]);
        }
        // The parent must close its own copy of the write end, or the read below would never see
        // the end of the pipe.
        close(started[1]);
        char unused = 0;
        ASSERT_EQ(read(started[0], &unused, 1), 0);
        close(started[0]);
        // The kill comes 0 to 11.9 milliseconds after the signal, a little later each round, to
        // strike at different points of a write.
        usleep(round * 1700);
        kill(writer, SIGKILL);
        // Waits until the writer is really gone before the file is opened again.
        waitpid(writer, nullptr, 0);

        const std::string stored = KeyValueStore(Profile::StoreFile()).GetString("key");
        EXPECT_TRUE(stored == values[0] || stored == values[1]) << stored.size() << " bytes";
    }
}

TEST(Settings, TheProfileOverridesTheDefaults)
{
    Files::WriteAtomically(Profile::SettingsFile(), "# mine\n[servers]\nversion = https://example.test\n");
    // The profile sets only the version address. The assets address is not in it, yet it follows,
    // because its default is built upon that one.
    EXPECT_EQ(Settings::Get("servers.assets"), "https://example.test/asset");
    EXPECT_THROW(Settings::Get("servers.missing"), std::out_of_range);
}

TEST(WebAddresses, OnlySafeOnesAreOpenedOrFetched)
{
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://a\nb", "HTTPS://a.test/"})
        WebOpener::Open(url);
    // The scheme is compared without regard to case. Other schemes, something that reads like a
    // command-line option, and an address with a line break are dropped without an exception.
    EXPECT_THAT(WebOpener::Recorded(), testing::ElementsAre("HTTPS://a.test/"));

    // The second host merely begins with the loopback address, and the third has it as the user
    // name before the @. Both really lead to another host, so plain http is refused for them.
    for (const char* url : {"http://a.test/", "http://127.0.0.1.a.test/", "http://127.0.0.1@a.test/", "file:///x", ""})
        EXPECT_THAT(HttpRequest::Get(url).Error(), testing::StartsWith("Not an https address")) << url;
}
