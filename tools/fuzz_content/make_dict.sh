#!/usr/bin/env bash
# Writes a libFuzzer dictionary of the words content files are made of: the registered component
# types, their fields and operations, and the keys of scenes, templates, clips and input files.
# Usage: tools/fuzz_content/make_dict.sh > /tmp/content.dict
set -euo pipefail
src=$(cd "$(dirname "$0")/../../src" && pwd)
{
  grep -rhoE 'Registration<[A-Za-z_:]+> [a-zA-Z_]+\("[^"]+"' "$src" | grep -oE '"[^"]+"$'
  grep -rhoE '\.(field|state|operation)\("[^"]+"' "$src" | grep -oE '"[^"]+"'
  for k in id name tag layer active position rotation scale children components template \
    overrides persistent comment objects scenes path type field value enabled keys preWrap \
    postWrap tracks property curve wrapMode length time finger phase x y began moved ended \
    canceled loop pingPong clamp once clampForever inf; do
    echo "\"$k\""
  done
} | sort -u | sed -E 's/^"(.*)"$/"\\"\1\\""/'
printf '%s\n' '"{"' '"}"' '"["' '"]"' '":"' '","' '"null"' '"true"' '"false"' '"1e400"' \
  '"-1e39"' '"\\u0000"' '"\x00"'
