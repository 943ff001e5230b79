#!/bin/bash
# Fails when an include points up the layers. Dependencies run one way:
# platform core <- platform windows <- foundation <- engine <- whiteboard,
# pointer; inside the engine the view sits above the model and the shapes.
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
report "model reaches the view" < <(includes_of engine/model engine/view/)
# The engine's base (shared drawing data, caches, stored fields, geometry)
# sits under everything else in the engine; the shapes and the lines stand
# on it and never on the page model.
report "base reaches up" < <(includes_of engine/base engine/model/ engine/shapes/ engine/lines/ engine/view/ engine/ui/ engine/toolbox/ engine/geometric/ engine/controls/)
report "shapes reach the model or the dialogs" < <(includes_of engine/shapes engine/model/ engine/ui/)
report "lines reach the model" < <(includes_of engine/lines engine/model/)
report "shapes reach the view" < <(includes_of engine/shapes engine/view/)
# Every engine folder: the lines sit on the shapes, the dialogs (ui) below
# the view; neither the model, the shapes nor the lines know the view.
report "model reaches the view or the dialogs" < <(includes_of engine/model engine/view/ engine/ui/)
report "shapes reach the lines" < <(includes_of engine/shapes engine/lines/)
report "lines reach the view or the dialogs" < <(includes_of engine/lines engine/view/ engine/ui/)
report "dialogs reach the view" < <(includes_of engine/ui engine/view/)
report "resources reach code" < <(includes_of engine/res engine/model/ engine/shapes/ engine/lines/ engine/view/ engine/ui/)

# The window-free core names only its own headers.
while IFS= read -r line; do
  header=$(sed -E 's/.*include[[:space:]]*"framework\/([^"]+)".*/\1/' <<<"${line#*:*:}")
  [[ -f platform/core/framework/$header ]] || { echo "$line   <- core reaches the window layer"; status=1; }
done < <(includes_of platform/core 'framework/')

[[ $status == 0 ]] && echo "includes point down the layers"
exit $status
