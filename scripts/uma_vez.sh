#!/usr/bin/env bash
# Runs one of the project's own programs once (a benchmark, the sample builder), as the test command does, so
# that none of them stops working unseen: it fails when the program ends non-zero or prints no line matching
# LINHA (an extended regular expression: a benchmark's row of figures, a tool's report). How fast it ran is not
# judged: a slow machine or a benchmark's "targets: NOT MET" line does not fail it.
#   uma_vez.sh PASTA LINHA PROGRAMA [ARGUMENTOS...]
# PASTA is the program's working folder, made anew and removed when the run passes.
set -uo pipefail
pasta=$1 linha=$2
shift 2
rm -rf "$pasta" && mkdir -p "$pasta" && cd "$pasta" || exit 1
"$@" >saida.txt 2>&1
rc=$?
cat saida.txt
if [ "$rc" -ne 0 ]; then
  echo "FALHOU: o programa terminou com o código $rc"
  exit 1
fi
if ! grep -Eq -- "$linha" saida.txt; then
  echo "FALHOU: o programa não imprimiu a linha esperada ($linha)"
  exit 1
fi
cd / && rm -rf "$pasta"
