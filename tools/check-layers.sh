#!/bin/bash
# Prints every include that reaches a folder above the including file's own, and exits 1 if
# there is one. Run from anywhere: tools/check-layers.sh
#
# The engine's folders, lowest first. A file may include its own folder and the folders before
# it. physics/, audio/, ui/ and ai/ hold their places before they exist; tests/, bench/, fuzz/ and
# tools/ stand beside the layers and may include any of them.
LAYERS=(platform engine objects graphics input world physics audio flow ui ai game)

cd "$(dirname "$0")/.." || exit 2

declare -A rank
for i in "${!LAYERS[@]}"; do rank[${LAYERS[$i]}]=$i; done

found=0
for folder in "${LAYERS[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file line text; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")
    [ -n "${rank[$target]}" ] || continue
    if (( rank[$target] > rank[$folder] )); then
      echo "$file:$line: includes $(sed -E 's/.*"(.*)".*/\1/' <<<"$text"), above $folder/"
      found=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$folder" \
             --include='*.h' --include='*.cpp')
done
exit $found
