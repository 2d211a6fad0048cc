/*
 * Registers the fields of a look and of its ambient light under their names, so that the engine's
 * type description knows them.
 */
#include "terrain/environment/daytime_params.h"

#include "terrain/environment/flare.h"

namespace Korvane::DayTime {

void AmbientColor::Describe(Engine::Type<AmbientColor>& type) {
    // From below, from the horizon, from above: the order of the struct.
    type.Field("negY", &AmbientColor::negY).Field("midY", &AmbientColor::midY).Field("posY", &AmbientColor::posY);
}

// A new field of the look must be added here too, or the description does not know it.
void DaytimeParams::Describe(Engine::Type<DaytimeParams>& type) {
    using T = DaytimeParams;
    type.Field("sunColor", &T::sunColor).Field("sunDir", &T::sunDir).Field("fogColor", &T::fogColor);
    type.Field("fogScatterColor", &T::fogScatterColor).Field("horizonColor", &T::horizonColor);
    type.Field("skyColor", &T::skyColor).Field("SSAOColor", &T::SSAOColor);
    type.Field("vignetteFlareColor", &T::vignetteFlareColor).Field("skyBloomColor", &T::skyBloomColor);
    type.Field("fogDensity", &T::fogDensity).Field("fogStartDist", &T::fogStartDist);
    type.Field("fogScatterAngle", &T::fogScatterAngle).Field("DOFNearEnd", &T::DOFNearEnd);
    type.Field("DOFNearRange", &T::DOFNearRange).Field("DOFFarStart", &T::DOFFarStart);
    type.Field("DOFFarRange", &T::DOFFarRange).Field("isDOF", &T::isDOF).Field("textureLUT", &T::textureLUT);
    // The header only declares Flare ahead; the full class comes from this file's include.
    type.Field("customReflection", &T::customReflection).Field("flareSky", &T::flareSky);
    // Registered as one field; its three colours are described by AmbientColor itself.
    type.Field("ambient", &T::ambient);
}

}  // namespace Korvane::DayTime
