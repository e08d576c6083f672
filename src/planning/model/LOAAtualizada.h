// The budget-law (LOA) file updated per quadrimester: the budget as altered up to the quadrimester's last
// day, with the statement of the alterations by decree (the law's annex 18). Without any decree up to that
// day the file holds a negative declaration instead of its content.
//
//   LOAAtualizada
//     Descritor             (with gen:MesExercicio)
//     DeclaracaoNegativa    "Nenhum dado a declarar", only in the negative declaration
//     LOAConteudoAtualizado
//       Legislacao *        (Tipo, aux:Numero)
//       SumarioLOA          QuantidadeProgramas, DespesaTotalProgramas, DespesaTotalAcoes
//       ProgramaContinuadoAnual * then ProgramaNaoContinuado *   (the initial LOA's program elements)
//       QuadroAnexo18       ReceitaPrevista, PercentualAutorizadoSuplementacao,
//                           DemonstrativoAltOrcam * (Legislacao, Finalidade, six amounts),
//                           the six totals
//
// The program, indicator, action and law elements hold the same children as in the initial LOA file and
// are that file's types.
#pragma once

#include "planning/model/LOAInicial.h"

namespace planejamento {

XML_COMPLEX(Legislacao, TXMLLegislacaoMunicipal_t_aux)
XML_TEXT(Finalidade)
XML_TEXT(SuplementacaoAnulacao)
XML_TEXT(SuplementacaoExcesso)
XML_TEXT(SuplementacaoSuperavit)
XML_TEXT(EspecialAnulacao)
XML_TEXT(EspecialExcesso)
XML_TEXT(EspecialSuperavit)

// One decree: its single law reference (not a list), its purpose and its six amounts.
struct TXMLDemonstrativoAltOrcam_t
    : TXMLBinding<TXMLDemonstrativoAltOrcam_t, Complex_Legislacao_TXMLLegislacaoMunicipal_t_aux,
                  Text_Finalidade, Text_SuplementacaoAnulacao, Text_SuplementacaoExcesso,
                  Text_SuplementacaoSuperavit, Text_EspecialAnulacao, Text_EspecialExcesso,
                  Text_EspecialSuperavit> {
    using TXMLBinding::TXMLBinding;
};

XML_TEXT(ReceitaPrevista)
XML_TEXT(PercentualAutorizadoSuplementacao)
XML_LIST(DemonstrativoAltOrcam, TXMLDemonstrativoAltOrcam_t)
XML_TEXT(TotalSuplementacaoAnulacao)
XML_TEXT(TotalSuplementacaoExcesso)
XML_TEXT(TotalSuplementacaoSuperavit)
XML_TEXT(TotalEspecialAnulacao)
XML_TEXT(TotalEspecialExcesso)
XML_TEXT(TotalEspecialSuperavit)

struct TXMLQuadroAnexo18_t
    : TXMLBinding<TXMLQuadroAnexo18_t, Text_ReceitaPrevista, Text_PercentualAutorizadoSuplementacao,
                  List_DemonstrativoAltOrcam_TXMLDemonstrativoAltOrcam_t, Text_TotalSuplementacaoAnulacao,
                  Text_TotalSuplementacaoExcesso, Text_TotalSuplementacaoSuperavit,
                  Text_TotalEspecialAnulacao, Text_TotalEspecialExcesso, Text_TotalEspecialSuperavit> {
    using TXMLBinding::TXMLBinding;
};

XML_COMPLEX(QuadroAnexo18, TXMLQuadroAnexo18_t)

struct TXMLLOAConteudoAtualizado_t
    : TXMLBinding<
          TXMLLOAConteudoAtualizado_t, List_Legislacao_TXMLLegislacaoMunicipal_t_aux,
          Complex_SumarioLOA_TXMLSumarioLOA_t, List_ProgramaContinuadoAnual_TXMLProgramaContinuadoAnual_t,
          List_ProgramaNaoContinuado_TXMLProgramaNaoContinuado_t, Complex_QuadroAnexo18_TXMLQuadroAnexo18_t> {
    using TXMLBinding::TXMLBinding;
};

XML_TEXT(DeclaracaoNegativa)
XML_COMPLEX(LOAConteudoAtualizado, TXMLLOAConteudoAtualizado_t)

struct TXMLLOAAtualizada_t
    : TXMLBinding<TXMLLOAAtualizada_t, Complex_Descritor_TXMLDescritorPlanejamentoAtualizacao_t_gen,
                  Text_DeclaracaoNegativa, Complex_LOAConteudoAtualizado_TXMLLOAConteudoAtualizado_t> {
    using TXMLBinding::TXMLBinding;
};

}  // namespace planejamento
