/*
 * Turns request members into JSON bodies, opens the envelope of answers and files their content in
 * the request's state. ReadAnswer decodes the envelope and passes the text to ReadAnswerText,
 * which first tries to parse straight into the answer type and falls back to a JSON tree when that
 * declines or fails. The log functions share the decoding and mask the token, and do nothing
 * outside debug mode.
 */
#include "net/WireFormat.h"

#include "core/log/Debug.h"
#include "engine/io/Base64.h"
#include "engine/io/Zlib.h"
#include "engine/reflect/Json.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"

namespace WireFormat
{
namespace
{
constexpr size_t kPrefixLength = 6;
constexpr const char* kTokenMember = "authToken";
constexpr std::string_view kErrorMember = "error";

JsonValue MembersAsJson(const Type* type, const void* data)
{
    // Without a type the result is an empty object, so InGameBody can still add its own members to
    // it.
    return type ? Json::WriteValue(*type, data, Json::DefaultSettings()) : JsonValue::Object();
}

// One member or element per line, and two blanks per level.
std::string Indented(const JsonValue& json, const std::string& margin = "\n")
{
    // The margin carries its own line break, so each level only appends two blanks: "\n", then "\n
    // ", then "\n    ". The closing bracket uses the outer margin and lines up with its opening
    // line.
    const std::string inner = margin + "  ";
    std::vector<std::string> lines;
    for (const auto& [name, value] : json.Entries())
        lines.push_back(inner + JsonValue(name).ToJson() + ": " + Indented(value, inner));
    for (const JsonValue& element : json.Elements())
        lines.push_back(inner + Indented(element, inner));
    // Scalars and empty containers produce no lines and keep their compact form, which also ends
    // the recursion.
    if (lines.empty())
        return json.ToJson();
    return (json.IsObject() ? "{" : "[") + Strings::Join(lines, ",") + margin + (json.IsObject() ? "}" : "]");
}

std::string Masked(std::string_view text)
{
    JsonValue json = JsonValue::Parse(text);
    if (json.Has(kTokenMember))
        json.Set(kTokenMember, "***");
    return Indented(json);
}
} // namespace

std::string OpenBody(const Type* type, const void* data)
{
    return MembersAsJson(type, data).ToJson();
}

std::string InGameBody(const Type* type, const void* data, const std::optional<std::string>& authToken, int sequenceId)
{
    JsonValue body = MembersAsJson(type, data);
    // The token member is written even when there is no token; it then holds a default JsonValue.
    body.Set(kTokenMember, authToken ? JsonValue(*authToken) : JsonValue()).Set("sequenceId", sequenceId);
    return Indented(body);
}

std::string GetDecodedString(std::string_view input)
{
    // The buffer is shared by all calls and overwritten by the next compressed answer, so calls
    // must not overlap.
    static std::string sUnzipStream;
    // Exactly six characters pass this test and leave an empty payload.
    if (input.size() < kPrefixLength)
        throw std::invalid_argument("The answer is shorter than its prefix");
    std::string payload = Base64::Decode(input.substr(kPrefixLength));
    // The prefix's first character picks the form: after "1" the decoded bytes are still
    // compressed, after anything else they are the text itself.
    if (!input.starts_with('1'))
        return Strings::Repair(std::move(payload));
    Zlib::InflateInto(sUnzipStream, payload, kMaxAnswerSize);
    return Strings::Repair(sUnzipStream);
}

namespace
{
// An answer that is neither a refusal nor faulty is read as it is parsed, and keeps only its text.
bool TryReadStraight(std::string& text, NetworkRequestBase::State& request)
{
    if (!request.AnswerType || request.AnswerType->Category != Type::Kind::Record)
        return false;
    // The object stays local until parsing has succeeded, so a half-filled one is dropped and
    // never reaches the request.
    const std::shared_ptr<void> result = request.AnswerType->Make();
    try
    {
        if (!Json::ReadTextUnless(text, kErrorMember, *request.AnswerType, result.get(), Json::DefaultSettings()))
            return false;
    }
    catch (const std::exception&)
    {
        // Nothing is lost by swallowing the error: ReadTree parses the same text again and throws
        // its own. For that the text may be moved away only after success, as below.
        return false;
    }
    request.AnswerText = std::move(text);
    request.Result = result;
    request.IsSucceeded = true;
    return true;
}

// The answers without members, refusals and faulty answers are read from their tree, which tells what is wrong.
void ReadTree(std::string_view text, NetworkRequestBase::State& request)
{
    const JsonValue json = JsonValue::Parse(text);
    if (!json.IsObject())
        throw JsonError("The answer is not a JSON object");
    if (json.Has(kErrorMember))
    {
        // Set before the checks, so the request counts as refused even when the error itself is
        // malformed and this function throws.
        request.HasGameError = true;
        if (!json[kErrorMember].IsObject())
            throw JsonError("The answer's error is not a JSON object");
        request.GameError = Json::FromValue<NetworkMessages::ErrorResponse>(json[kErrorMember]);
        return;
    }

    // Only this path keeps the tree; the straight path stores the text in AnswerText instead.
    request.JsonObject = json;
    if (request.AnswerType)
    {
        const std::shared_ptr<void> result = request.AnswerType->Make();
        Json::ReadValue(json, *request.AnswerType, result.get(), Json::DefaultSettings());
        request.Result = result;
    }
    request.IsSucceeded = true;
}
} // namespace

void ReadAnswer(std::string_view body, NetworkRequestBase::State& request)
{
    ReadAnswerText(GetDecodedString(body), request);
}

void ReadAnswerText(std::string text, NetworkRequestBase::State& request)
{
    if (!TryReadStraight(text, request))
        ReadTree(text, request);
}

void LogRequest(const std::string& uri, const std::string& json)
{
    if (!Debug::IsDebugMode())
        return;
    // An empty body is reported by itself because Masked would have to parse it as JSON.
    Debug::LogWeb(json.empty() ? "request " + uri + " 0 bytes"
                               : Format("request {0} {1} bytes\n{2}", uri, json.size(), Masked(json)));
}

void LogResponse(const HttpRequest& response, double milliseconds)
{
    if (!Debug::IsDebugMode() || !response.IsSuccess())
        return;
    std::string text;
    try
    {
        text = Masked(GetDecodedString(response.Body()));
    }
    catch (const std::exception& error)
    {
        // A body that cannot be decoded is logged as its error message, so logging does not
        // interrupt the handling of the answer.
        text = error.what();
    }
    Debug::LogWeb(Format("response {0} {1} bytes. duration {2:N2}ms\n{3}", response.Url(), response.Body().size(),
                         milliseconds, text));
}
} // namespace WireFormat
