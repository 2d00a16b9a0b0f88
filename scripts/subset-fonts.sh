#!/usr/bin/env bash
# Rebuilds the font subsets in assets/fonts from Debian's Noto fonts. Run it again after adding
# texts in a new script or new Chinese characters; the build itself only uses the committed files.
set -euo pipefail
cd "$(dirname "$0")/.."

needed=(fonts-noto-core fonts-noto-cjk fonts-liberation2 python3-fonttools)
missing=()
for p in "${needed[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "fonts: installing ${missing[*]}"
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Debian's fontTools belongs to the system interpreter, not to one a user may have first on PATH
exec /usr/bin/python3 scripts/subset_fonts.py "$@"
