// The kinds that follow a commitment after its issue: reinforcements (10), annulments (11), due dates (14),
// unprocessed payables (15), payments (16), payable cancellations (17), issued (28) and liquidated (29)
// commitments. Their current account is a commitment of a budget entity (organ, budget unit, executing unit),
// most of them with the date of the event, and an account; they differ in their texts, their order, the
// date and a few departures, which each kind's file sets on the description this builds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TipoContaCorrente.h"

struct DescricaoEmpenho {
    int numero = 0;
    std::string nomeLog;        // the row of the generation log: "(10)ReforçoEmpenho"
    std::string rotuloBlocos;   // the blocks of incomplete entries and zero accounts: "(10)REFORCOEMPENHO"
    std::string rotuloLinhas;   // the row findings: "(10)REFORÇOEMPENHO" (+ " - ERRO: ...")
    std::string rotuloNumero;   // the findings of an empty number or year, when they differ (kind 28)
    std::string rotuloCompara;  // the comparison with the earlier months: "REFORCOEMPENHO(10)"
    std::string erroGravacao;   // the line of a failed store
    // The date of the current account: its column ("DATAEMISSAOREFORCO"; empty for kind 28, which has none)
    // and the line of an entry without it in the check of incomplete entries.
    std::string colunaData;
    std::string linhaData;
    // The order of the rows: names of the journal key ("NDOC"; "ANO_DOC", "NDOC"); the rest of the key
    // follows, so that every run gives the rows in the same order.
    std::vector<std::string> ordem;
    // The current account in the messages of the comparison: "EMPENHO >= NUMERO: 12/2011, ORGÃO: ...".
    std::function<std::string(const LinhaCC& nova)> chave;
    // The date child of the record (after EntidadeOrcamentaria and NumeroEmpenho); empty for kind 28.
    std::function<void(const TXMLNode& registro, const std::string& data)> data;
};

TipoContaCorrente DESCREVE_EMPENHO(const DescricaoEmpenho& d);

// The date of a stored or new row as the file and the messages write it ("2011-03-10").
std::string DATA_EMPENHO(const LinhaCC& linha, const std::string& coluna);

// A journal group without commitment number (kinds 14 and 15 leave it out).
bool SEM_EMPENHO(const LinhaCC& grupo);
// The finding of such a group: its key and the amounts its row would have had.
std::string EMPENHO_OMITIDO(const DescricaoEmpenho& d, const LinhaCC& grupo, const LinhaCC& linha);
