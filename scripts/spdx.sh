#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file opens with its licence line: code is MIT (LICENSES/MIT.txt); the art,
# sound recipes, scenes and templates under content/ are CC BY 4.0 (LICENSES/CC-BY-4.0.txt,
# named for them in the package's copyright file, since JSON has no comments).
# Usage: spdx.sh          adds the line where it is missing (after a #! line)
#        spdx.sh --check  lists the files without it and fails if there are any
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
[ "${1:-}" = "--check" ] && check=1
missing=0
while IFS= read -r -d '' f; do
  [ -f "$f" ] || continue
  case "$f" in
    *.cpp|*.h) line="// SPDX-License-Identifier: MIT" ;;
    *.py|*.sh|*.cmake|*/CMakeLists.txt|CMakeLists.txt|.ci/run|scripts/*.supp) line="# SPDX-License-Identifier: MIT" ;;
    *) continue ;;
  esac
  head -n 3 "$f" | grep -q "SPDX-License-Identifier:" && continue
  if [ "$check" = 1 ]; then
    echo "no licence line: $f" >&2
    missing=1
    continue
  fi
  if head -n 1 "$f" | grep -q '^#!'; then
    { head -n 1 "$f"; echo "$line"; tail -n +2 "$f"; } > "$f.spdx"
  else
    { echo "$line"; cat "$f"; } > "$f.spdx"
  fi
  chmod --reference="$f" "$f.spdx" && mv "$f.spdx" "$f"
done < <(git ls-files -co --exclude-standard -z)
if [ "$missing" = 1 ]; then
  echo "spdx: add the licence lines with: bash scripts/spdx.sh" >&2
  exit 1
fi
