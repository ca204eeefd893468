#!/usr/bin/env bash
# Checks the include rules of src/: which folders a file may include from ("..." includes).
#
#   engine/                  engine/, the platform interfaces (platform/*.h)
#   platform/ (interfaces)   engine/, platform/*.h
#   platform/adsim/          engine/, platform/*.h, platform/adsim/
#   platform/headless/       engine/, platform/*.h, platform/adsim/, dsp/, platform/headless/
#   platform/web/            engine/, platform/*.h, platform/adsim/, dsp/, platform/web/
#   dsp/                     platform/*.h, dsp/
#   call/ ads/ audio/ caller/  engine/, platform/*.h, their own folder
#   app/                     the above but the backends (platform/headless/, platform/web/)
#   app/sim/                 app/ and the headless backend
#   app/main/                anything (each main picks its backend)
#
# So nothing in the engine includes the ad simulations or a backend, no app subsystem
# includes another, the two backends never include each other, and the audio processing and
# the ad simulations include no backend.
# usage: check_includes.sh [SRC_DIR]   (exit status 1 and one line per broken rule)
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
iface='platform/[^/]*$'
subsystems='call/ ads/ audio/ caller/'

# The allowed include patterns (extended regular expressions) of the folder holding a file.
allowed() {
  local folder="$1"
  case "$folder" in
    engine) echo "^engine/ ^$iface" ;;
    platform) echo "^engine/ ^$iface" ;;
    platform/adsim) echo "^engine/ ^$iface ^platform/adsim/" ;;
    platform/headless) echo "^engine/ ^$iface ^platform/adsim/ ^dsp/ ^platform/headless/" ;;
    platform/web) echo "^engine/ ^$iface ^platform/adsim/ ^dsp/ ^platform/web/" ;;
    dsp) echo "^$iface ^dsp/" ;;
    call | ads | audio | caller) echo "^engine/ ^$iface ^$folder/" ;;
    app) echo "^engine/ ^$iface ^platform/adsim/ ^dsp/ ^app/[^/]*$ $(printf '^%s ' $subsystems)" ;;
    app/sim) echo "^engine/ ^$iface ^platform/adsim/ ^dsp/ ^app/[^/]*$ ^app/sim/ ^platform/headless/ $(printf '^%s ' $subsystems)" ;;
    app/main) echo "." ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r -d '' file; do
  relative="${file#"$src"/}"
  folder="$(dirname "$relative")"
  patterns="$(allowed "$folder")"
  if [[ -z "$patterns" ]]; then
    echo "$relative: the folder $folder/ has no include rule in scripts/check_includes.sh"
    status=1
    continue
  fi
  while IFS= read -r line; do
    number="${line%%:*}"
    included="$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$line")"
    ok=0
    for pattern in $patterns; do
      if [[ "$included" =~ $pattern ]]; then ok=1; break; fi
    done
    if [[ $ok -eq 0 ]]; then
      echo "$relative:$number: includes \"$included\", which $folder/ may not include"
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
exit $status
