#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# a build of their own and runs each for a while.
#   fuzz/run.sh [seconds per target, default 60] [target ...]
# New inputs collect in <build>/corpus/<target>; crashes land in <build>/artifacts/. Inputs worth
# keeping go to tests/serialization/corpus/ (the decoders) or tests/reflect/corpus/ (scene
# documents), which the tests replay. FUZZ_ASSETS=<build>/assets lets the document target load
# the real sprite frames, textures and fonts that inputs name.
set -euo pipefail

seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_string_vector fuzz_value_map fuzz_int_map fuzz_value_decoders fuzz_scene_document)
fi

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
ninja -C "$build" -j6 "${targets[@]}"

export UBSAN_OPTIONS="suppressions=$root/fuzz/ubsan.supp:halt_on_error=1:print_stacktrace=1"
mkdir -p "$build/artifacts"
status=0
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  echo "== $target: $seconds s"
  if [ "$target" = fuzz_scene_document ]; then
    # The game's own documents seed it; its stderr warnings about missing files are dropped.
    DORVANEL_ASSETS=${FUZZ_ASSETS:-} "$build/$target" -max_total_time="$seconds" -print_final_stats=1 \
      -dict="$root/fuzz/document.dict" -max_len=16384 -artifact_prefix="$build/artifacts/$target-" \
      "$build/corpus/$target" "$root/tests/reflect/corpus" "$root/data" \
      2> >(grep -v '^dorvanel: ' >&2) || status=1
    continue
  fi
  "$build/$target" -max_total_time="$seconds" -print_final_stats=1 -dict="$root/fuzz/json.dict" \
    -artifact_prefix="$build/artifacts/$target-" \
    "$build/corpus/$target" "$root/tests/serialization/corpus" || status=1
done
exit $status
