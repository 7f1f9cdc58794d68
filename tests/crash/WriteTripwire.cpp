/*
 * Wraps SQLite's default file system in one that counts writes and can kill the process at a
 * chosen one. Each file that SQLite opens is a small header with the wrapped system's own file
 * behind it, and each method forwards to that inner file. Writes, syncs and truncations go through
 * Step first, which holds the count and the countdown. The replacement for rename has a countdown
 * of its own and works without Install.
 */
#include "tests/crash/WriteTripwire.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>

namespace
{
// Zero means disarmed: a countdown runs only while it is positive and stops once it gets there.
std::atomic<int> sLeft = 0;
std::atomic<int> sBundlesLeft = 0;
std::atomic<int> sWrites = 0;
sqlite3_vfs* sDisk = nullptr;
sqlite3_vfs sShim;
sqlite3_io_methods sMethods;

// The disk's own file follows ours in the same block.
struct File
{
    // Must stay the first member: SQLite holds a pointer to this base, and Of casts it back to the
    // whole File.
    sqlite3_file Base;
    sqlite3_file* Disk() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File& Of(sqlite3_file* file)
{
    return *reinterpret_cast<File*>(file);
}
const sqlite3_io_methods& DiskMethods(sqlite3_file* file)
{
    return *Of(file).Disk()->pMethods;
}

// Runs before the forwarded call, so the fatal write never reaches the disk. After Arm(3) two
// writes pass, taking the countdown to 2 and 1, and the third dies. SIGKILL cannot be caught, so
// SQLite gets no chance to roll back or tidy up.
void Step()
{
    ++sWrites;
    if (sLeft > 0 && --sLeft == 0)
        kill(getpid(), SIGKILL);
}

int Write(sqlite3_file* file, const void* bytes, int count, sqlite3_int64 offset)
{
    Step();
    return DiskMethods(file).xWrite(Of(file).Disk(), bytes, count, offset);
}
int Sync(sqlite3_file* file, int flags)
{
    Step();
    return DiskMethods(file).xSync(Of(file).Disk(), flags);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    Step();
    return DiskMethods(file).xTruncate(Of(file).Disk(), size);
}

int Close(sqlite3_file* file)
{
    return DiskMethods(file).xClose(Of(file).Disk());
}
int Read(sqlite3_file* file, void* bytes, int count, sqlite3_int64 offset)
{
    return DiskMethods(file).xRead(Of(file).Disk(), bytes, count, offset);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return DiskMethods(file).xFileSize(Of(file).Disk(), size);
}
int Lock(sqlite3_file* file, int level)
{
    return DiskMethods(file).xLock(Of(file).Disk(), level);
}
int Unlock(sqlite3_file* file, int level)
{
    return DiskMethods(file).xUnlock(Of(file).Disk(), level);
}
int CheckReservedLock(sqlite3_file* file, int* isReserved)
{
    return DiskMethods(file).xCheckReservedLock(Of(file).Disk(), isReserved);
}
int FileControl(sqlite3_file* file, int operation, void* argument)
{
    return DiskMethods(file).xFileControl(Of(file).Disk(), operation, argument);
}
int SectorSize(sqlite3_file* file)
{
    return DiskMethods(file).xSectorSize(Of(file).Disk());
}
int DeviceCharacteristics(sqlite3_file* file)
{
    return DiskMethods(file).xDeviceCharacteristics(Of(file).Disk());
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory)
{
    return DiskMethods(file).xShmMap(Of(file).Disk(), region, size, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    return DiskMethods(file).xShmLock(Of(file).Disk(), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file)
{
    DiskMethods(file).xShmBarrier(Of(file).Disk());
}
int ShmUnmap(sqlite3_file* file, int remove)
{
    return DiskMethods(file).xShmUnmap(Of(file).Disk(), remove);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int count, void** memory)
{
    return DiskMethods(file).xFetch(Of(file).Disk(), offset, count, memory);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* memory)
{
    return DiskMethods(file).xUnfetch(Of(file).Disk(), offset, memory);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    File& shim = Of(file);
    // SQLite closes a file whose methods are set even when opening it failed, so they stay null
    // until there is an inner file to close.
    shim.Base.pMethods = nullptr;
    const int status = sDisk->xOpen(sDisk, name, shim.Disk(), flags, outFlags);
    // Asks for the inner methods, not the status: a failed open may still leave an inner file that
    // needs its close forwarded.
    if (shim.Disk()->pMethods)
    {
        // The version tells SQLite which methods it may call: shared memory from 2, fetching from
        // 3. Taking the inner file's number keeps it from calling through to methods that the
        // inner file lacks.
        sMethods.iVersion = std::min(shim.Disk()->pMethods->iVersion, 3);
        shim.Base.pMethods = &sMethods;
    }
    return status;
}
} // namespace

void WriteTripwire::Install()
{
    sDisk = sqlite3_vfs_find(nullptr);
    if (!sDisk)
        throw std::runtime_error("SQLite has no file system");
    // The copy leaves everything but opening, such as deleting and checking for files, to the
    // disk's own functions.
    sShim = *sDisk;
    sShim.zName = "tripwire";
    sShim.pNext = nullptr;
    // SQLite allocates this many bytes for each file, so it must cover the header and the inner
    // file that Disk finds right after it.
    sShim.szOsFile = static_cast<int>(sizeof(File)) + sDisk->szOsFile;
    sShim.xOpen = Open;
    sMethods = {.iVersion = 3,
                .xClose = Close,
                .xRead = Read,
                .xWrite = Write,
                .xTruncate = Truncate,
                .xSync = Sync,
                .xFileSize = FileSize,
                .xLock = Lock,
                .xUnlock = Unlock,
                .xCheckReservedLock = CheckReservedLock,
                .xFileControl = FileControl,
                .xSectorSize = SectorSize,
                .xDeviceCharacteristics = DeviceCharacteristics,
                .xShmMap = ShmMap,
                .xShmLock = ShmLock,
                .xShmBarrier = ShmBarrier,
                .xShmUnmap = ShmUnmap,
                .xFetch = Fetch,
                .xUnfetch = Unfetch};
    // The 1 makes this the default, so connections that name no file system go through it. From
    // here on the lookup at the top would find the shim itself, and a second call would make it
    // forward to itself.
    if (sqlite3_vfs_register(&sShim, 1) != SQLITE_OK)
        throw std::runtime_error("SQLite refused the tripwire");
}

void WriteTripwire::Arm(int writes)
{
    sLeft = writes;
}

int WriteTripwire::Writes()
{
    return sWrites;
}

void WriteTripwire::ArmBundles(int bundles)
{
    sBundlesLeft = bundles;
}

// In place of the C library's, for every caller in the process; renameat does the same work.
extern "C" int rename(const char* from, const char* to)
{
    // The path is tested first, so other renames do not use up the countdown. Dying here leaves
    // the file complete under its old name.
    if (std::strstr(to, "/bundles/") && sBundlesLeft > 0 && --sBundlesLeft == 0)
        kill(getpid(), SIGKILL);
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}
