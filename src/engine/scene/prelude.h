// All that a component's header usually needs.
#pragma once

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/scene/assets.h"
#include "engine/scene/event_list.h"
#include "engine/scene/object.h"
#include "engine/scene/references.h"
#include "engine/scene/templates.h"
