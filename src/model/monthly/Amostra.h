// Sample Contas Correntes documents: records of every kind with values of the form and size the generators
// write, their children in the order each kind's generator sets them (the order of the written file). The
// tests' golden file and the benchmarks build their documents here; the program does not link it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/monthly/Documentos.h"

namespace mensal::amostra {

// A Contas Correntes document of the month for the sample entity (AUDESP code 12345, municipality 6789),
// its `Descritor` added and filled as the driver does; the result is the one `ContasCorrentes` element,
// ready for records.
TXMLListaContasCorrentes_t CONTAS_CORRENTES(TXMLDocument& doc, std::string_view baseNamespace, int ano,
                                            int mes);

// Appends record number `n` of the kind (1 to 12, 14 to 35; std::invalid_argument otherwise). The values
// vary with n: creditors of the four identification kinds, optional children present or absent, balances of
// both natures whose closing balance follows from the opening and the movement.
void REGISTRO(const TXMLListaContasCorrentes_t& contasCorrentes, int tipo, int n);

// The values of the sample registers that differ between a file of this program (texts without accents,
// as the builder writes them; the defaults) and another entity's file as loaded (texts as that entity wrote
// them).
struct TextosCadastros {
    int ano = 2011;
    int64_t entidade = 12345;
    std::string fundeb = "FUNDEB 60% MAGISTERIO";
    std::string logradouro = "RUA DA CONCEICAO 10", cidade = "SAO JOSE";
    std::string inscricao = "ASSOCIAÇÃO DE MORADORES – VILA “NOVA”";
    std::string empenho = "125";  // the number of the commitment with a contract
    std::string historico = "AQUISICAO DE MATERIAL DE EXPEDIENTE";
    std::string orgaoConcedente = "SECRETARIA ESTADUAL DA SAUDE";
    std::string tipoFavorecido = "05", favorecido = "123";
    std::string objetoConvenio = "REFORMA DA UNIDADE BASICA DE SAUDE";
    std::string aditivoConvenio = "PRORROGACAO DE PRAZO";
    std::string aditivoContrato = "ACRESCIMO DE 25% NO VALOR";
    std::string operacaoAditivoContrato = "INCLUSAO";
};

// A month's registers as the builder writes them: the sections in the order it runs them, each record's
// children in the order it sets them, with the values' forms of its sections (codes with and without
// FUNDEB, a bank account with and without its check digits and bank, creditors by CNPJ and CPF, a loaded
// generic inscription, a commitment with and without a contract, an agreement, a contract and their
// amendments). Gives the list of the registers.
TXMLListaCadastros_t CADASTROS(TXMLDocument& doc, std::string_view baseNamespace, const TextosCadastros& t);

}  // namespace mensal::amostra
