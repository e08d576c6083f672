// The bank reconciliation file: per entity and exercise, each bank account's balance on the bank statement
// and in the accounts at 31 December with the adjusting items that explain the difference, or a negative
// declaration when there is nothing to report. The root, the header, the negative declaration and the items
// carry "cb:"; the bank account's fields "gen:"; the rest is written without prefix, in the default
// namespace, which is the same reconciliation namespace.
//
// The reconciliation family lives in the namespace `conciliacoes`.
#pragma once

#include <string_view>

#include "model/Documento.h"
#include "platform/xml/Binding.h"

namespace conciliacoes {

// ---- header ----------------------------------------------------------------------------------------

XML_TEXT_NS(gen, AnoExercicio)
XML_TEXT_NS(gen, TipoDocumento)
XML_INT_NS(gen, Entidade)
XML_TEXT_NS(gen, Municipio)
XML_TEXT_NS(gen, DataCriacaoXML)
XML_TEXT_NS(gen, AnoReferencia)
XML_INT_NS(gen, MesExercicio)

struct TXMLDescritorConciliacoesBancarias_t
    : TXMLBinding<TXMLDescritorConciliacoesBancarias_t, Text_gen_AnoExercicio, Text_gen_TipoDocumento,
                  Int_gen_Entidade, Text_gen_Municipio, Text_gen_DataCriacaoXML, Text_gen_AnoReferencia,
                  Int_gen_MesExercicio> {
    using TXMLBinding::TXMLBinding;
};

// ---- a reconciled account --------------------------------------------------------------------------

XML_TEXT_NS(gen, Banco)
XML_TEXT_NS(gen, Agencia)
XML_TEXT_NS(gen, DVAgencia)
XML_TEXT_NS(gen, ContaCorrente)
XML_TEXT_NS(gen, DVContaCorrente)

// This family's own bank account (the registers file has a namesake with other children).
struct TXMLContaCorrenteBancaria_t
    : TXMLBinding<TXMLContaCorrenteBancaria_t, Text_gen_Banco, Text_gen_Agencia, Text_gen_DVAgencia,
                  Text_gen_ContaCorrente, Text_gen_DVContaCorrente> {
    using TXMLBinding::TXMLBinding;
};

XML_TEXT(Historico)
XML_TEXT(Data)
XML_AMOUNT(Valor)

// An adjusting item: what the bank and the accounts do not share.
struct TXMLEventoAjuste_t : TXMLBinding<TXMLEventoAjuste_t, Text_Historico, Text_Data, Amount_Valor> {
    using TXMLBinding::TXMLBinding;
};
using TXMLEventoAjuste_tList = TXMLList<TXMLEventoAjuste_t>;

XML_COMPLEX(DomicilioBancario, TXMLContaCorrenteBancaria_t)
XML_AMOUNT(SaldoBanco)
XML_AMOUNT(SaldoContabil)
XML_LIST(ValoresCredContabNaoBanco, TXMLEventoAjuste_t)
XML_LIST(ValoresDebContabNaoBanco, TXMLEventoAjuste_t)
XML_LIST(ValoresCredBancoNaoContab, TXMLEventoAjuste_t)
XML_LIST(ValoresDebBancoNaoContab, TXMLEventoAjuste_t)

struct TXMLConciliacao_t
    : TXMLBinding<TXMLConciliacao_t, Complex_DomicilioBancario_TXMLContaCorrenteBancaria_t, Amount_SaldoBanco,
                  Amount_SaldoContabil, List_ValoresCredContabNaoBanco_TXMLEventoAjuste_t,
                  List_ValoresDebContabNaoBanco_TXMLEventoAjuste_t,
                  List_ValoresCredBancoNaoContab_TXMLEventoAjuste_t,
                  List_ValoresDebBancoNaoContab_TXMLEventoAjuste_t> {
    using TXMLBinding::TXMLBinding;
};
using TXMLConciliacao_tList = TXMLList<TXMLConciliacao_t>;

// ---- the root --------------------------------------------------------------------------------------

XML_COMPLEX_NS(cb, Descritor, TXMLDescritorConciliacoesBancarias_t)
XML_TEXT_NS(cb, DeclaracaoNegativa)
XML_LIST_NS(cb, Conciliacao, TXMLConciliacao_t)

struct TXMLConciliacoesBancarias_t
    : TXMLBinding<TXMLConciliacoesBancarias_t, Complex_cb_Descritor_TXMLDescritorConciliacoesBancarias_t,
                  Text_cb_DeclaracaoNegativa, List_cb_Conciliacao_TXMLConciliacao_t> {
    using TXMLBinding::TXMLBinding;
};

// Creates the reconciliation document in the new document `doc`: root "cb:ConciliacoesBancarias", the
// default and "cb" namespaces (reconciliations), "gen" and "xs", and the schema `esquema` in
// "../conciliacoes/" (TDM::XSD_CONCILIACOES_BANCARIAS). `baseNamespace` as for every document.
TXMLConciliacoesBancarias_t CRIA_CONCILIACOES(TXMLDocument& doc, std::string_view baseNamespace,
                                              std::string_view esquema);

}  // namespace conciliacoes
