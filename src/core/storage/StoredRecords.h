#pragma once

#include "core/containers/Singleton.h"
#include "core/storage/GameSaveData.h"
#include "core/storage/OptionSaveData.h"
#include "core/storage/TutorialSaveData.h"

// The three records of this run, at their defaults until the application root loads them.
class StoredRecords : public Singleton<StoredRecords>
{
public:
    GameSaveData GameSave;
    OptionSaveData OptionSave;
    TutorialSaveData TutorialSave;

    void Load();
    // Writes all three and flushes the store.
    void Save();
    // Writes what changed in each since it was loaded or saved, each record in one transaction. A process that dies
    // after this keeps the changes, though a power cut may still take them.
    bool SaveChanges();

private:
    friend Singleton;
    // Out of line, so that the files that read a record do not each build the records' maps.
    StoredRecords();
    ~StoredRecords();
};
