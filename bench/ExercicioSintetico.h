// A synthetic exercise of a municipality at a chosen scale, consistent as the suite keeps it: the client row,
// three entities with their organs and units, a chart of accounts with its parent levels and current-account
// kinds, application codes and resource groups, appropriations, suppliers, bank accounts, commitments, and a
// journal whose every entry is balanced (opening balances of 1 January, the initial budget, monthly routine
// entries, one commitment entry per commitment, the closing entries of 31 December).
//
// The rows are made by tables of columns (Coluna): a later feature that needs another column of a table adds
// one line to its table, with the value it should hold, and every scale gets it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/fb/Connection.h"

namespace bench {

struct Escala {
    std::string nome;
    int lancamentos = 0;  // journal rows of the exercise
    int empenhos = 0;     // commitments
};

// The three scales of the benchmarks: 10 thousand, 100 thousand and 1 million journal rows a year.
const std::vector<Escala>& ESCALAS();
const Escala* ESCALA(const std::string& nome);

// One journal entry as the generator makes it, before it becomes a row.
struct Lancamento {
    int ug = 1;         // local entity code
    std::string balco;  // account
    fb::Date data;
    int64_t centavos = 0;  // the amount, in cents
    bool debito = true;
    int ie = 4;         // entry kind
    int unidade = 0;    // index of the executing unit
    int empenho = -1;   // index of the commitment it records, -1 when none
    int sequencia = 0;  // the journal's entry number, also the running number of the values that vary
};

// A column of a generated table and how its value is made.
template <typename Linha>
struct Coluna {
    const char* nome;
    std::function<fb::Value(const Linha&)> valor;
};

// One generated commitment.
struct Empenho {
    int pkemp = 0, ficha = 0, codif = 0, empresa = 1;
    std::string nempg, tpem;
    fb::Date data;
    int64_t centavos = 0;
    int sequencia = 0;
};

// The columns the generator fills (add a line to give a table another column).
std::vector<Coluna<Lancamento>>& COLUNAS_DIARIO();
std::vector<Coluna<Empenho>>& COLUNAS_EMPENHO();

// An analytic account of the chart: code, title, nature ("D"/"C") and its current-account kinds ("(1)(2)").
struct Conta {
    std::string balco, titco, dc, especific;
};

// Adds the analytic accounts to the chart, with every synthetic parent they lack and the levels N1 to N6 of
// each; an account the chart holds already is left as it is. Returns the accounts written.
int ACRESCENTA_CONTAS(fb::Attachment& att, const std::vector<Conta>& analiticas);

// Writes journal entries as the generator writes its own, through the columns of COLUNAS_DIARIO (the entry
// number SEQUENCIA as the entries carry it).
void GRAVA_LANCAMENTOS(fb::Attachment& att, const std::vector<Lancamento>& lancamentos);

// The index of an entity's first executing unit (Lancamento::unidade).
int UNIDADE_DA_ENTIDADE(int ug);

// What GERA_EXERCICIO made.
struct Resumo {
    int lancamentos = 0, empenhos = 0, contas = 0, fornecedores = 0, fichas = 0;
    double segundos = 0;
};

// Fills a database created from the suite's schema with an exercise of year `ano`.
Resumo GERA_EXERCICIO(fb::Attachment& att, const Escala& escala, int ano);

// An installation in `pasta`: exe/zunt.ini and exe/AUDESP.INI (output folder `pasta`/saida/, municipality
// code, namespace), and the exercise database ZUNT_8/CIDADE/ARQ<ano>/ZUNT<ano>.FDB filled at the scale.
struct Instalacao {
    std::string exe, base, saida;
};
Instalacao CRIA_INSTALACAO(const std::string& pasta, const Escala& escala, int ano, Resumo* resumo = nullptr);
// The same folders without creating anything (an installation made earlier).
Instalacao LOCAL_INSTALACAO(const std::string& pasta, int ano);

inline const char* kCnpj = "46.523.015/0001-35";

}  // namespace bench
