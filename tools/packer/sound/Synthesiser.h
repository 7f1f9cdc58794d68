#pragma once

#include <string>

struct Score;

namespace Synthesiser
{
// Plays a score into a mono WAV file. What rings on past the end of a loop is heard at its start, so it has no seam.
std::string RenderWav(const Score& score);
} // namespace Synthesiser
