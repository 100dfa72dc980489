# The build trees of the test commands (scripts/test-program, scripts/test), and the one record of
# their results. Sourced by them.
#
#   tree_configure TREE OPTION...   configures TREE with the tests and the options given
#   tree_build TREE                 builds TREE, its lines in TREE/build.log, its warnings shown
#   tree_test TREE CTEST_OPTION...  runs TREE's tests with CTest, which writes its verdicts and
#                                   skips into the run's results (PULSOVAR_RESULTS)
#   results_begin                   starts the run's results, in build/results, unless the
#                                   caller's run keeps them, and judges and lists the skips in
#                                   them when the caller's script ends, however it ends

. "$(dirname "${BASH_SOURCE[0]}")/project.sh"
_trees_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

tree_configure() {
    local tree=$1
    shift
    # Each file's compilation is kept by ccache (in ~/.cache/ccache) and given back to the next
    # build that compiles it the same way, in this clone or another: the programs record no
    # folder (CMakeLists.txt), so the folder is left out of what ccache compares, and what it
    # gives back is what the compiler would make again, warnings and all. In CI a warning on
    # the program's own sources is an error.
    cmake -S . -B "$tree" -DPULSOVAR_TESTS=ON -DPULSOVAR_WERROR="$(pulsovar_werror)" \
        "-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=true;ccache" \
        "$@" >/dev/null
}

tree_build() {
    if ! cmake --build "$1" -j"$(nproc)" 2>&1 | "$_trees_lib/running" --log "$1/build.log" "building $1"; then
        tail -40 "$1/build.log"
        echo "the build in $1 failed" >&2
        return 1
    fi
    grep -i -A3 'warning:' "$1/build.log" || true
}

tree_test() {
    local tree=$1
    shift
    # (What the tests ran on, for the judge of their skips: scripts/lib/judge-skips.)
    "$_trees_lib/judge-skips" tags >"$PULSOVAR_RESULTS/$tree.tags"
    ctest --test-dir "$tree" --no-tests=error --output-on-failure \
        --test-output-size-passed 4000000 --output-junit "$PULSOVAR_RESULTS/$tree.xml" "$@"
}

results_begin() {
    [ -z "${PULSOVAR_RESULTS:-}" ] || return 0
    export PULSOVAR_RESULTS=$PWD/build/results
    rm -rf "$PULSOVAR_RESULTS"
    mkdir -p "$PULSOVAR_RESULTS"
    trap '_results_end $?' EXIT
}

# The skips of the run judged, once, and listed: in CI one that its check's declaration does not
# allow fails the run.
_results_end() {
    local status=$1
    "$_trees_lib/judge-skips" judge "$PULSOVAR_RESULTS" || status=1
    exit "$status"
}
