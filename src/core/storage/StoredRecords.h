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

private:
    friend Singleton;
    // Out of line, so that the files that read a record do not each build the records' maps.
    StoredRecords();
    ~StoredRecords();
};
