/*
 * Rebuilds the label from the newest log lines every frame, but only while the label's object is
 * active.
 */
#include "ui/overlays/DebugConsole.h"

#include "engine/runtime/Log.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(DebugConsole);

namespace
{
constexpr size_t kLinesShown = 24;
}

void DebugConsole::Describe(Members<DebugConsole>& m)
{
    m.Field(NAMED(mLines));
}

void DebugConsole::OnUpdate()
{
    if (!mLines->Owner().IsActiveInScene())
        return;
    const std::vector<Log::Line> lines = Log::Recent();
    std::string text;
    // The min keeps last() within the span when there are fewer than 24 lines.
    for (const Log::Line& line : std::span(lines).last(std::min(lines.size(), kLinesShown)))
        text += (line.Severity == Log::Level::Info ? "\n" : "\n! ") + line.Text;
    mLines->SetText(std::move(text));
}
