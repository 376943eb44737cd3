#!/usr/bin/env bash
# Rewrites the shipped puzzles Easy/, Medium/ and Hard/ 1.txt to 20.txt at the repository root
# from fixed seeds, so the same tool always writes the same files.
# Usage: tools/generate/regenerate-puzzles.sh [path to tessarin-generate]
# (default: build/tools/generate/tessarin-generate under the repository root).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
tool=${1:-"$root/build/tools/generate/tessarin-generate"}
count=20

if [ ! -x "$tool" ]; then
    echo "regenerate-puzzles.sh: no tessarin-generate at $tool; build first or pass its path" >&2
    exit 2
fi

# folder level seed
for entry in "Easy easy 1" "Medium medium 2" "Hard hard 3"; do
    read -r folder level seed <<<"$entry"
    mkdir -p "$root/$folder"
    number=0
    while IFS= read -r puzzle; do
        number=$((number + 1))
        printf '%s\n' "$puzzle" >"$root/$folder/$number.txt"
    done < <("$tool" --level "$level" --count "$count" --seed "$seed")
    if [ "$number" -ne "$count" ]; then
        echo "regenerate-puzzles.sh: $folder got $number puzzles, not $count" >&2
        exit 1
    fi
done
echo "wrote $count puzzles each to $root/Easy, $root/Medium and $root/Hard"
