#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the program and
# its resources folder are where the program looks for them, by running the
# resource constants from <prefix>/bin: first read, cache, a missing text that
# stays empty, a missing picture found once its file appears.
# Usage: install_layout_test.sh <build-dir> <resource_probe>
set -eu
build=$1
probe=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/ratiocraft" || { echo "the program is not installed in bin"; exit 1; }
resources="$prefix/share/ratiocraft/Resources"
test -d "$resources" || { echo "no Resources folder under share/ratiocraft"; exit 1; }
test -f "$resources/rationalnumbersdoc.txt" || { echo "the documents were not installed"; exit 1; }

cp "$probe" "$prefix/bin/resource_probe"
rm -f "$resources/TFCol1.txt" "$resources/TFRow4.txt" "$resources/NumberProperties.png"
printf 'first text' > "$resources/TFCol1.txt"

expected="$resources
TFCol1=first text
TFCol1=first text
TFRow4=
TFRow4=
NumberProperties=none
NumberProperties=7x5"
actual=$("$prefix/bin/resource_probe" folder text:TFCol1 write-text:TFCol1.txt=second text:TFCol1 \
  text:TFRow4 write-text:TFRow4.txt=late text:TFRow4 \
  picture:NumberProperties write-picture:NumberProperties.png picture:NumberProperties)
if [ "$actual" != "$expected" ]; then
  echo "expected:"; echo "$expected"
  echo "got:"; echo "$actual"
  exit 1
fi

# The installed document is the one in the source tree.
doc=$("$prefix/bin/resource_probe" text:rationalnumbersdoc | head -c 60)
want="rationalnumbersdoc=$(head -c 41 "$resources/rationalnumbersdoc.txt")"
case "$doc" in "$want"*) ;; *) echo "the installed document was not read: $doc"; exit 1 ;; esac
echo "installed layout works"
