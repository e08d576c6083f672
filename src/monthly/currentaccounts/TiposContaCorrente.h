// The kinds this program generates, one description each (a file of its own in this folder). A kind is added
// by its file and one line in TiposContaCorrente.cpp.
#pragma once

#include "monthly/currentaccounts/TipoContaCorrente.h"

const TipoContaCorrente& DISPONIBILIDADE_FINANCEIRA();  // 1
const TipoContaCorrente& DOMICILIO_BANCARIO();          // 2
const TipoContaCorrente& CREDOR_FORNECEDOR();           // 3
const TipoContaCorrente& CONCESSAO_CONVENIOS();         // 22
const TipoContaCorrente& RECEBIMENTO_CONVENIOS();       // 23
const TipoContaCorrente& QUITACAO_CONVENIOS();          // 24
const TipoContaCorrente& CONTRATOS();                   // 25
const TipoContaCorrente& ORGAO_RECEBEDOR();             // 30
const TipoContaCorrente& ORGAO_CONCESSOR();             // 32
