/*
 * Describes the six planning documents through two constant tables indexed by Peca: one with the
 * root, namespaces and schema folder, the other with the header extensions and file-name parts.
 * Creating a document passes its row of the first table to the shared AUDESP builder, while naming
 * a file reads the second. The budget cycle is looked up apart from both, by year range.
 */
#include "planning/model/Documentos.h"

#include <stdexcept>

#include "model/Documento.h"

namespace planejamento {
namespace {

const TModeloDocumento& Modelo(Peca peca) {
    static const std::vector<TNamespaceDocumento> ns = {
        {"", "planejamento"}, {"aux", "auxiliar"}, {"gen", "generico"}};
    // Rows must keep the order of Peca, whose value is the unchecked index here and in
    // PECA_PLANEJAMENTO.
    static const TModeloDocumento modelos[] = {
        {"CadastroPlanejamento", ns, "../pecasplanejamento/"}, {"PPAAtualizado", ns, "../pecasplanejamento/"},
        {"LDOInicial", ns, "../pecasplanejamento/"},           {"LDOAtualizada", ns, "../pecasplanejamento/"},
        {"LOAInicial", ns, "../pecasplanejamento/"},           {"LOAAtualizada", ns, "../pecasplanejamento/"},
    };
    return modelos[static_cast<int>(peca)];
}

}  // namespace

const TPecaPlanejamento& PECA_PLANEJAMENTO(Peca peca) {
    // The three flags after the type are cycle, PPA first year and month; swapping them would
    // still compile.
    static const TPecaPlanejamento pecas[] = {
        {"CadastroPlanejamento", "PLAN-CADASTRO", true, false, false, "", false},
        {"PPAAtualizado", "PLAN-PPA-ATUALIZADO", false, true, true, "AUDESP_PPA_ATUALIZADO_", true},
        {"LDOInicial", "PLAN-LDO-INICIAL", false, false, false, "AUDESP_LDO_INICIAL_", false},
        {"LDOAtualizada", "PLAN-LDO-ATUALIZADA", false, false, true, "AUDESP_LDO_ATUALIZADO_", true},
        {"LOAInicial", "PLAN-LOA-INICIAL", false, false, false, "AUDESP_LOA_INICIAL_", false},
        {"LOAAtualizada", "PLAN-LOA-ATUALIZADA", false, false, true, "AUDESP_LOA_ATUALIZADO_", true},
    };
    return pecas[static_cast<int>(peca)];
}

TXMLNode CRIA_PECA_PLANEJAMENTO(TXMLDocument& doc, Peca peca, std::string_view baseNamespace,
                                std::string_view esquema) {
    return CRIA_DOCUMENTO_AUDESP(doc, Modelo(peca), baseNamespace, esquema);
}

std::string ARQUIVO_PECA(Peca peca, std::string_view ano, int quadrimestre) {
    const TPecaPlanejamento& p = PECA_PLANEJAMENTO(peca);
    // Without this stop the empty prefix would yield a name such as "2011_A.XML".
    if (p.arquivo.empty())
        throw std::invalid_argument("o Cadastro Planejamento tem nomes de arquivo próprios");
    std::string nome = std::string(p.arquivo) + std::string(ano) + "_";
    // Initial documents ignore `quadrimestre`, so 0 is accepted for them.
    if (p.quadrimestral) {
        if (quadrimestre < 1 || quadrimestre > 3)
            throw std::invalid_argument("quadrimestre inválido: " + std::to_string(quadrimestre));
        // One "0" suffices because the value is at most 3.
        nome += "0" + std::to_string(quadrimestre) + "QUAD_";
    }
    return nome + "A.XML";
}

std::string CICLO_ORCAMENTO(std::string_view anoInicio) {
    static const struct {
        std::string_view de, ate, ciclo;
    } ciclos[] = {{"2006", "2009", "1"}, {"2010", "2013", "2"}, {"2014", "2017", "3"}, {"2018", "2021", "4"}};
    // Compared as four-digit texts, as the year is read from the register.
    if (anoInicio.size() != 4) return {};
    // Without the digit check "201x" would sort between "2018" and "2021" and give "4".
    for (char c : anoInicio)
        if (c < '0' || c > '9') return {};
    // With equal lengths, text order is numeric order: "2012" falls within "2010" to "2013",
    // giving "2".
    for (const auto& c : ciclos)
        if (anoInicio >= c.de && anoInicio <= c.ate) return std::string(c.ciclo);
    return {};
}

}  // namespace planejamento
