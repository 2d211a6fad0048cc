/*
 * Forwards to one plain store, whose before-save event tells when it was last saved, so that a
 * repeat can be skipped.
 */
#include "framework/services/save/cloudless_stores.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Vek::Services {

void WarnOfResolvingWithoutCloud() {
    Engine::Log::Warning("ResolveConflict is not implemented");
}

void SaveAsCloudSaveService::Initialize() {
    // Listening to the event also catches saves made on the store directly.
    save->OnBeforeSave().Add(this, [this] { lastSaveFrame = Engine::Time::FrameCount(); });
}

void SaveAsCloudSaveService::Save() {
    if (lastSaveFrame != Engine::Time::FrameCount()) {
        save->Save();
    }
}

void SaveAsCloudSaveService::Load() {
    if (!save->IsLoaded()) {
        save->Load();
    }
}

}  // namespace Vek::Services
