#!/usr/bin/env bash
# Set-up, build and run on a fresh Debian machine.
#   ./talvo.sh run    build (Release); open the desktop program with the demo project, or
#                     without a display copy the bundled demo onto two folders and verify them
#   ./talvo.sh test   build (Release) and run the test suite
#   ./talvo.sh sanitize  build with AddressSanitizer and UBSan and run the test suite
#   ./talvo.sh package   build (Release) and make a Debian package of both programs
#   ./talvo.sh tsan      build with ThreadSanitizer and run the tests of the threaded parts
#   ./talvo.sh fuzz [SECONDS]  build the fuzz targets (ASan and UBSan) and run each for
#                        SECONDS (default 60); fails on a crash, a leak or a timeout
#   ./talvo.sh guide     (as root) take the user guide's screenshots of the running window in
#                        every language into doc/guide/images, then build the guide
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgtest-dev
          libpcre2-dev libxxhash-dev libssl-dev libtag1-dev libespeak-ng-dev
          libmp3lame-dev libmimalloc-dev libudev-dev libblkid-dev libmurmurhash-dev
          libpcaudio-dev mpg123 dbus desktop-file-utils poppler-utils qt6-translations-l10n
          dosfstools exfatprogs ntfs-3g fusefat exfat-fuse mount util-linux
          udisks2 polkitd udev systemd procps
          xvfb openbox xdotool x11-utils at-spi2-core python3-pyatspi
          libmd4c-dev libmd4c-html0-dev)
# What only the guide's screenshots need, beside the window tests' desktop above.
GUIDE_PACKAGES=(imagemagick)
# The sanitizer build is made with clang, whose objects also serve the fuzz targets.
SANITIZE_PACKAGES=(clang libclang-rt-14-dev)

install_packages() { # install_packages [MORE_PACKAGES...]
    local missing=()
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

build() { # build DIR [cmake args...]
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

run_tests() { # run_tests DIR
    # As root with loop devices the drive tests work on real volumes; there a test that
    # cannot make one fails instead of skipping.
    if [ "$(id -u)" -eq 0 ] && [ -e /dev/loop-control ]; then
        export TALVO_REQUIRE_LOOP_DEVICES=1
    fi
    (cd "$1" && ctest --output-on-failure -j "$(nproc)")
}

# The tests of what runs on several threads: the drive workers and file copies, the drive
# list and its panels, the window over them, the project editor's scans and speech, the
# spoken announcements of drive states, the reading of second starts, the shared reading of
# the source.
TSAN_SUITES="DriveWorkerTest|WorkerFaultTest|FileCopyTest|FileCopyOntoVolume|BackgroundFlush"
TSAN_SUITES+="|DriveFrameTest|DriveListTest|StationTest|StationSafetyTest|ProjectListTest"
TSAN_SUITES+="|MainWindowTest|ProjectListViewTest|EditingSessionTest|FileSpecTableModelTest"
TSAN_SUITES+="|ProjectEditorTest|SpeechFilesTest|AnnouncementQueue|DriveStateAnnouncerTest"
TSAN_SUITES+="|SingleInstance|SharedSourcePassTest"

run_tsan_tests() { # run_tsan_tests DIR
    local dir=$1
    # Stop at the first race and fail the test. Qt is not built with ThreadSanitizer: what
    # happens inside it is suppressed (tests/tsan.supp), the order it makes is marked
    # (tools/tsan/QtHappensBefore.cpp, linked into the tests of this build).
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"
    export QT_QPA_PLATFORM=offscreen
    if [ "$(id -u)" -eq 0 ] && [ -e /dev/loop-control ]; then
        export TALVO_REQUIRE_LOOP_DEVICES=1
    fi
    # The suites must exist: a renamed one would otherwise silently drop out of the run.
    local suite listed
    listed=$("$dir/bin/talvo_tests" --gtest_list_tests | grep -v '^ ')
    for suite in ${TSAN_SUITES//|/ }; do
        grep -qx "$suite\." <<<"$listed" || { echo "No test suite $suite"; return 1; }
    done
    local status=0
    (cd "$dir" && ctest --output-on-failure -j "$(nproc)" -R "^($TSAN_SUITES)\.") || status=$?
    # A report in a test that still passed (from a process it started) fails the run too.
    if grep -q 'WARNING: ThreadSanitizer' "$dir/Testing/Temporary/LastTest.log"; then
        [ $status -ne 0 ] || grep -A60 'WARNING: ThreadSanitizer' "$dir/Testing/Temporary/LastTest.log"
        echo "ThreadSanitizer reported a problem (all output: $dir/Testing/Temporary/LastTest.log)"
        status=1
    fi
    return $status
}

sanitize_build() { # sanitize_build [TARGET...]
    install_packages "${SANITIZE_PACKAGES[@]}"
    # A folder configured for another compiler (an older checkout's) is made anew.
    if [ -f build-sanitize/CMakeCache.txt ] &&
        ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' build-sanitize/CMakeCache.txt; then
        rm -rf build-sanitize
    fi
    CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTALVO_SANITIZE=ON >/dev/null
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --build build-sanitize -j "$(nproc)" "${targets[@]}"
}

# One line per target: its runs and coverage; the inputs it found stay in build-sanitize/fuzzing.
run_fuzzers() { # run_fuzzers DIR SECONDS
    # Absolute paths: a target works in a scratch folder of its own.
    local dir=$PWD/$1 seconds=$2 status=0 fuzzer name log work rc seeds
    for fuzzer in "$dir"/bin/fuzz_*; do
        name=${fuzzer##*/fuzz_}
        seeds="$PWD/fuzz/corpus/$name"
        work="$dir/fuzzing/$name"
        log="$work/last-run.log"
        mkdir -p "$work/corpus" "$work/artifacts"
        local options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560
                       -print_final_stats=1 -artifact_prefix="$work/artifacts/")
        [ -f "fuzz/dict/$name.dict" ] && options+=(-dict="$PWD/fuzz/dict/$name.dict")
        rc=0
        "$fuzzer" "${options[@]}" "$work/corpus" "$seeds" >"$log" 2>&1 || rc=$?
        printf '%-17s %10s runs  cov %6s  ft %6s  corpus %5s  %s\n' "$name" \
            "$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")" \
            "$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)" \
            "$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)" \
            "$(find "$work/corpus" "$seeds" -type f | wc -l)" \
            "$([ $rc -eq 0 ] && echo ok || echo FAILED)"
        if [ $rc -ne 0 ]; then
            grep -m1 -E 'ERROR: |runtime error|timeout' "$log" || true
            grep -E 'Test unit written to' "$log" || true
            echo "  (whole output: $log)"
            status=1
        fi
    done
    return $status
}

