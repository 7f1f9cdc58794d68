/*
 * Answers the upgrade question by passing it on to NoticeManager.
 */
#include "souls/window/MainSoulPanel.h"

#include "social/notices/NoticeManager.h"

bool MainSoulPanel::HasUpgradableSoul()
{
    return NoticeManager::Instance().HasUpgradeSoul();
}
