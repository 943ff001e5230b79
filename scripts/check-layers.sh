#!/bin/bash
# Fails when an include points up the layers. Dependencies run one way:
# platform core <- platform windows <- foundation <- engine <- whiteboard,
# pointer; inside the engine every folder has its place in one order.
# Usage: check-layers.sh SOURCE_ROOT
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
status=0

# Prints "file:line: include" for every include in the files under $1 whose
# path starts with one of the remaining arguments.
includes_of() {
  local dir=$1; shift
  [[ -d $dir ]] || return 0
  local pattern
  pattern=$(printf '%s|' "$@")
  grep -rnE --include='*.h' --include='*.hpp' --include='*.c' --include='*.cpp' --include='*.rc' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<](${pattern%|})" "$dir"
}

report() {
  local why=$1 line
  while IFS= read -r line; do
    [[ -n $line ]] || continue
    echo "$line   <- $why"
    status=1
  done
}

report "platform reaches up" < <(includes_of platform foundation/ engine/ whiteboard/ pointer/)
report "foundation reaches up" < <(includes_of foundation engine/ whiteboard/ pointer/)
report "engine reaches up" < <(includes_of engine whiteboard/ pointer/)
# Inside the engine the folders stand in one order, lowest first; each
# includes only the folders before it. The resources are numbers only; the
# base holds shared drawing data, caches, stored fields and geometry; the
# shapes stand on it, the lines and the solid shapes on them; the control
# shapes are shapes too, which the page model creates and stores; the dialogs
# edit the model; the tool box offers shapes to the view, which sits on top.
engine_order=(res base shapes lines geometric controls model ui toolbox view)

for dir in engine/*/; do
  dir=${dir%/}
  [[ " ${engine_order[*]} " == *" ${dir#engine/} "* ]] ||
    { echo "$dir   <- engine folder missing from the layer order"; status=1; }
done
for ((i = 0; i < ${#engine_order[@]}; i++)); do
  above=()
  for ((j = i + 1; j < ${#engine_order[@]}; j++)); do
    above+=("engine/${engine_order[j]}/")
  done
  ((${#above[@]})) || continue
  report "${engine_order[i]} reaches up" < <(includes_of "engine/${engine_order[i]}" "${above[@]}")
done

# The window-free core names only its own headers.
while IFS= read -r line; do
  header=$(sed -E 's/.*include[[:space:]]*"framework\/([^"]+)".*/\1/' <<<"${line#*:*:}")
  [[ -f platform/core/framework/$header ]] || { echo "$line   <- core reaches the window layer"; status=1; }
done < <(includes_of platform/core 'framework/')

[[ $status == 0 ]] && echo "includes point down the layers"
exit $status