case "${1:-}" in
run)
    install_packages
    build build
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        # With a screen, the station's own window with the demo project open.
        exec build/bin/talvocopy data/demo/Demo.talvo
    fi
    echo "No display: copying the demo on the command line instead of opening the window."
    build/bin/talvocopy-cli scan data/demo/Demo.talvo
    # The station's main job: the demo copied onto two destinations at once, then verified.
    dest=$(mktemp -d -t talvocopy-demo.XXXXXX)
    mkdir "$dest/stick 1" "$dest/stick 2"
    build/bin/talvocopy-cli --yes copy data/demo/Demo.talvo "$dest/stick 1" "$dest/stick 2"
    build/bin/talvocopy-cli verify data/demo/Demo.talvo "$dest/stick 1" "$dest/stick 2"
    echo "The copies are in $dest"
    ;;
test)
    install_packages
    build build
    run_tests build
    ;;
package)
    install_packages
    build build
    desktop-file-validate data/desktop/talvocopy.desktop
    (cd build && cpack)
    ls build/*.deb
    ;;
sanitize)
    install_packages
    sanitize_build
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
    ;;
tsan)
    install_packages
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVO_TSAN=ON >/dev/null
    cmake --build build-tsan -j "$(nproc)" --target talvo_tests
    run_tsan_tests build-tsan
    ;;
fuzz)
    install_packages
    sanitize_build talvo_fuzzers
    run_fuzzers build-sanitize "${2:-60}"
    ;;
guide)
    [ "$(id -u)" -eq 0 ] || { echo "The screenshots need root (loop devices and mounts)."; exit 1; }
    install_packages "${GUIDE_PACKAGES[@]}"
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j "$(nproc)" --target talvocopy talvo_data
    tools/guide/screenshots.sh build/bin/talvocopy
    cmake --build build -j "$(nproc)" --target talvo_guide
    ls build/bin/TalvoCopy\ Guide*
    ;;
*)
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
