#pragma once

#include <string>
#include <vector>

// Opens web addresses in the system's browser.
namespace WebOpener
{
// False, and nothing opens, unless the address is http or https.
bool Open(const std::string& url);
// From now on addresses are only noted, for tests and scripted runs.
void StartRecording();
const std::vector<std::string>& Recorded();
} // namespace WebOpener
