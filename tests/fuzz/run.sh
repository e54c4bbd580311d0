#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given seconds, all at once,
# from its seeds in corpus/<target> (with the words of corpus/<target>.dict
# where there is one); what a run adds to the corpus stays in the build
# folder. Prints one line per target with its executions; fails
# on a crash, a sanitizer report, a time-out or an input over the memory
# limit (the input is kept under <build>/fuzz-artifacts/<target>/).
#   tests/fuzz/run.sh BUILD_DIR [SECONDS]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
seconds="${2:-20}"
targets=(fuzz_frame_assembler fuzz_numbers fuzz_points_file fuzz_config_file
         fuzz_spline_file fuzz_code_page_1250 fuzz_hex_conversions)
# The points-file reader's table window keeps Qt's caches growing from input
# to input, so that the leak check after each input would cost fifteen times
# the reading; its leaks are still checked once, at the end of the run.
declare -A extra=([fuzz_points_file]="-detect_leaks=0")
export LSAN_OPTIONS="suppressions=$here/../support/lsan.supp"
export QT_QPA_PLATFORM=offscreen

pids=()
for t in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$t"
  artifacts="$build/fuzz-artifacts/$t"
  mkdir -p "$corpus" "$artifacts"
  dict=()
  [ -f "$here/corpus/$t.dict" ] && dict=(-dict="$here/corpus/$t.dict")
  # shellcheck disable=SC2086
  "$build/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 ${extra[$t]:-} "${dict[@]}" \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$here/corpus/$t" \
    >"$build/fuzz-artifacts/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  log="$build/fuzz-artifacts/$t.log"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $t: ${runs:-?} executions, no finding"
  else
    failed=1
    echo "fuzz $t: FAILED, see $log"
    grep -E 'ERROR|invariant|SUMMARY|Test unit written' "$log" | head -n 5
  fi
done
exit "$failed"
