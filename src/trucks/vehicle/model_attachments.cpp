/*
 * Switches sets of lamps and keeps those on a cab tilting slightly with it. ModelAttachments picks
 * a set, and each ModelAttachment switches its objects together. Parents are assigned on waking
 * and base rotations read on the first frame, in that order, because a local rotation is relative
 * to the parent.
 */
#include "trucks/vehicle/model_attachments.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

void ModelAttachment::AttachmentStruct::Describe(Type<AttachmentStruct>& type) {
    type.Field("attachment", &AttachmentStruct::attachment)
        .Field("parent", &AttachmentStruct::parent)
        .Field("isCabin", &AttachmentStruct::isCabin);
}

void ModelAttachment::Describe(Type<ModelAttachment>& type) {
    type.Field("attachments", &ModelAttachment::attachments).Method("SetActive", &ModelAttachment::SetActive);
}

void ModelAttachment::SetActive(bool doActive) {
    for (const AttachmentStruct& each : attachments) {
        each.attachment->SetActive(doActive);
    }
    isActive = doActive;
}

void ModelAttachment::SetUpParents() {
    for (const AttachmentStruct& each : attachments) {
        if (each.parent) {
            each.attachment->SetParent(each.parent.Get());
        }
    }
}

void ModelAttachment::SetUpBaseRotations() {
    baseRotations.clear();
    for (const AttachmentStruct& each : attachments) {
        baseRotations.push_back(each.attachment->LocalRotation());
    }
}

void ModelAttachment::OnStep() {
    if (isActive) {
        ProcessRotationOffset();
    }
}

void ModelAttachment::ProcessRotationOffset() {
    // Runs over baseRotations, which is empty until the first frame, so an earlier call does
    // nothing.
    for (size_t index = 0; index < baseRotations.size(); ++index) {
        if (const AttachmentStruct& each = attachments[index]; each.isCabin) {
            const float pitch = each.parent->LocalEuler().x;
            // Turns an angle of 0 to 360 into a signed one, so 350 becomes -10 and the lamp turns
            // by -1.25 degrees, an eighth.
            const float tilt = pitch < 180.0f ? pitch : pitch - 360.0f;
            // Starts from the stored base each time, so the tilt does not add up from step to
            // step.
            each.attachment->SetLocalRotation(baseRotations[index] * FromEuler({0.0f, 0.0f, tilt * 0.125f}));
        }
    }
}

void ModelAttachments::Describe(Type<ModelAttachments>& type) {
    type.Field("headLight", &ModelAttachments::headLight)
        .Field("ignition", &ModelAttachments::ignition)
        .Field("reverseSignals", &ModelAttachments::reverseSignals)
        .Field("stopSignals", &ModelAttachments::stopSignals);
}

void ModelAttachments::Activate(Set set, bool doActivate) {
    if (ModelAttachment* attachment = Find(set)) {
        attachment->SetActive(doActivate);
    }
}

bool ModelAttachments::IsActive(Set set) const {
    const ModelAttachment* attachment = Find(set);
    return attachment && attachment->IsActive();
}

ModelAttachment* ModelAttachments::Find(Set set) const {
    // The order has to match the Set enum, whose value is the index. A value out of range gives
    // null.
    const std::array sets{headLight.Get(), ignition.Get(), reverseSignals.Get(), stopSignals.Get()};
    const auto index = static_cast<size_t>(set);
    return index < sets.size() ? sets[index] : nullptr;
}

}  // namespace Korvane::Physics::Trucks
