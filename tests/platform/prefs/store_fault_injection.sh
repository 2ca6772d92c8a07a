#!/usr/bin/env bash
# The preference store against a real full disk and a real read-only mount: a small tmpfs
# (in a mount namespace of its own, so nothing leaks out) is filled to the brim, then freed,
# then remounted read-only. The stored values must survive all of it, the game must start
# (read-only, saying so) and nothing may be moved aside. Skipped (77) where no tmpfs can be
# mounted (no root, no user namespaces).
#   store_fault_injection.sh STUNTWAY_BINARY
set -uo pipefail
binary=$(realpath "$1")

if [[ -z ${STUNTWAY_IN_NAMESPACE:-} ]]; then
  for enter in "unshare --mount --propagation private" "unshare --user --map-root-user --mount --propagation private"; do
    if $enter true 2>/dev/null; then
      STUNTWAY_IN_NAMESPACE=1 exec $enter bash "$0" "$@"
    fi
  done
  echo "SKIP: cannot make a private mount namespace to mount a tmpfs in"
  exit 77
fi

work=$(mktemp -d)
trap 'umount "$work/disk" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/disk"
if ! mount -t tmpfs -o size=512k tmpfs "$work/disk" 2>/dev/null; then
  echo "SKIP: cannot mount a tmpfs here"
  exit 77
fi
data=$work/disk/player
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
prefs() { "$binary" --data-dir "$data" prefs "$@"; }
no_moved_files() {
  if ls "$data" | grep -q 'corrupt'; then fail "$1: a store was moved aside: $(ls "$data")"; fi
}
expect_values() {
  [[ $(prefs get TotalCoins 2>/dev/null) == 1234 ]] || fail "$1: TotalCoins lost"
  [[ $(prefs get Vehcicle 2>/dev/null) == 2 ]] || fail "$1: Vehcicle lost"
}

prefs set TotalCoins int 1234 >/dev/null || fail "setup: set TotalCoins"
prefs set Vehcicle int 2 >/dev/null || fail "setup: set Vehcicle"

# 1. The disk filled to the brim.
dd if=/dev/zero of="$work/disk/filler" bs=4k 2>/dev/null
big=$(head -c 60000 /dev/zero | tr '\0' 'x')
if out=$(prefs set Big string "$big" 2>&1); then fail "full disk: prefs set of 60 KB exited 0"; fi
grep -q 'nothing stored' <<<"$out" || fail "full disk: prefs set did not say why: $out"
expect_values "full disk"
game=$("$binary" --headless --seconds 2 --trace --data-dir "$data" 2>&1) \
  || fail "full disk: the game did not start: $game"
no_moved_files "full disk"

# 2. Space freed again: every value still there, and sets work again.
rm -f "$work/disk/filler"
expect_values "after freeing"
prefs set Help int 1 >/dev/null || fail "after freeing: prefs set failed"
[[ $(prefs get Help) == 1 ]] || fail "after freeing: Help not stored"
no_moved_files "after freeing"

# 3. The mount read-only.
if mount -o remount,ro "$work/disk" 2>/dev/null; then
  expect_values "read-only"
  if out=$(prefs set Help int 0 2>&1); then fail "read-only: prefs set exited 0"; fi
  grep -q 'nothing stored' <<<"$out" || fail "read-only: prefs set did not say why: $out"
  game=$("$binary" --headless --seconds 2 --data-dir "$data" 2>&1) \
    || fail "read-only: the game did not start: $game"
  grep -q 'can only be read' <<<"$game" || fail "read-only: the game did not say it is read-only"
  no_moved_files "read-only"
  mount -o remount,rw "$work/disk"
  expect_values "writable again"
  [[ $(prefs get Help) == 1 ]] || fail "writable again: Help lost"
else
  echo "note: cannot remount read-only here; that part was not run"
fi

if [[ $failures -gt 0 ]]; then exit 1; fi
echo "store fault injection: full disk, freed, read-only: no value lost, nothing moved aside"
