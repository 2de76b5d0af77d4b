#!/usr/bin/env bash
# Applies clang-format (the style in .clang-format) to the C++ sources of the tree, or checks them.
#   scripts/format.sh                 format every C++ file git knows of
#   scripts/format.sh FILE...         format these files
#   scripts/format.sh --check [FILE...]   change nothing; list the files that differ and exit 1 if any
#   scripts/format.sh --check --scoped    check the files listed in scripts/format-scope.txt when that
#                                         file exists, else the whole tree (what CI runs)
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
scoped=0
files=()
for arg in "$@"; do
    case "$arg" in
        --check) check=1 ;;
        --scoped) scoped=1 ;;
        -*) echo "format.sh: unknown option $arg" >&2; exit 2 ;;
        *) files+=("$arg") ;;
    esac
done

scope=scripts/format-scope.txt
if [ ${#files[@]} -eq 0 ] && [ $scoped -eq 1 ] && [ -f "$scope" ]; then
    while IFS= read -r line; do
        case "$line" in '' | '#'*) continue ;; esac
        files+=("$line")
    done <"$scope"
fi
if [ ${#files[@]} -eq 0 ]; then
    while IFS= read -r -d '' f; do files+=("$f"); done < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc')
fi

formatter=${CLANG_FORMAT:-clang-format}
command -v "$formatter" >/dev/null || { echo "format.sh: $formatter is not installed (scripts/install-deps.sh)" >&2; exit 2; }

if [ $check -eq 0 ]; then
    "$formatter" -i --style=file "${files[@]}"
    exit 0
fi
differ=()
for f in "${files[@]}"; do
    [ -f "$f" ] || { echo "format.sh: $f does not exist" >&2; exit 2; }
    "$formatter" --style=file --dry-run -Werror "$f" >/dev/null 2>&1 || differ+=("$f")
done
if [ ${#differ[@]} -gt 0 ]; then
    echo "format: ${#differ[@]} of ${#files[@]} files differ from .clang-format (fix: bash scripts/format.sh FILE...):"
    printf '  %s\n' "${differ[@]}"
    exit 1
fi
echo "format: ${#files[@]} files checked, all formatted"
