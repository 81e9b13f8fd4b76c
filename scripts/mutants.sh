#!/usr/bin/env bash
# Makes each small wrong change of tests/mutants/mutants.txt in a scratch copy
# of the committed tree, builds it, runs the tests and tells whether a test
# failed (killed) or none did (survived). Exits non-zero if a mutant survives,
# no longer applies or does not build.
#
#   scripts/mutants.sh [name-pattern]   (an extended regular expression)
#
# One scratch build serves every mutant: each is applied, built (only what it
# touched is compiled again) and reverted. All tests but the fuzzing run, and
# the checks of the desktop entry and the metainfo, which look at files
# rather than behaviour. A mutant that names a cross preset is built and
# tested there, in that preset's own build.
set -euo pipefail
cd "$(dirname "$0")/.."
filter=${1:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
git archive HEAD | tar -x -C "$scratch"
mutants=$PWD/tests/mutants/mutants.txt

# With ccache, a file put back after its mutant is not compiled again.
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$scratch CCACHE_NOHASHDIR=1
fi
export DBUS_SESSION_BUS_ADDRESS=disabled:
jobs=$(nproc)
excluded='fuzz|desktop_entry|appstream_metainfo'
log=$scratch/log

# build|tests_pass [preset]: the default build, or the preset that a mutant names.
build() { cmake --build --preset "${1:-default}" -j"$jobs" >"$log" 2>&1; }
# In the order of definition, the quick tests first, and no further than the first failure.
tests_pass() { ctest --preset "${1:-default}" -E "$excluded" --stop-on-failure >"$log" 2>&1; }

# apply|revert|preset <index>: edits the scratch copy; apply fails if the
# original text does not occur exactly once. preset prints the block's preset.
edit() {
  python3 - "$mutants" "$1" "$2" <<'PY'
import re, sys
path, action, index = sys.argv[1], sys.argv[2], int(sys.argv[3])
blocks = [b for b in re.split(r'\n\s*\n', open(path, encoding='utf-8').read())
          if re.search(r'^name ', b, re.M)]
fields = {}
for line in blocks[index].splitlines():
    key, _, value = line.partition(' ')
    if key in ('name', 'file', 'from', 'to', 'preset'):
        fields[key] = value.strip(' ').replace('\\n', '\n')
if action == 'preset':
    print(fields.get('preset', 'default'))
    sys.exit()
target = fields['file']
text = open(target, encoding='utf-8').read()
if action == 'apply':
    if text.count(fields['from']) != 1:
        sys.exit(1)
    open(target + '.original', 'w', encoding='utf-8').write(text)
    open(target, 'w', encoding='utf-8').write(text.replace(fields['from'], fields.get('to', '')))
else:
    # Written anew, so that the build sees the file newer than the mutant's objects.
    import os
    original = open(target + '.original', encoding='utf-8').read()
    open(target, 'w', encoding='utf-8').write(original)
    os.remove(target + '.original')
PY
}

cd "$scratch"
echo "Building the unchanged program in $scratch"
cmake --preset default -DIMPELLER_BUILD_BENCHMARKS=OFF >"$log" 2>&1
if ! build || ! tests_pass; then
  cat "$log"
  echo "The unchanged program does not build or pass its tests." >&2
  exit 1
fi

mapfile -t names < <(grep '^name ' "$mutants" | sed 's/^name *//')
problems=0
for index in "${!names[@]}"; do
  name=${names[$index]}
  [ -z "$filter" ] || [[ "$name" =~ $filter ]] || continue
  preset=$(edit preset "$index")
  if [ "$preset" != default ] && [ ! -d "build/$preset" ] && ! cmake --preset "$preset" >"$log" 2>&1; then
    cat "$log"
    exit 1
  fi
  if ! edit apply "$index"; then
    verdict="NOT APPLIED (its original text is not in the file exactly once)"
    problems=$((problems + 1))
  elif ! build "$preset"; then
    verdict="DOES NOT BUILD"
    problems=$((problems + 1))
    edit revert "$index"
  else
    if tests_pass "$preset"; then
      verdict="SURVIVED"
      problems=$((problems + 1))
    else
      verdict="killed by $(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$log" | paste -sd' ')"
    fi
    edit revert "$index"
  fi
  printf '%-60s %s\n' "$name" "$verdict"
done < /dev/null

build >/dev/null || true
echo "$problems problem(s)"
[ "$problems" -eq 0 ]
