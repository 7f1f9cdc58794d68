/*
 * Turns the body of a successful HTTP response into a value of a type known only at run time, and
 * reports a failed request or bad JSON as false.
 */
#include "core/data/json/WebRequestExtension.h"

#include "engine/io/Http.h"
#include "engine/runtime/Log.h"

bool WebRequestExtension::TryDeserializeValue(const HttpRequest& request, const Type& type, void* result)
{
    if (!request.IsSuccess())
        return false;

    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string_view body = request.Body();
    // Repeated marks go too, so two marks before {} still leave {}.
    while (body.starts_with(kByteOrderMark))
        body.remove_prefix(kByteOrderMark.size());
    while (body.ends_with(kByteOrderMark))
        body.remove_suffix(kByteOrderMark.size());

    try
    {
        Json::ReadValue(JsonValue::Parse(body), type, result, Json::DefaultSettings());
        return true;
    }
    catch (const JsonError& error)
    {
        // The result may be partly filled by now; TryDeserialize discards it.
        Log::Error(error.what());
        return false;
    }
}
