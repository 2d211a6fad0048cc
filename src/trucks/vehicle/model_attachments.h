// The lamps of a truck or an add-on, in four sets that are each switched as one.
#pragma once

#include "engine/scene/prelude.h"

namespace Korvane::Physics::Trucks {

class ModelAttachment final : public Engine::Component {
public:
    struct AttachmentStruct {
        static void Describe(Engine::Type<AttachmentStruct>& type);

        Engine::Ref<Engine::Object> attachment;
        Engine::Ref<Engine::Object> parent;  ///< None leaves it where it is.
        bool isCabin = false;                ///< It follows a part of the tilt of its parent, the cab.
    };

    static void Describe(Engine::Type<ModelAttachment>& type);

    /// False until it is first switched, whatever the state of its objects.
    bool IsActive() const { return isActive; }
    void SetActive(bool doActive);

    void SetUpParents();
    void SetUpBaseRotations();
    void ProcessRotationOffset();

private:
    void OnWake() override { SetUpParents(); }
    void OnFirstFrame() override { SetUpBaseRotations(); }
    void OnStep() override;

    std::vector<AttachmentStruct> attachments;
    bool isActive = false;
    std::vector<Engine::Quat> baseRotations;  ///< One for each attachment.
};

class ModelAttachments final : public Engine::Component {
public:
    enum class Set { HeadLight, Ignition, ReverseSignals, StopSignals };

    static void Describe(Engine::Type<ModelAttachments>& type);

    void Activate(Set set, bool doActivate);
    bool IsActive(Set set) const;

private:
    ModelAttachment* Find(Set set) const;

    Engine::Ref<ModelAttachment> headLight;
    Engine::Ref<ModelAttachment> ignition;
    Engine::Ref<ModelAttachment> reverseSignals;
    Engine::Ref<ModelAttachment> stopSignals;
};

}  // namespace Korvane::Physics::Trucks
