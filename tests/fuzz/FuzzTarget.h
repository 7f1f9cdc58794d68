#pragma once

#include <string_view>
#include <vector>

// A reader of outside input, fed as the game would feed it. A target catches only the errors that its reader
// promises to report; whatever else escapes is a fault, as is a crash, a sanitizer report, a hang or an error that
// the engine caught on the reader's behalf.
struct FuzzTarget
{
    using Body = void (*)(std::string_view input);

    FuzzTarget(std::string_view name, Body body);

    std::string_view Name;
    Body Run;

    static const std::vector<const FuzzTarget*>& All();
    static const FuzzTarget* Find(std::string_view name);
};

// FUZZ_TARGET(Name) { ...input... } defines one; the file is named after it.
#define FUZZ_TARGET(Name)                                                                                              \
    static void Fuzz##Name(std::string_view input);                                                                    \
    static const FuzzTarget kFuzzTarget##Name(#Name, Fuzz##Name);                                                      \
    static void Fuzz##Name(std::string_view input)
