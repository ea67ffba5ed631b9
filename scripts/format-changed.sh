#!/usr/bin/env bash
# Formats the C++ files changed against HEAD (or against the revision given).
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-HEAD}
git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h' | xargs -r clang-format -i
git ls-files --others --exclude-standard -- '*.cpp' '*.h' | xargs -r clang-format -i
