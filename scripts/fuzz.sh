#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time:
# fuzz.sh [seconds per target, default 30]. New inputs go to a scratch folder,
# never into the corpus kept in the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
CC=clang CXX=clang++ bash scripts/build.sh build-fuzz \
    -DROKAL_BUILD_UI=OFF -DROKAL_BUILD_BENCH=OFF -DROKAL_BUILD_TESTS=OFF -DROKAL_BUILD_FUZZ=ON
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# One target: its log in the scratch folder, its tail on failure.
fuzz_one() {
    local target=$1 name corpus
    name=$(basename "$target")
    corpus=fuzz/corpus/${name#fuzz_}
    mkdir -p "$scratch/$name"
    if ! (cd "$scratch" && "$OLDPWD/$target" -max_total_time="$seconds" \
        "$scratch/$name" "$OLDPWD/$corpus" >"$scratch/$name.log" 2>&1); then
        tail -n 60 "$scratch/$name.log"
        echo "$name found a failing input (written to $scratch)" >&2
        return 1
    fi
    echo "Fuzzed $name for ${seconds}s: $(tail -n 1 "$scratch/$name.log")"
}

# Two targets at a time, one a core.
failed=0
running=0
for target in build-fuzz/fuzz/fuzz_*; do
    if ((running == 2)); then
        wait -n || failed=1
        running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
done
while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
done
if ((failed)); then
    trap - EXIT
    exit 1
fi
