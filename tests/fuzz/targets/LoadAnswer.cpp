/*
 * Feeds fuzzed JSON through the reading of a server answer, then installs, applies and updates the
 * player's state that comes out.
 */
#include "core/state/DataManager.h"
#include "engine/io/Base64.h"
#include "engine/io/PackedContent.h"
#include "net/NetworkManager.h"
#include "net/WireFormat.h"
#include "net/messages/UserMessages.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

// The JSON of the answer that builds the player's state, installed as the login installs it.
FUZZ_TARGET(LoadAnswer)
{
    // Loaded once for the process, before the first input needs the tables.
    [[maybe_unused]] static const bool sTablesLoaded = [] {
        PackedContent::Installed().OpenAll();
        DataManager::LoadAssetTable();
        return true;
    }();

    NetworkRequestBase::State request;
    request.AnswerType = &TypeOf<UserData>();
    try
    {
        // Encoding here lets the fuzzer change plain JSON instead of Base64 text.
        WireFormat::ReadAnswer("000000" + Base64::Encode(input), request);
    }
    catch (const std::exception&)
    {
        // A failed read must leave neither success nor a result behind.
        if (request.IsSucceeded || request.Result)
            std::abort();
        return;
    }
    if (!request.IsSucceeded)
        return;
    const Shared<UserData> user = std::static_pointer_cast<UserData>(request.Result);
    DataManager::SetUserData(user);
    user->Apply(NetworkManager::Now());
    user->Update(1);
    // Clears the shared state, so the next input does not start with this user.
    DataManager::SetUserData(nullptr);
}
