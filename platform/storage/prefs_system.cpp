/*
 * Commits settings, if opened, before releasing the writer at each frame's end, and flushes them
 * before the last wait on destruction.
 */
#include "platform/storage/prefs_system.h"

#include "platform/storage/file_writer.h"
#include "platform/storage/prefs.h"

namespace fw {

PrefsSystem::~PrefsSystem() {
    if (Prefs* p = Prefs::CurrentIfOpen()) p->FlushIfDirty();
    FileWriter::Instance().Wait();
}

void PrefsSystem::OnEndOfFrame() {
    if (Prefs* p = Prefs::CurrentIfOpen()) p->CommitIfDirty();
    FileWriter::Instance().Release();
}

void PrefsSystem::OnSceneUnloaded() { FileWriter::Instance().Wait(); }

}  // namespace fw
