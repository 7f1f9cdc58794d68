#pragma once

#include "net/NetworkRequest.h"

// The outer form of requests and answers.
namespace WireFormat
{
// No real answer comes near this once inflated.
inline constexpr size_t kMaxAnswerSize = 64 << 20;

// `type` is null for a request without members.
std::string OpenBody(const Type* type, const void* data);
std::string InGameBody(const Type* type, const void* data, const std::optional<std::string>& authToken, int sequenceId);

// The JSON text inside an answer's envelope; throws when that is malformed.
std::string GetDecodedString(std::string_view input);
// Fills in the answer or the game error. Throws, leaving no result, when the body cannot be read.
void ReadAnswer(std::string_view body, NetworkRequestBase::State& request);
// The same from the text inside the envelope.
void ReadAnswerText(std::string text, NetworkRequestBase::State& request);

// The traffic log, with auth tokens masked.
void LogRequest(const std::string& uri, const std::string& json);
void LogResponse(const HttpRequest& response, double milliseconds);
} // namespace WireFormat
