// The conditions that decide when a stage of the script may start and when it may leave. Each reads the live game, or
// the flags that the tutorial's watchers raise, when it is called.
#pragma once

#include "tutorial/script/sequence_stage.h"

namespace Korvane::Tutorial::Predicates {

bool IsSteeringSliderTouched();
bool IsCameraSwiped();
bool IsCameraPinched();
bool IsCameraReseted();
bool IsRestoredInGarage();
bool IsMapOpened();
bool IsAccelerated();
bool IsDecelerated();
bool IsEngineEnabled();
bool IsEngineNotIgnited();
bool IsParkBreakEnabled();
bool IsParkbreakDisabled();
bool IsAwdDifflockEnabled();
bool IsAutoAccelerated();
bool IsTrailerCamera();
/// The first time that sockets are offered it notes that and answers true; from then on it answers whether the
/// winch pulls. With nothing offered the note is dropped.
bool IsWinchStageCanExit();
/// Reading it clears the flag, so two stages that wait for it need two uses.
bool IsAdditionalFunctionUsed();
bool IsZilActiveTruck();
bool IsKrazActiveTruck();
bool IsLogsAddonInstalled();
bool IsGaragePointsUnloaded();
bool IsHasCurrentWinch();
bool IsWinchReleased();
bool IsLogsLoaded();
bool IsLogsUnloaded();
bool IsTrailerAttached();
bool IsTransmissionMenuOpened();
bool IsFirstGear();
bool IsThirdGear();
bool IsHighGearOrEngineDisabled();
bool IsAutoGear();
bool IsNotAutoGear();
bool IsCanStartHighGear();
bool IsUndefined();

/// The start and exit conditions of an action stage; an empty one means none.
struct StagePredicates {
    Predicate canStart;
    Predicate needExit;
};
StagePredicates ResolveActionStagePredicate(SequenceActionStage::ActionStage stage);
StagePredicates ResolveAnimationHintPredicates(HintStage stage);

}  // namespace Korvane::Tutorial::Predicates
