/*
 * Fills the FLOOR placeholder of the floor text with the number.
 */
#include "tower/TowerTexts.h"

#include "core/text/StringTable.h"

std::string TowerTexts::Floor(int floor)
{
    return StringTable::GetFormatString(kFloor, {{"FLOOR", floor}});
}
