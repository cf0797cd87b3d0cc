#include "platform/storage/prefs_system.h"

#include "platform/storage/prefs.h"

namespace fw {

PrefsSystem::~PrefsSystem() {
    if (Prefs* p = Prefs::CurrentIfOpen()) p->FlushIfDirty();
}

void PrefsSystem::OnEndOfFrame() {
    if (Prefs* p = Prefs::CurrentIfOpen()) p->FlushIfDirty();
}

}  // namespace fw
