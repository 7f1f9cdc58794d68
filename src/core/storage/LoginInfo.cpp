/*
 * Reads a login from its JSON member by member and names the members for both directions.
 */
#include "core/storage/LoginInfo.h"

#include "engine/reflect/Json.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Log.h"

// The JSON names differ from the members' own, and stored logins are looked up by them.
void LoginInfo::Describe(Members<LoginInfo>& m)
{
    m.Json("platform", &LoginInfo::Type).Json("serverName", &LoginInfo::ServerName).Json("uid", &LoginInfo::UserID);
}

LoginInfo LoginInfo::FromStored(std::string_view json)
{
    LoginInfo login;
    // Outside the loop's handler, so text that is no JSON throws to the caller.
    const JsonValue stored = JsonValue::Parse(json);
    for (const Member& member : MembersOf<LoginInfo>().JsonMembers)
    {
        try
        {
            // An absent or null member is skipped and keeps its initial value, such as Guest for
            // the platform.
            if (const JsonValue value = stored[member.Name]; !value.IsNull())
                Json::ReadValue(value, member.GetType(), member.In(&login), Json::DefaultSettings());
        }
        catch (const std::exception&)
        {
            Log::Warning(Format("The stored login's \"{0}\" cannot be read", member.Name));
        }
    }
    return login;
}
