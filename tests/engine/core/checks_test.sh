#!/usr/bin/env bash
# Runs the include and format checks on small trees that break their rules.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp -r "$root/scripts" "$root/.clang-format" "$tree"
mkdir "$tree/tests" "$tree/tools"

# expect <pass|fail> <file below src> <its text>
expect() {
    rm -rf "$tree/src"
    mkdir -p "$(dirname "$tree/src/$2")"
    echo "$3" >"$tree/src/$2"
    local result=fail
    "$tree/scripts/check-includes" && "$tree/scripts/format" --check && result=pass
    [[ $result == "$1" ]] || { echo "$2 with '$3' should $1"; exit 1; }
}

expect pass trucks/truck.h '#include "terrain/world.h"'
expect fail terrain/world.h '#include "trucks/truck.h"'
expect fail terrain/world.h '#include "engine/physics/internal/solver.h"'
expect pass engine/serial/json.cpp '#include <nlohmann/json.hpp>'
expect fail engine/serial/json.h '#include <nlohmann/json.hpp>'
expect fail trucks/truck.cpp '#include <nlohmann/json.hpp>'
expect fail trucks/truck.cpp 'int  badly( ){return 0;}'
