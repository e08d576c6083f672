// The PPA updated for a quadrimester: the multi-year plan as valid at the quadrimester's end.
//
//   PPAAtualizado
//     Descritor                 (header with gen:AnoInicioPPA and gen:MesExercicio)
//     PPAConteudoAtualizado
//       Legislacao *            Tipo, aux:Numero
//       SumarioPPA              QuantidadeProgramas, PrevisaoTotalReceitas, DespesaTotalProgramas,
//                               DespesaTotalAcoes
//       ProgramaContinuado *    CodigoPrograma, EntidadeOrcamentaria, CustoTotalPrograma,
//                               IndicadorPlurianual *, AcaoDoProgramaPPA *
//       EstimativaReceitasPPA * Receita (Tipo, Codigo), ReceitaDeducao, ValorAno1..ValorAno4
//
// Elements without a prefix are in the planejamento namespace (the root's default one).
#pragma once

#include "planning/model/Comuns.h"

namespace planejamento {

// A member type has to exist before the struct that lists it, because TXMLBinding takes the
// members as template arguments of the base class. That fixes the layout of this header: first the
// element declarations, then their struct, and inner structs ahead of the outer ones that hold
// them. XML_INT(QuantidadeProgramas) is listed as Int_QuantidadeProgramas and
// XML_TEXT(DespesaTotalAcoes) as Text_DespesaTotalAcoes, so renaming an element means changing
// both places.
XML_INT(QuantidadeProgramas)
XML_TEXT(PrevisaoTotalReceitas)
XML_TEXT(DespesaTotalProgramas)
XML_TEXT(DespesaTotalAcoes)

struct TXMLSumarioPPAAT_t
    : TXMLBinding<TXMLSumarioPPAAT_t, Int_QuantidadeProgramas, Text_PrevisaoTotalReceitas,
                  Text_DespesaTotalProgramas, Text_DespesaTotalAcoes> {
    using TXMLBinding::TXMLBinding;
};

// The order of these declarations is free, as long as they precede the struct. NomeIndicador comes
// last here and first among the template arguments, whose order is part of the type.
XML_TEXT(IndiceRecente)
XML_TEXT(IndiceFuturo)
XML_TEXT(QuantidadeAno1)
XML_TEXT(QuantidadeAno2)
XML_TEXT(QuantidadeAno3)
XML_TEXT(QuantidadeAno4)
XML_TEXT(NomeIndicador)

struct TXMLIndicadorPlurianualPPAAT_t
    : TXMLBinding<TXMLIndicadorPlurianualPPAAT_t, Text_NomeIndicador, Text_IndiceRecente, Text_IndiceFuturo,
                  Text_QuantidadeAno1, Text_QuantidadeAno2, Text_QuantidadeAno3, Text_QuantidadeAno4> {
    using TXMLBinding::TXMLBinding;
};

// A complex member's name joins the element and its type, so changing the type here also changes
// the name to list below. EntidadeOrcamentaria is declared once and used twice, by the action
// struct and again by TXMLProgramaContinuadoPPAAT_t.
XML_COMPLEX(EntidadeOrcamentaria, TXMLEntidadeOrcamentaria_t_gen)
XML_TEXT(CodigoAcao)
XML_COMPLEX(MFCFAno1, TXMLMFCF_t)
XML_COMPLEX(MFCFAno2, TXMLMFCF_t)
XML_COMPLEX(MFCFAno3, TXMLMFCF_t)
XML_COMPLEX(MFCFAno4, TXMLMFCF_t)

struct TXMLAcaoDoProgramaPPAAt_t
    : TXMLBinding<TXMLAcaoDoProgramaPPAAt_t, Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t_gen,
                  Text_CodigoAcao, Complex_MFCFAno1_TXMLMFCF_t, Complex_MFCFAno2_TXMLMFCF_t,
                  Complex_MFCFAno3_TXMLMFCF_t, Complex_MFCFAno4_TXMLMFCF_t> {
    using TXMLBinding::TXMLBinding;
};

// The two lists need the indicator and action structs above. EntidadeOrcamentaria is left out of
// this group because its declaration above already serves the struct.
XML_TEXT(CodigoPrograma)
XML_TEXT(CustoTotalPrograma)
XML_LIST(IndicadorPlurianual, TXMLIndicadorPlurianualPPAAT_t)
XML_LIST(AcaoDoProgramaPPA, TXMLAcaoDoProgramaPPAAt_t)

struct TXMLProgramaContinuadoPPAAT_t
    : TXMLBinding<TXMLProgramaContinuadoPPAAT_t, Text_CodigoPrograma,
                  Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t_gen, Text_CustoTotalPrograma,
                  List_IndicadorPlurianual_TXMLIndicadorPlurianualPPAAT_t,
                  List_AcaoDoProgramaPPA_TXMLAcaoDoProgramaPPAAt_t> {
    using TXMLBinding::TXMLBinding;
};

// TextAttr_Tipo is not declared in this header and has to reach it through the include.
XML_TEXT(Codigo)

struct TXMLReceitaPPAAT_t : TXMLBinding<TXMLReceitaPPAAT_t, TextAttr_Tipo, Text_Codigo> {
    using TXMLBinding::TXMLBinding;
};

// Receita nests its own struct, while the deduction and the four yearly values sit beside it as
// plain texts.
XML_COMPLEX(Receita, TXMLReceitaPPAAT_t)
XML_TEXT(ReceitaDeducao)
XML_TEXT(ValorAno1)
XML_TEXT(ValorAno2)
XML_TEXT(ValorAno3)
XML_TEXT(ValorAno4)

struct TXMLEstimativaReceitasPPA_t
    : TXMLBinding<TXMLEstimativaReceitasPPA_t, Complex_Receita_TXMLReceitaPPAAT_t, Text_ReceitaDeducao,
                  Text_ValorAno1, Text_ValorAno2, Text_ValorAno3, Text_ValorAno4> {
    using TXMLBinding::TXMLBinding;
};

// SumarioPPA is a single element; the other three sections are lists.
XML_LIST(Legislacao, TXMLLegislacaoMunicipal_t_aux)
XML_COMPLEX(SumarioPPA, TXMLSumarioPPAAT_t)
XML_LIST(ProgramaContinuado, TXMLProgramaContinuadoPPAAT_t)
XML_LIST(EstimativaReceitasPPA, TXMLEstimativaReceitasPPA_t)

struct TXMLPPAConteudoAtualizado_t
    : TXMLBinding<TXMLPPAConteudoAtualizado_t, List_Legislacao_TXMLLegislacaoMunicipal_t_aux,
                  Complex_SumarioPPA_TXMLSumarioPPAAT_t,
                  List_ProgramaContinuado_TXMLProgramaContinuadoPPAAT_t,
                  List_EstimativaReceitasPPA_TXMLEstimativaReceitasPPA_t> {
    using TXMLBinding::TXMLBinding;
};

// The descriptor's member type comes from the include, like TextAttr_Tipo.
XML_COMPLEX(PPAConteudoAtualizado, TXMLPPAConteudoAtualizado_t)

struct TXMLPPAAtualizado_t
    : TXMLBinding<TXMLPPAAtualizado_t, Complex_Descritor_TXMLDescritorPPAAtualizacao_t_gen,
                  Complex_PPAConteudoAtualizado_TXMLPPAConteudoAtualizado_t> {
    using TXMLBinding::TXMLBinding;
};

}  // namespace planejamento
