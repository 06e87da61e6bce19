#!/usr/bin/env bash
# The client's refusals at start: each case exits with code 2 before any frame runs and writes one
# line that names the cause. Usage: tests/command-line.sh CLIENT (run by CTest).
set -u
client=$1
res=$(dirname "$client")/res
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/empty"
status=0

# check CAUSE COMMAND...: exit code 2, and standard error is one line that contains CAUSE.
check() {
  local cause=$1 out rc lines
  shift
  out=$("$@" 2>&1 >/dev/null)
  rc=$?
  lines=$(printf '%s' "$out" | grep -c '')
  if [ "$rc" -eq 2 ] && [ "$lines" -eq 1 ] && grep -qF -- "$cause" <<<"$out"; then
    echo "ok: $out"
  else
    echo "FAILED (exit $rc, $lines lines, wanted '$cause'): $*"
    printf '%s\n' "$out" | sed 's/^/  | /'
    status=1
  fi
}

run=("$client" --frames 1 --data-dir "$tmp/data")
check "--res /nonexistent: no such folder" "${run[@]}" --headless --res /nonexistent
check "--res $tmp/empty: not a resource folder (it holds no config)" "${run[@]}" --headless --res "$tmp/empty"
check "--screenshot /nonexistent/dir/x.png: the folder /nonexistent/dir does not exist" \
  "${run[@]}" --headless --res "$res" --screenshot /nonexistent/dir/x.png
check "--screenshot $tmp: this is a folder, not a file name" "${run[@]}" --headless --res "$res" --screenshot "$tmp"
check "no display: the video driver is 'offscreen', which shows no window" \
  env SDL_VIDEODRIVER=offscreen "${run[@]}" --res "$res"
check "no display: the video driver is 'dummy', which shows no window" \
  env SDL_VIDEODRIVER=dummy "${run[@]}" --res "$res"
check "--mobdump-input and --mobdump-scale need --mobdump" "${run[@]}" --headless --res "$res" --mobdump-input x
check "--mobdump-input and --mobdump-scale need --mobdump" "${run[@]}" --headless --res "$res" --mobdump-scale 2
check "--mobdump-scale needs a positive whole number, not '0'" "${run[@]}" --headless --res "$res" --mobdump --mobdump-scale 0
check "--mobdump-input needs a value" "${run[@]}" --headless --res "$res" --mobdump --mobdump-input
# The runs that were refused wrote nothing.
[ -e "$tmp/empty/x.png" ] && { echo "FAILED: a refused run wrote a screenshot"; status=1; }
exit $status
