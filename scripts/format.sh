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
for f in "${files[@]}"; do
    [ -f "$f" ] || { echo "format.sh: $f does not exist" >&2; exit 2; }
done
# A formatter process per batch of files, a few side by side (one per file spent most of its time
# starting up); it names each file that differs in its warnings.
status=0
report=$(printf '%s\0' "${files[@]}" |
    xargs -0 -n 100 -P "${PLUGLINE_JOBS:-$(nproc)}" "$formatter" --style=file --dry-run -Werror 2>&1 >/dev/null) ||
    status=$?
differ=()
while IFS= read -r f; do
    [ -n "$f" ] && differ+=("$f")
done < <(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ $status -ne 0 ] && [ ${#differ[@]} -eq 0 ]; then
    echo "format.sh: $formatter failed:" >&2
    printf '%s\n' "$report" >&2
    exit 2
fi
if [ ${#differ[@]} -gt 0 ]; then
    echo "format: ${#differ[@]} of ${#files[@]} files differ from .clang-format (fix: bash scripts/format.sh FILE...):"
    printf '  %s\n' "${differ[@]}"
    exit 1
fi
echo "format: ${#files[@]} files checked, all formatted"
