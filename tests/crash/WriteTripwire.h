#pragma once

// Kills the process with SIGKILL just before its Nth write to any SQLite database from now on: the settings store and
// the development server's accounts alike. A write here is a write, a sync or a truncation of a database, its journal
// or its write-ahead log, so the death falls inside a save or a request's transaction.
namespace WriteTripwire
{
// Puts itself between SQLite and the disk; call once, before any database opens.
void Install();
void Arm(int writes);
// How many writes it has seen since it was installed.
int Writes();
// Kills the process just before the Nth file is renamed into place in the bundle cache: a whole bundle, not yet
// in the cache.
void ArmBundles(int bundles);
} // namespace WriteTripwire
