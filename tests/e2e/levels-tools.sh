#!/usr/bin/env bash
# The level tools' failure paths: the checker names a broken file's fault and exits 1; the
# autoplay refuses ranges and vehicles that do not exist, and a run that does not complete
# shows in the table and makes the whole command fail.
# Usage: levels-tools.sh STUNTWAY SOURCE_DIR
set -uo pipefail
binary=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "levels-tools: $*" >&2; exit 1; }

# A shipped level with its start point renamed.
sed 's/"PlayerPosition"/"PlayerStart"/' "$source/data/levels/world02/level01.json" > "$work/broken.json"
out=$("$binary" levels check "$work/broken.json" "$source/data/levels/world01/level01.json")
status=$?
(( status == 1 )) || fail "checker exit status $status for a broken file"
grep -q "^$work/broken.json: expected one \"PlayerPosition\" start point, found 0$" <<<"$out" ||
    fail "checker did not name the fault: $out"
grep -q "2 levels checked .*: 1 problem in 1 file" <<<"$out" || fail "checker summary: $out"

for bad in "--levels 0-3" "--levels 49-51" "--levels 7-3" "--vehicles 99" "--vehicles 0,x"; do
    # shellcheck disable=SC2086
    if "$binary" levels autoplay $bad --chart "" > "$work/out" 2>&1; then fail "autoplay accepted $bad"; fi
    grep -q "expected" "$work/out" || fail "autoplay $bad: no message: $(cat "$work/out")"
done

# Two seconds is too short for any level: every run times out and the command fails.
out=$("$binary" levels autoplay --levels 2 --vehicles 0,1 --jobs 2 --max-seconds 2 --chart "$work/par.png")
status=$?
(( status == 1 )) || fail "autoplay exit status $status with runs that timed out"
[[ $(grep -c "^2 .* timeout " <<<"$out") == 2 ]] || fail "autoplay table: $out"
grep -q "2 runs, 0 complete, 2 did not complete" <<<"$out" || fail "autoplay summary: $out"
[[ -s $work/par.png ]] || fail "no chart written"

# A real run: the table's line matches what play itself reports.
out=$("$binary" levels autoplay --levels 1 --vehicles 0 --jobs 1 --chart "$work/par.png") || fail "level 1: $out"
grep -Eq "^1 +0 +complete +[0-9]+\.[0-9]{2} +[0-9]+ +[0-9]+ " <<<"$out" || fail "autoplay table: $out"
echo "levels-tools: ok"
