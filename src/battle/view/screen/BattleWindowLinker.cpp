/*
 * Backs the linker's getters with one map lookup, and loads a template under this component's
 * owner only while its entry is still empty.
 */
#include "battle/view/screen/BattleWindowLinker.h"

#include "core/assets/UtilManager.h"

REGISTER_COMPONENT(BattleWindowLinker);

Object& BattleWindowLinker::LoadObject(std::string_view bundleName, const std::string& templateName)
{
    if (!mPopups[templateName])
    {
        const Ref<Object> popup = UtilManager::AssetLoadTemplate(bundleName, templateName, Owner());
        mPopups[templateName] = popup;
    }
    return *mPopups[templateName];
}
