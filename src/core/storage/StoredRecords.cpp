#include "core/storage/StoredRecords.h"

#include "engine/io/KeyValueStore.h"

StoredRecords::StoredRecords() = default;
StoredRecords::~StoredRecords() = default;

void StoredRecords::Load()
{
    GameSave = GameSaveData::Load();
    OptionSave = OptionSaveData::Load();
    TutorialSave = TutorialSaveData::Load();
}

void StoredRecords::Save()
{
    GameSave.Save();
    OptionSave.Save();
    TutorialSave.Save();
    KeyValueStore::Instance().Flush();
}
