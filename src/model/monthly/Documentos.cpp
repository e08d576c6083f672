/*
 * Opens each monthly document from a fixed model (root, namespace prefixes, relative path) and a
 * schema name built from year and month, then wraps the new root in its typed binding. The schema
 * name is an argument of the creation call, so a bad month throws before the document is touched.
 * The table of current-account kinds is derived from the record bindings, so names and children
 * need no second list.
 */
#include "model/monthly/Documentos.h"

#include <array>
#include <stdexcept>
#include <string>

namespace mensal {
namespace {

// "cadc" is declared by both trial-balance files for different paths, and used by none of their elements.
const TModeloDocumento kCadastros{"CadastrosContabeis",
                                  {{"", "cadastroscontabeis"}, {"aux", "auxiliar"}, {"gen", "generico"}},
                                  "../cadcontabeis/"};
const TModeloDocumento kContasContabeis{
    "BalanceteContabilGeral",
    {{"", "dadoscontabeis"}, {"aux", "auxiliar"}, {"cadc", "cadcontabeis"}, {"gen", "generico"}},
    "../dadoscontabeis/"};
const TModeloDocumento kContasCorrentes{
    "DetalheMovimentoMensal",
    {{"", "dadoscontabeis"}, {"aux", "auxiliar"}, {"cadc", "cadastroscontabeis"}, {"gen", "generico"}},
    "../dadoscontabeis/"};

// "AUDESP_" + document + ["_13" | "_14"] + "_" + year + "_A": the closing periods have schemas of their own.
std::string Esquema(std::string_view documento, int ano, int mes) {
    if (mes < 1 || mes > 14)
        throw std::invalid_argument("mês de referência inválido: " + std::to_string(mes));
    std::string esquema = "AUDESP_" + std::string(documento);
    // Year 2024, month 13 gives AUDESP_CONTASCONTABEIS_13_2024_A; months 1 to 12 share
    // AUDESP_CONTASCONTABEIS_2024_A.
    if (mes >= 13) esquema += "_" + std::to_string(mes);
    return esquema + "_" + std::to_string(ano) + "_A";
}

}  // namespace

TXMLCadastrosContabeis_t CRIA_CADASTROS_CONTABEIS(TXMLDocument& doc, std::string_view baseNamespace,
                                                  int ano) {
    // This document has no closing-period schema: the fixed month 1 passes the range check and
    // adds no suffix.
    return TXMLCadastrosContabeis_t(
        CRIA_DOCUMENTO_AUDESP(doc, kCadastros, baseNamespace, Esquema("CADASTROSCONTABEIS", ano, 1)));
}

TXMLBalanceteContabilGeral_t CRIA_CONTAS_CONTABEIS(TXMLDocument& doc, std::string_view baseNamespace, int ano,
                                                   int mes) {
    return TXMLBalanceteContabilGeral_t(
        CRIA_DOCUMENTO_AUDESP(doc, kContasContabeis, baseNamespace, Esquema("CONTASCONTABEIS", ano, mes)));
}

TXMLDetalheMovimentoMensal_t CRIA_CONTAS_CORRENTES(TXMLDocument& doc, std::string_view baseNamespace, int ano,
                                                   int mes) {
    return TXMLDetalheMovimentoMensal_t(
        CRIA_DOCUMENTO_AUDESP(doc, kContasCorrentes, baseNamespace, Esquema("CONTASCORRENTES", ano, mes)));
}

std::span<const TTipoContaCorrente> TIPOS_CONTA_CORRENTE() {
    // Built once, on the first call, and kept until the program ends, so the returned span stays
    // valid for callers. The numbering relies on the list order in TXMLListaContasCorrentes_t:
    // index 11 gives kind 12, index 12 gives kind 14.
    static const auto tipos = [] {
        std::array<TTipoContaCorrente, TXMLListaContasCorrentes_t::ChildArray.size()> t{};
        for (size_t i = 0; i < t.size(); ++i) {
            const TXMLChildInfo& lista = TXMLListaContasCorrentes_t::ChildArray[i];
            // Positions 1 to 12 are kinds 1 to 12; from position 13 on the kind is the position plus one.
            int posicao = static_cast<int>(i) + 1;
            t[i] = {posicao <= 12 ? posicao : posicao + 1, lista.name, lista.children()};
        }
        return t;
    }();
    return tipos;
}

}  // namespace mensal
