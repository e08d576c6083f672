#!/usr/bin/env bash
# Runs a benchmark once, as the test command does, so that none of them stops running unseen: it fails when the
# program ends non-zero or prints no row of figures (a line matching LINHA, an extended regular expression).
# How fast it ran is not judged: a slow machine or a "targets: NOT MET" line does not fail it.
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
  echo "FALHOU: o benchmark terminou com o código $rc"
  exit 1
fi
if ! grep -Eq -- "$linha" saida.txt; then
  echo "FALHOU: o benchmark não imprimiu nenhuma linha de números (esperada: $linha)"
  exit 1
fi
cd / && rm -rf "$pasta"
