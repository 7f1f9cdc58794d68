/*
 * Merges key and pointer presses into one per-frame check.
 */
#include "core/app/InputUtility.h"

#include "engine/platform/Input.h"

bool InputUtility::AnyKeyDown()
{
    const Input& input = Input::Instance();
    return input.IsAnyKeyPressed() || input.IsPointerPressed();
}
