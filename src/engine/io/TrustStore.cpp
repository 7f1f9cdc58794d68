/*
 * Looks both variables up in the environment at each call, and turns an unset one into empty text.
 */
#include "engine/io/TrustStore.h"

#include <cstdlib>

namespace
{
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

std::string TrustStore::CertificateFile()
{
    return Variable("SSL_CERT_FILE");
}

std::string TrustStore::CertificateFolder()
{
    return Variable("SSL_CERT_DIR");
}
