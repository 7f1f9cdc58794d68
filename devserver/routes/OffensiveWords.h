#pragma once

class WordFilter;

namespace DevServer
{
// The words that names may not hold: the client's own list, from its built-in package.
const WordFilter& OffensiveWords();
} // namespace DevServer
