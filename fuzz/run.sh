#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# a build of their own and runs each for a while, JOBS targets at a time, each on one core.
#   fuzz/run.sh [-j JOBS] [seconds per target, default 60] [target ...]
# JOBS (default: the number of cores) also bounds the build. New inputs collect in
# <build>/corpus/<target>; crashes land in <build>/artifacts/; each run's output is in
# <build>/logs/<target>.log, and the executions per target are summed up at the end. Inputs worth
# keeping go to tests/serialization/corpus/ (the JSON decoders), tests/documents/corpus/ (scene
# documents) or fuzz/corpus/<target>/ (the others), which the tests replay.
# FUZZ_ASSETS=<build>/assets lets the document target load the real sprite frames, textures and
# fonts that inputs name.
set -euo pipefail

jobs=$(nproc)
if [ "${1:-}" = -j ]; then
  jobs=$2
  shift 2
fi
case $jobs in '' | *[!0-9]* | 0) echo "run.sh: -j takes a number of jobs, 1 or more" >&2; exit 2 ;; esac
seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_string_vector fuzz_value_map fuzz_int_map fuzz_value_decoders fuzz_scene_document
           fuzz_sprite_sheet fuzz_particle_plist fuzz_tile_map fuzz_script fuzz_stored_profile)
fi

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
ninja -C "$build" -j"$jobs" "${targets[@]}"

export UBSAN_OPTIONS="suppressions=$root/fuzz/ubsan.supp:halt_on_error=1:print_stacktrace=1"
mkdir -p "$build/artifacts" "$build/logs"

# One target for $seconds, its output into its log; the status is libFuzzer's.
fuzz_one() {
  local target=$1
  local common=(-max_total_time="$seconds" -print_final_stats=1
                -artifact_prefix="$build/artifacts/$target-" "$build/corpus/$target")
  mkdir -p "$build/corpus/$target"
  case $target in
  fuzz_scene_document)
    # The game's own documents seed it; its warnings about missing files are dropped. A pipe, not
    # a process substitution: the log must be whole when the target's run is over.
    DORVANEL_ASSETS=${FUZZ_ASSETS:-} "$build/$target" "${common[@]}" -dict="$root/fuzz/document.dict" \
      -max_len=16384 "$root/tests/documents/corpus" "$root/data" 2>&1 | grep -av '^dorvanel: '
    return "${PIPESTATUS[0]}" ;;
  fuzz_string_vector | fuzz_value_map | fuzz_int_map | fuzz_value_decoders)
    "$build/$target" "${common[@]}" -dict="$root/fuzz/json.dict" "$root/tests/serialization/corpus" ;;
  *)
    # These readers say what they skip in one line each: the lines are closed off, not reports.
    "$build/$target" "${common[@]}" -close_fd_mask=2 -max_len=65536 "$root/fuzz/corpus/$target" ;;
  esac
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "== $target: $seconds s"
  fuzz_one "$target" >"$build/logs/$target.log" 2>&1 &
done
wait || true
status=0
for target in "${targets[@]}"; do
  log=$build/logs/$target.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ -z "$runs" ]; then
    echo "$target: did not finish (see $log)"
    status=1
  elif grep -q -e '^==[0-9]*==ERROR' -e 'deadly signal' -e '^SUMMARY: ' "$log"; then
    echo "$target: FINDING after $runs executions (see $log)"
    status=1
  else
    echo "$target: $runs executions, no finding"
  fi
done
exit $status
