/*
 * Names the fields of joint drives, limits, springs and settings for the serializer.
 * `JointSettings` is made of the smaller records, which have tables of their own. A limit also has
 * a codec, so that content can give a bare number in place of a record. The strings are the keys
 * in content, so renaming one cuts off the content that uses it.
 */
#include "engine/physics/joint_settings.h"

#include "engine/serial/codecs.h"

namespace Engine {

// With a spring of 100, an error of 0.1 pulls with 10, or with 5 if `maximumForce` is 5. Spring
// and damper both start at 0, so a drive left out of content exerts nothing.
void JointDrive::Describe(Type<JointDrive>& type) {
    type.Field("positionSpring", &JointDrive::positionSpring)
        .Field("positionDamper", &JointDrive::positionDamper)
        .Field("maximumForce", &JointDrive::maximumForce);
}

void JointLimit::Describe(Type<JointLimit>& type) {
    type.Field("limit", &JointLimit::limit)
        .Field("bounciness", &JointLimit::bounciness)
        .Field("contactDistance", &JointLimit::contactDistance);
}

// A plain 0.5 sets `limit` and leaves bounciness and contact distance as they were; {"limit": 0.5,
// "bounciness": 0.2} goes through the field table.
void Codec<JointLimit>::Read(const Json& json, JointLimit& limit, Reader& reader) {
    if (json.IsNumber()) {
        ReadValue(json, limit.limit, reader);
    } else {
        TypeOf<JointLimit>().Read(json, &limit, reader);
    }
}

void JointLimitSpring::Describe(Type<JointLimitSpring>& type) {
    type.Field("spring", &JointLimitSpring::spring).Field("damper", &JointLimitSpring::damper);
}

// A new member needs a line here too, or content cannot set it. Members that are only kept are
// listed as well.
void JointSettings::Describe(Type<JointSettings>& type) {
    type.Field("secondaryAxis", &JointSettings::secondaryAxis)
        .Field("configuredInWorldSpace", &JointSettings::configuredInWorldSpace)
        .Field("swapBodies", &JointSettings::swapBodies)
        .Field("xMotion", &JointSettings::xMotion)
        .Field("yMotion", &JointSettings::yMotion)
        .Field("zMotion", &JointSettings::zMotion)
        .Field("angularXMotion", &JointSettings::angularXMotion)
        .Field("angularYMotion", &JointSettings::angularYMotion)
        .Field("angularZMotion", &JointSettings::angularZMotion)
        .Field("linearLimit", &JointSettings::linearLimit)
        .Field("linearLimitSpring", &JointSettings::linearLimitSpring)
        .Field("lowAngularXLimit", &JointSettings::lowAngularXLimit)
        .Field("highAngularXLimit", &JointSettings::highAngularXLimit)
        .Field("angularXLimitSpring", &JointSettings::angularXLimitSpring)
        .Field("angularYLimit", &JointSettings::angularYLimit)
        .Field("angularZLimit", &JointSettings::angularZLimit)
        .Field("angularYZLimitSpring", &JointSettings::angularYZLimitSpring)
        .Field("targetPosition", &JointSettings::targetPosition)
        .Field("targetVelocity", &JointSettings::targetVelocity)
        .Field("xDrive", &JointSettings::xDrive)
        .Field("yDrive", &JointSettings::yDrive)
        .Field("zDrive", &JointSettings::zDrive)
        .Field("targetRotation", &JointSettings::targetRotation)
        .Field("targetAngularVelocity", &JointSettings::targetAngularVelocity)
        .Field("rotationDriveMode", &JointSettings::rotationDriveMode)
        .Field("angularXDrive", &JointSettings::angularXDrive)
        .Field("angularYZDrive", &JointSettings::angularYZDrive)
        .Field("slerpDrive", &JointSettings::slerpDrive)
        .Field("angularXSlip", &JointSettings::angularXSlip)
        .Field("projectionMode", &JointSettings::projectionMode)
        .Field("projectionDistance", &JointSettings::projectionDistance)
        .Field("projectionAngle", &JointSettings::projectionAngle);
}

}  // namespace Engine
