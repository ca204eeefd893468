#!/usr/bin/env bash
# Checks the include rules of src/ ("..." includes): every folder includes only itself and the
# folders its line below names, and no includes go round in a cycle. Each folder's README
# states its line in words.
#
# The rules are the table below, the one place that says which way the layers point: a folder
# names only folders under it, so the table itself has no cycle (checked too). `*` allows
# anything. A folder is a folder of src/ as a file's path names it: `platform` holds only the
# service interfaces, `platform/web` the web backend.
#
# usage: check_includes.sh [SRC_DIR]   (exit status 1 and one line per broken rule)
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"

# folder              may include, besides itself
rules='
base
platform              base
engine                base platform
dsp                   base
platform/adsim        base platform engine
platform/headless     base platform engine platform/adsim dsp
platform/web          base platform engine platform/adsim dsp
call                  base platform engine
ads                   base platform engine
audio                 base platform engine
caller                base platform engine
app                   base platform engine platform/adsim dsp call ads audio caller
app/sim               base platform engine platform/adsim dsp call ads audio caller app platform/headless
app/main              *
'

declare -A allowed
layers=""
while read -r folder below; do
  [[ -z "$folder" ]] && continue
  allowed[$folder]=" $folder $below "
  for lower in $below; do
    [[ "$lower" != "*" ]] && layers+="$folder $lower"$'\n'
  done
done <<<"$rules"

status=0
# A cycle in the table would let two folders include each other.
if ! tsort <<<"$layers" >/dev/null 2>&1; then
  echo "scripts/check_includes.sh: the table of rules has a cycle:"
  tsort <<<"$layers" 2>&1 >/dev/null | sed '/input contains a loop/d; s/^tsort: /  /' || true
  status=1
fi

edges=""
while IFS= read -r -d '' file; do
  relative="${file#"$src"/}"
  folder="$(dirname "$relative")"
  if [[ -z "${allowed[$folder]+set}" ]]; then
    echo "$relative: the folder $folder/ has no include rule in scripts/check_includes.sh"
    status=1
    continue
  fi
  while IFS= read -r line; do
    number="${line%%:*}"
    included="$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$line")"
    edges+="$relative $included"$'\n'
    target="$(dirname "$included")"
    if [[ "${allowed[$folder]}" != *" * "* && "${allowed[$folder]}" != *" $target "* ]]; then
      echo "$relative:$number: includes \"$included\", which $folder/ may not include"
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

# Headers that include each other, even through others.
if ! tsort <<<"$edges" >/dev/null 2>&1; then
  echo "includes go round in a cycle:"
  tsort <<<"$edges" 2>&1 >/dev/null | sed '/input contains a loop/d; s/^tsort: /  /' || true
  status=1
fi
exit $status
