// The chart-of-accounts search of the ledger: the accounts of CONPLA_TCE narrowed by code, by words of the
// title, by accounting system, by current-account detail and to those the user entered, each with its journal
// balance (of one entity or of all).
#pragma once

#include <string>
#include <vector>

#include "platform/data/DataSet.h"

class TDM;

namespace revisao {

struct FiltroPlano {
    std::string codigo;    // the account begins with it (a code search ignores the other filters)
    std::string titulo;    // words of the title: the first begins it, each further one (after ";") is in it
    std::string sistema;   // the accounts of the system and those without one
    std::string detalhe;   // ESPECIFIC equal to it
    bool usuario = false;  // only the accounts the user entered
    std::string empresa;   // the journal balance of this entity; all entities when empty
};

// Reloads ds (BALCO, TIPO, TITCO, D_C, GRUPO, ESPECIFIC, USUARIO, FUNCAO and the journal balance SALDO),
// ordered by BALCO. Every typed value is bound.
void PESQUISA_PLANO(data::DataSet& ds, const FiltroPlano& f);
// The accounting systems found in the chart (a blank one is none).
std::vector<std::string> SISTEMAS_PLANO(TDM& dm);
// The current-account details of the suite's chart groups; none when the suite's database lacks those tables.
std::vector<std::string> DETALHES_PLANO(TDM& dm);

// A chart account as the ledger checks a typed code.
struct ContaPlano {
    bool achou = false;
    std::string balco, tipo, titco;
};
ContaPlano CONTA_PLANO(TDM& dm, const std::string& balco);
// The name of the first application group beginning with grupo, or of its first code beginning with codigo;
// found false when there is none.
struct NomeVinculo {
    bool achou = false;
    std::string nome;
};
NomeVinculo NOME_GRUPO(TDM& dm, const std::string& grupo);
NomeVinculo NOME_CODIGO(TDM& dm, const std::string& grupo, const std::string& codigo);
// The entity's name (TABEMPRESA.nome); found false for a code without a row.
NomeVinculo NOME_EMPRESA(TDM& dm, const std::string& empresa);

}  // namespace revisao
