#pragma once

// Saved progress in the page: the data folder is an IndexedDB mount, read once before the game
// starts and written back after every finished save.

// Mounts IndexedDB at `folder` and reads what it holds, then calls the exported PactumWebStart.
void MountSavedProgress(const char* folder);
// Writes the data folder to IndexedDB; one write at a time, a request during one runs after it.
// Module.pactumSyncs counts the writes finished (the browser test waits on it).
void WriteSavedProgress();
