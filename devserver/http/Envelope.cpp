#include "devserver/http/Envelope.h"

#include "engine/io/Base64.h"
#include "engine/io/Zlib.h"

std::string DevServer::WrapInEnvelope(std::string_view json)
{
    constexpr size_t kCompressFrom = 1024;
    // Every answer is compressed as it is sent, on the one thread that answers: the quickest level takes a fraction
    // of the time of the default for a slightly larger answer.
    return json.size() < kCompressFrom ? "000000" + Base64::Encode(json)
                                       : "100000" + Base64::Encode(Zlib::Deflate(json, Zlib::kQuickest));
}
