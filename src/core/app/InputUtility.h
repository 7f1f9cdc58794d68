#pragma once

namespace InputUtility
{
// A key, a finger or the mouse button went down in this frame.
bool AnyKeyDown();
} // namespace InputUtility
