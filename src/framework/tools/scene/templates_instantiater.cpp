/*
 * Clones each listed template once under the owning object, on waking, with an explicit pose only
 * for entries that ask for one.
 */
#include "framework/tools/scene/templates_instantiater.h"

namespace Vek::Tools {

using namespace Engine;

void TemplatesInstantiater::TemplateInfo::Describe(Type<TemplateInfo>& type) {
    type.Field("template", &TemplateInfo::source).Field("worldPositionStays", &TemplateInfo::worldPositionStays);
}

void TemplatesInstantiater::Describe(Type<TemplatesInstantiater>& type) {
    type.Field("templates", &TemplatesInstantiater::templates);
}

void TemplatesInstantiater::OnWake() {
    for (const TemplateInfo& info : templates) {
        Placement placement{.parent = &Owner()};
        if (info.worldPositionStays) {
            placement.position = info.source->Position();
            placement.rotation = info.source->Rotation();
        }
        Instantiate(*info.source, placement);
    }
    // Comes after the loop, which still reads this component's list and its owner.
    Destroy();
}

}  // namespace Vek::Tools
