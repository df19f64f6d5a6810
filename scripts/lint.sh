#!/usr/bin/env bash
# The source checks, with the project's own .clang-format and .clang-tidy:
#   1. the layer check: every folder includes only what its CMakeLists.txt names,
#      and no two folders include each other (scripts/check_layers.py);
#   2. clang-format: the whole tree, or only the lines changed since the base
#      while FORMAT_WHOLE_TREE is 0 (below);
#   3. clang-tidy, in parallel: every source of the build, or only what changed
#      since the base when the machine has too few cores for the whole tree.
#
#   scripts/lint.sh [-p BUILD_DIR] [-j JOBS] [--tidy all|changed|auto]
#   scripts/lint.sh --fix      clang-format -i over the whole tree, then nothing else
#
# BUILD_DIR is a configured build with compile_commands.json (default build/dev).
# The base is the merge base with $PELLORA_LINT_BASE (default main); on the base
# itself, the commit before. "Changed" means the C++ files that differ from the
# base, committed or not, and new files; a changed header is checked through its
# own source, or the first source that includes it when it has none.
# clang-tidy costs about 8 s of one core per source (the whole tree, 338 sources,
# took 2,470 s of CPU): some 40 min of one core, 20 min on two, so "auto"
# checks the whole tree with 8 or more jobs and what changed with fewer.
set -euo pipefail
cd "$(dirname "$0")/.."

# 1: the whole tree is formatted and stays so. 0 (while branches written before
# the tree was formatted are merged) checks only the lines changed since the base;
# after such a merge, `scripts/lint.sh --fix` formats the whole tree again.
FORMAT_WHOLE_TREE="${PELLORA_FORMAT_WHOLE_TREE:-1}"

build_dir=build/dev
jobs="$(nproc)"
tidy_scope=auto
fix=0
while [ $# -gt 0 ]; do
  case "$1" in
    -p) build_dir="$2"; shift 2 ;;
    -j) jobs="$2"; shift 2 ;;
    --tidy) tidy_scope="$2"; shift 2 ;;
    --fix) fix=1; shift ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    *) echo "lint: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done

clang_format=clang-format-14
clang_tidy=clang-tidy-14
cxx_globs=('src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h'
           'tools/*.cpp' 'tools/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
# Tracked and new files alike, so a file not yet added is checked too.
all_cxx() { git ls-files --cached --others --exclude-standard -- "${cxx_globs[@]}" | sort -u; }

if [ $fix -eq 1 ]; then
  all_cxx | xargs -r -P "$jobs" -n 16 "$clang_format" -i
  echo "lint --fix: $(all_cxx | wc -l) files formatted; review and commit them"
  exit 0
fi

base_ref="${PELLORA_LINT_BASE:-main}"
if [ -z "${PELLORA_LINT_BASE:-}" ] && ! git rev-parse -q --verify "main^{commit}" >/dev/null; then
  base_ref=origin/main  # a clone of another branch
fi
base=""
if git rev-parse -q --verify "$base_ref^{commit}" >/dev/null; then
  base="$(git merge-base HEAD "$base_ref")"
  if [ "$base" = "$(git rev-parse HEAD)" ]; then
    base="$(git rev-parse -q --verify HEAD~1 || true)"
  fi
fi
# What differs from the base, committed or not, and new files; a missing base
# (a shallow checkout without main) makes everything "changed".
changed_cxx() {
  if [ -z "$base" ]; then all_cxx; return; fi
  {
    git diff --name-only --diff-filter=d "$base" -- "${cxx_globs[@]}"
    git ls-files --others --exclude-standard -- "${cxx_globs[@]}"
  } | sort -u
}

failed=0

echo "-- layer check"
python3 scripts/check_layers.py || failed=1

if [ "$FORMAT_WHOLE_TREE" = 1 ]; then
  echo "-- clang-format (whole tree)"
elif [ -z "$base" ]; then
  echo "-- clang-format (whole tree: no $base_ref to compare with)"
else
  echo "-- clang-format (lines changed since ${base:0:12})"
fi
if [ "$FORMAT_WHOLE_TREE" = 1 ] || [ -z "$base" ]; then
  if ! all_cxx | xargs -r -P "$jobs" -n 16 "$clang_format" --dry-run -Werror; then
    echo "clang-format: files above are not formatted; run scripts/lint.sh --fix"
    failed=1
  fi
else
  format_diff="$(
    {
      git diff -U0 --no-color "$base" -- "${cxx_globs[@]}"
      # A new file is all changed lines.
      git ls-files --others --exclude-standard -- "${cxx_globs[@]}" |
        while read -r f; do git diff -U0 --no-color --no-index /dev/null "$f" || true; done
    } | clang-format-diff-14 -p1 -binary "$clang_format"
  )"
  if [ -n "$format_diff" ]; then
    echo "$format_diff"
    echo "clang-format: the changed lines above are not formatted"
    failed=1
  fi
fi

compile_db="$build_dir/compile_commands.json"
if [ ! -f "$compile_db" ]; then
  echo "lint: $compile_db is missing; configure first (cmake --preset dev)" >&2
  exit 1
fi
# Every source the build compiles, relative to the tree.
build_sources() {
  python3 - "$compile_db" "$PWD" <<'PY'
import json, os, sys
root = sys.argv[2]
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    rel = os.path.relpath(path, root)
    if path.startswith(root + os.sep) and not rel.startswith("build" + os.sep):
        print(rel)
PY
}
mapfile -t sources < <(build_sources | sort -u)

if [ "$tidy_scope" = auto ]; then
  tidy_scope=$([ "$jobs" -ge 8 ] && echo all || echo changed)
fi
case "$tidy_scope" in
  all) tidy_files=("${sources[@]}") ;;
  changed)
    declare -A in_build=() picked=()
    for s in "${sources[@]}"; do in_build[$s]=1; done
    tidy_files=()
    while read -r f; do
      [ -n "$f" ] || continue
      pick=""
      if [ -n "${in_build[$f]:-}" ]; then
        pick="$f"
      elif [[ "$f" == *.h ]]; then
        own="${f%.h}.cpp"
        if [ -n "${in_build[$own]:-}" ]; then
          pick="$own"
        else
          # Included as "folder/Name.h" from src/, or by its name beside it.
          name="${f#src/}"
          [[ "$f" == src/* ]] || name="$(basename "$f")"
          pick="$(printf '%s\n' "${sources[@]}" |
            xargs grep -l -F "#include \"$name\"" 2>/dev/null | head -n 1 || true)"
        fi
      fi
      if [ -n "$pick" ] && [ -z "${picked[$pick]:-}" ]; then
        picked[$pick]=1
        tidy_files+=("$pick")
      fi
    done < <(changed_cxx)
    ;;
  *) echo "lint: --tidy takes all, changed or auto" >&2; exit 2 ;;
esac

echo "-- clang-tidy ($tidy_scope: ${#tidy_files[@]} of ${#sources[@]} sources, $jobs jobs)"
if [ ${#tidy_files[@]} -gt 0 ]; then
  # GCC's warning flags in the build are unknown to clang; the code is checked,
  # not the flags.
  if ! printf '%s\n' "${tidy_files[@]}" |
    xargs -r -P "$jobs" -n 1 "$clang_tidy" -p "$build_dir" --quiet --warnings-as-errors='*' \
      --extra-arg=-Wno-unknown-warning-option 2> >(grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers' >&2); then
    echo "clang-tidy: the warnings above are errors"
    failed=1
  fi
fi

if [ $failed -ne 0 ]; then
  echo "lint: FAILED"
  exit 1
fi
echo "lint: clean"
