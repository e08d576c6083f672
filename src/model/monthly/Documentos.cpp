#include "model/monthly/Documentos.h"

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kXsi = "http://www.w3.org/2001/XMLSchema-instance";

struct Prefixo {
    std::string_view prefixo;
    std::string_view caminho;
};

// What differs between the three documents: root, default namespace, the prefixes declared after it (in
// this order), the schema folder and the schema's base name (month 13 and 14 files have schemas of their
// own).
struct Modelo {
    std::string_view raiz;
    std::string_view caminhoPadrao;
    std::vector<Prefixo> prefixos;
    std::string_view pastaEsquema;
    std::string_view esquema;  // "AUDESP_" + this + ["_13" | "_14"] + "_" + year + "_A"
    bool esquemaPorMes;
};

const Modelo kCadastros{
    "CadastrosContabeis", "cadastroscontabeis", {{"aux", "auxiliar"}, {"gen", "generico"}},
    "../cadcontabeis/",   "CADASTROSCONTABEIS", false};
// "cadc" is declared by both trial-balance files for different paths, and used by none of their elements.
const Modelo kContasContabeis{"BalanceteContabilGeral",
                              "dadoscontabeis",
                              {{"aux", "auxiliar"}, {"cadc", "cadcontabeis"}, {"gen", "generico"}},
                              "../dadoscontabeis/",
                              "CONTASCONTABEIS",
                              true};
const Modelo kContasCorrentes{"DetalheMovimentoMensal",
                              "dadoscontabeis",
                              {{"aux", "auxiliar"}, {"cadc", "cadastroscontabeis"}, {"gen", "generico"}},
                              "../dadoscontabeis/",
                              "CONTASCORRENTES",
                              true};

std::string Namespace(std::string_view base, std::string_view caminho) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return std::string(base) + "/audesp/xml/" + std::string(caminho);
}

TXMLNode Cria(TXMLDocument& doc, const Modelo& m, std::string_view base, int ano, int mes) {
    if (mes < 1 || mes > 14)
        throw std::invalid_argument("mês de referência inválido: " + std::to_string(mes));
    doc.SetVersion("1.0");
    TXMLNode raiz = doc.CreateDocumentElement(m.raiz);
    doc.SetEncoding("ISO-8859-1");
    std::string padrao = Namespace(base, m.caminhoPadrao);
    raiz.DeclareNamespace("", padrao);
    for (const Prefixo& p : m.prefixos) raiz.DeclareNamespace(p.prefixo, Namespace(base, p.caminho));

    std::string esquema = "AUDESP_" + std::string(m.esquema);
    if (m.esquemaPorMes && mes >= 13) esquema += "_" + std::to_string(mes);
    esquema += "_" + std::to_string(ano) + "_A";
    raiz.SetAttributeNS("xsi:schemaLocation", kXsi,
                        padrao + " " + std::string(m.pastaEsquema) + esquema + ".XSD");
    return raiz;
}

}  // namespace

TXMLCadastrosContabeis_t CRIA_CADASTROS_CONTABEIS(TXMLDocument& doc, std::string_view baseNamespace,
                                                  int ano) {
    return TXMLCadastrosContabeis_t(Cria(doc, kCadastros, baseNamespace, ano, 1));
}

TXMLBalanceteContabilGeral_t CRIA_CONTAS_CONTABEIS(TXMLDocument& doc, std::string_view baseNamespace, int ano,
                                                   int mes) {
    return TXMLBalanceteContabilGeral_t(Cria(doc, kContasContabeis, baseNamespace, ano, mes));
}

TXMLDetalheMovimentoMensal_t CRIA_CONTAS_CORRENTES(TXMLDocument& doc, std::string_view baseNamespace, int ano,
                                                   int mes) {
    return TXMLDetalheMovimentoMensal_t(Cria(doc, kContasCorrentes, baseNamespace, ano, mes));
}

std::string FORMATA_VALOR_XML(const fb::Decimal& valor) {
    if (valor.scale < 0 || valor.scale > 18) throw std::invalid_argument("escala de valor inválida");
    // Work on the magnitude in unsigned arithmetic (the most negative units have no positive int64).
    bool negativo = valor.units < 0;
    uint64_t magnitude =
        negativo ? 0 - static_cast<uint64_t>(valor.units) : static_cast<uint64_t>(valor.units);
    unsigned __int128 centavos;
    if (valor.scale <= 2) {
        centavos = static_cast<unsigned __int128>(magnitude);
        for (int s = valor.scale; s < 2; ++s) centavos *= 10;
    } else {
        uint64_t divisor = 1;
        for (int s = 2; s < valor.scale; ++s) divisor *= 10;
        centavos = magnitude / divisor;
        if ((magnitude % divisor) * 2 >= divisor) ++centavos;  // half away from zero
    }
    std::string digitos;
    do {
        digitos.insert(digitos.begin(), static_cast<char>('0' + static_cast<int>(centavos % 10)));
        centavos /= 10;
    } while (centavos > 0 || digitos.size() < 3);
    digitos.insert(digitos.size() - 2, 1, '.');
    // A value that rounds to zero is written without a sign.
    if (negativo && digitos.find_first_not_of("0.") != std::string::npos) digitos.insert(0, 1, '-');
    return digitos;
}

std::span<const TTipoContaCorrente> TIPOS_CONTA_CORRENTE() {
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
