#pragma once

#include <string>

// The certificates that TLS connections trust: the system's own, or the file and folder that SSL_CERT_FILE and
// SSL_CERT_DIR name instead. HTTP and WebSockets both follow it.
namespace TrustStore
{
// Empty where the system's own applies.
std::string CertificateFile();
std::string CertificateFolder();
} // namespace TrustStore
