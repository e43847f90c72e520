#!/usr/bin/env bash
# Sets up, builds the sanitizer test build and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# ccache keys on paths relative to the checkout and not on the build folder, so a fresh clone of the
# same sources compiles from the cache wherever it sits.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
ccache -z >/dev/null
# Every target links exactly the targets whose headers it includes.
python3 scripts/check-links.py
# No header in packages/ or game/ keeps a raw pointer to an engine object or a component interface.
scripts/tests/check-references-test.sh
python3 scripts/check-references.py
# The folder index of docs/ARCHITECTURE.md is the one the build files' comments give.
python3 scripts/docs-index.py --check
# Every folder README stays within a page (engine/README.md two).
python3 scripts/check-readme-size.py
# A test program marked ONE_PROCESS gets one ctest entry per suite of its listing.
python3 scripts/tests/test-suites-test.py
cmake --preset test >/dev/null
# A sanitized unity batch needs up to ~2.5 GB, most well under 2 GB, so the job count follows the
# memory as well as the cores.
jobs=$(scripts/jobs-by-memory.sh 2048)
# The sources the last merged branch changes compile on their own too, not only in their unity batch,
# and no source has a using-directive its batch shares. Sources include nothing generated, so this
# needs only the configured build. Every source alone takes several minutes: scripts/check-alone.py --all.
python3 scripts/tests/check-alone-test.py
python3 scripts/check-alone.py -j "$(scripts/jobs-by-memory.sh 1024)"
phase_start=$SECONDS
cmake --build --preset test -j "$jobs"
echo "test build: $(( SECONDS - phase_start )) s at -j$jobs; ccache:"
ccache -s | sed -n '1,5p'
ctest --preset test -j "$(nproc)" "$@"
echo "tests: done at ${SECONDS} s"
# The thread tests (suites named *Threaded*) once more under ThreadSanitizer; only the engine test
# programs that hold them are built there.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target engine_core_tests engine_physics_tests verrin_input_haptics_tests \
  verrin_input_headset_tests verrin_intents_tests engine_speech_tests verrin_speech_tests verrin_saving_tests \
  verrin_particle_effectors_tests game_passthrough_tests verrin_native_render_events_tests engine_camera_tests \
  game_dungeon_vocryst_recording_tests engine_audio_tests verrin_verlet_tests verrin_texture_scaling_tests
ctest --preset tsan -j "$(nproc)"
echo "thread tests: done at ${SECONDS} s"
# Every reader of outside data under libFuzzer (clang), each target briefly from its seeds.
WW_FUZZ_BUILD_JOBS="$jobs" scripts/run-fuzz.sh
