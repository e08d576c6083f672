// Fills a record through its children as data: every child in declared order, so that one routine covers
// the 34 current-account kinds (the tests' golden file, the benchmark). Generators set their children
// through the typed accessors instead.
#pragma once

#include <string>
#include <string_view>

#include "model/monthly/Documentos.h"
#include "platform/xml/Binding.h"

namespace amostra {

using namespace mensal;

// An identification choice: a complex element whose children are all complex (one of them is written).
inline bool Escolha(std::span<const TXMLChildInfo> filhos) {
    for (const TXMLChildInfo& f : filhos)
        if (f.kind != TXMLChildKind::Complex) return false;
    return !filhos.empty();
}

// `texto(nome, n)` gives the text of a text child or attribute; integers get n. A choice writes its
// (n mod count)-th element; a list gets one item.
template <class Texto>
void Preenche(const TXMLNode& no, std::span<const TXMLChildInfo> filhos, int n, Texto&& texto) {
    for (const TXMLChildInfo& f : filhos) {
        switch (f.kind) {
            case TXMLChildKind::Text:
                no.SetChildText(f.name, texto(f.name, n));
                break;
            case TXMLChildKind::Integer:
                no.SetChildInt(f.name, n);
                break;
            case TXMLChildKind::TextAttribute:
                no.SetAttribute(f.name, texto(f.name, n));
                break;
            case TXMLChildKind::IntegerAttribute:
                no.SetAttributeInt(f.name, n);
                break;
            case TXMLChildKind::Complex: {
                TXMLNode filho = no.ChildNode(f.name);
                auto netos = f.children();
                if (Escolha(netos)) {
                    const TXMLChildInfo& e = netos[static_cast<size_t>(n) % netos.size()];
                    Preenche(filho.ChildNode(e.name), e.children(), n, texto);
                } else {
                    Preenche(filho, netos, n, texto);
                }
                break;
            }
            case TXMLChildKind::List:
                Preenche(TXMLNodeCollection(no, f.name).AddItem(), f.children(), n, texto);
                break;
        }
    }
}

// A final-closing (month 14) Contas Correntes document with its header, ready for records: the list that
// holds the 34 kinds.
inline TXMLListaContasCorrentes_t ContasCorrentes14(TXMLDocument& doc, std::string_view baseNamespace) {
    TXMLDetalheMovimentoMensal_t raiz = CRIA_CONTAS_CORRENTES(doc, baseNamespace, 2011, 14);
    TXMLDescritorContabil_t d(raiz.AddChild("Descritor"));
    d.AnoExercicio("2011");
    d.TipoDocumento("BALANCETE-ISOLADO-ENCERRAMENTO-14-CONTA-CORRENTE");
    d.Entidade(12345);
    d.Municipio("6789");
    d.DataCriacaoXML("2012-01-31");
    d.MesExercicio(14);
    return raiz.ContasCorrentes().Add();
}

}  // namespace amostra
