#include "souls/library/MainLibraryPanel.h"

#include "social/notices/NoticeManager.h"

bool MainLibraryPanel::HasNewSoul()
{
    return NoticeManager::Instance().HasNewSoul();
}
