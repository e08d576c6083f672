// The balances file: per exercise, the totals of the four annual statements of each reported entity
// (budget, financial and patrimonial balance sheets and the statement of patrimonial variations), after one
// header. The root and the statements carry "bal:"; the header and the values are written without prefix,
// in the default namespace, which is the same balances namespace.
//
// Each binding class is a handle on its element (see platform/xml/Binding.h). The balances family lives in
// the namespace `balancos`.
#pragma once

#include <string_view>

#include "model/Documento.h"
#include "platform/xml/Binding.h"

namespace balancos {

// ---- header ----------------------------------------------------------------------------------------

XML_INT_NS(gen, AnoExercicio)
XML_TEXT_NS(gen, TipoDocumento)
XML_INT_NS(gen, Entidade)
XML_TEXT_NS(gen, Municipio)
XML_TEXT_NS(gen, DataCriacaoXML)
XML_INT_NS(gen, AnoReferencia)

struct TXMLDescritorType
    : TXMLBinding<TXMLDescritorType, Int_gen_AnoExercicio, Text_gen_TipoDocumento, Int_gen_Entidade,
                  Text_gen_Municipio, Text_gen_DataCriacaoXML, Int_gen_AnoReferencia> {
    using TXMLBinding::TXMLBinding;
};

// ---- the four statements ---------------------------------------------------------------------------

XML_AMOUNT(ReceitaPrevistaAtualizada)
XML_AMOUNT(TotalReceitaArrecadada)
XML_AMOUNT(DotacaoAtualizada)
XML_AMOUNT(TotalDespesaEmpenhada)

struct TXMLBalancoOrcamentarioType
    : TXMLBinding<TXMLBalancoOrcamentarioType, Amount_ReceitaPrevistaAtualizada,
                  Amount_TotalReceitaArrecadada, Amount_DotacaoAtualizada, Amount_TotalDespesaEmpenhada> {
    using TXMLBinding::TXMLBinding;
};

XML_AMOUNT(SaldoExercAnterior)
XML_AMOUNT(TotalReceitaOrcamentaria)
XML_AMOUNT(TotalReceitaExtraOrcamentaria)
XML_AMOUNT(TotalDespesaOrcamentaria)
XML_AMOUNT(TotalDespesaExtraOrcamentaria)
XML_AMOUNT(SaldoExercAtual)

struct TXMLBalancoFinanceiroType
    : TXMLBinding<TXMLBalancoFinanceiroType, Amount_SaldoExercAnterior, Amount_TotalReceitaOrcamentaria,
                  Amount_TotalReceitaExtraOrcamentaria, Amount_TotalDespesaOrcamentaria,
                  Amount_TotalDespesaExtraOrcamentaria, Amount_SaldoExercAtual> {
    using TXMLBinding::TXMLBinding;
};

XML_AMOUNT(TotalAtivoFinanceiro)
XML_AMOUNT(TotalAtivoPermanente)
XML_AMOUNT(TotalPassivoFinanceiro)
XML_AMOUNT(TotalPassivoPermanente)

struct TXMLBalancoPatrimonialType
    : TXMLBinding<TXMLBalancoPatrimonialType, Amount_TotalAtivoFinanceiro, Amount_TotalAtivoPermanente,
                  Amount_TotalPassivoFinanceiro, Amount_TotalPassivoPermanente> {
    using TXMLBinding::TXMLBinding;
};

XML_AMOUNT(TotalVariacoesAtivas)
XML_AMOUNT(TotalVariacoesPassivas)
XML_AMOUNT(ResultadoEconomico)

struct TXMLDemVariacoesPatrimoniaisType
    : TXMLBinding<TXMLDemVariacoesPatrimoniaisType, Amount_TotalVariacoesAtivas,
                  Amount_TotalVariacoesPassivas, Amount_ResultadoEconomico> {
    using TXMLBinding::TXMLBinding;
};

// ---- an entity's block and the root ----------------------------------------------------------------

XML_INT(EntidadeCtb)
XML_COMPLEX_NS(bal, BalancoOrcamentario, TXMLBalancoOrcamentarioType)
XML_COMPLEX_NS(bal, BalancoFinanceiro, TXMLBalancoFinanceiroType)
XML_COMPLEX_NS(bal, BalancoPatrimonial, TXMLBalancoPatrimonialType)
XML_COMPLEX_NS(bal, DemVariacoesPatrimoniais, TXMLDemVariacoesPatrimoniaisType)

struct TXMLBalancosEntidadeType
    : TXMLBinding<TXMLBalancosEntidadeType, Int_EntidadeCtb,
                  Complex_bal_BalancoOrcamentario_TXMLBalancoOrcamentarioType,
                  Complex_bal_BalancoFinanceiro_TXMLBalancoFinanceiroType,
                  Complex_bal_BalancoPatrimonial_TXMLBalancoPatrimonialType,
                  Complex_bal_DemVariacoesPatrimoniais_TXMLDemVariacoesPatrimoniaisType> {
    using TXMLBinding::TXMLBinding;
};
using TXMLBalancosEntidadeTypeList = TXMLList<TXMLBalancosEntidadeType>;

XML_COMPLEX(Descritor, TXMLDescritorType)
XML_LIST_NS(bal, BalancosEntidade, TXMLBalancosEntidadeType)

struct TXMLBalancosType : TXMLBinding<TXMLBalancosType, Complex_Descritor_TXMLDescritorType,
                                      List_bal_BalancosEntidade_TXMLBalancosEntidadeType> {
    using TXMLBinding::TXMLBinding;
};

// Creates the balances document in the new document `doc`: root "bal:Balancos", the default and "bal"
// namespaces (balances), "gen" and "xs", and the schema `esquema` in "../balancos/" (TDM::XSD_BALANCOS: the
// schema of the year after the installation's exercise). `baseNamespace` is the installation's NAMESPACE
// setting (missing, it is an error that names the setting).
TXMLBalancosType CRIA_BALANCOS(TXMLDocument& doc, std::string_view baseNamespace, std::string_view esquema);

}  // namespace balancos
