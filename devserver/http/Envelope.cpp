#include "devserver/http/Envelope.h"

#include "engine/io/Base64.h"
#include "engine/io/Zlib.h"

std::string DevServer::WrapInEnvelope(std::string_view json)
{
    constexpr size_t kCompressFrom = 1024;
    return json.size() < kCompressFrom ? "000000" + Base64::Encode(json)
                                       : "100000" + Base64::Encode(Zlib::Deflate(json));
}
