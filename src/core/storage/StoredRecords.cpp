/*
 * Loads and saves the three records together, each in its own transaction, so one may be stored
 * while another is not.
 */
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

// The results are taken first because `||` would stop at the first true and leave the later
// records unsaved.
bool StoredRecords::SaveChanges()
{
    const bool game = GameSave.SaveChanges();
    const bool option = OptionSave.SaveChanges();
    const bool tutorial = TutorialSave.SaveChanges();
    return game || option || tutorial;
}
