// The initial budget law (LOA) file: the law, the summary of the budget and one element per budget program,
// continued (ProgramaContinuadoAnual) or not (ProgramaNaoContinuado), in one sequence in the generator's
// order, each with its indicators and its actions.
//
//   LOAInicial
//     Descritor
//     LOAConteudo
//       Legislacao *        (Tipo, aux:Numero)
//       SumarioLOA          QuantidadeProgramas, DespesaTotalProgramas, DespesaTotalAcoes
//       ProgramaContinuadoAnual * / ProgramaNaoContinuado *
//                           CodigoPrograma, EntidadeOrcamentaria, CustoAnualPrograma,
//                           IndicadorAnual * (NomeIndicador, IndiceRecente, IndiceFuturo),
//                           AcaoDoProgramaLOA * (EntidadeOrcamentaria, FuncaoGoverno, SubfuncaoGoverno,
//                                                CodigoAcao, MFCFAno)
#pragma once

#include "planning/model/CadastroPlanejamento.h"
#include "planning/model/Comuns.h"

namespace planejamento {

XML_INT(QuantidadeProgramas)
XML_TEXT(DespesaTotalProgramas)
XML_TEXT(DespesaTotalAcoes)

struct TXMLSumarioLOA_t : TXMLBinding<TXMLSumarioLOA_t, Int_QuantidadeProgramas, Text_DespesaTotalProgramas,
                                      Text_DespesaTotalAcoes> {
    using TXMLBinding::TXMLBinding;
};

XML_COMPLEX(EntidadeOrcamentaria, TXMLEntidadeOrcamentaria_t_gen)
XML_TEXT(FuncaoGoverno)
XML_TEXT(SubfuncaoGoverno)
XML_TEXT(CodigoAcao)
XML_COMPLEX(MFCFAno, TXMLMFCF_t)

struct TXMLAcaoDoProgramaLOA_t
    : TXMLBinding<TXMLAcaoDoProgramaLOA_t, Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t_gen,
                  Text_FuncaoGoverno, Text_SubfuncaoGoverno, Text_CodigoAcao, Complex_MFCFAno_TXMLMFCF_t> {
    using TXMLBinding::TXMLBinding;
};

XML_TEXT(IndiceRecente)
XML_TEXT(IndiceFuturo)

struct TXMLIndicadorAnualLoaIni_t
    : TXMLBinding<TXMLIndicadorAnualLoaIni_t, Text_NomeIndicador, Text_IndiceRecente, Text_IndiceFuturo> {
    using TXMLBinding::TXMLBinding;
};

XML_TEXT(CodigoPrograma)
XML_TEXT(CustoAnualPrograma)
XML_LIST(IndicadorAnual, TXMLIndicadorAnualLoaIni_t)
XML_LIST(AcaoDoProgramaLOA, TXMLAcaoDoProgramaLOA_t)

// The two kinds of program hold the same children.
#define XML_PROGRAMA_LOA_(Tipo)                                                                        \
    struct Tipo : TXMLBinding<Tipo, Text_CodigoPrograma,                                               \
                              Complex_EntidadeOrcamentaria_TXMLEntidadeOrcamentaria_t_gen,             \
                              Text_CustoAnualPrograma, List_IndicadorAnual_TXMLIndicadorAnualLoaIni_t, \
                              List_AcaoDoProgramaLOA_TXMLAcaoDoProgramaLOA_t> {                        \
        using TXMLBinding::TXMLBinding;                                                                \
    };
XML_PROGRAMA_LOA_(TXMLProgramaContinuadoAnual_t)
XML_PROGRAMA_LOA_(TXMLProgramaNaoContinuado_t)
#undef XML_PROGRAMA_LOA_

XML_LIST(Legislacao, TXMLLegislacaoMunicipal_t_aux)
XML_COMPLEX(SumarioLOA, TXMLSumarioLOA_t)
XML_LIST(ProgramaContinuadoAnual, TXMLProgramaContinuadoAnual_t)
XML_LIST(ProgramaNaoContinuado, TXMLProgramaNaoContinuado_t)

struct TXMLLOAConteudo_t : TXMLBinding<TXMLLOAConteudo_t, List_Legislacao_TXMLLegislacaoMunicipal_t_aux,
                                       Complex_SumarioLOA_TXMLSumarioLOA_t,
                                       List_ProgramaContinuadoAnual_TXMLProgramaContinuadoAnual_t,
                                       List_ProgramaNaoContinuado_TXMLProgramaNaoContinuado_t> {
    using TXMLBinding::TXMLBinding;
};

XML_COMPLEX(LOAConteudo, TXMLLOAConteudo_t)

struct TXMLLOAInicial_t : TXMLBinding<TXMLLOAInicial_t, Complex_Descritor_TXMLDescritor_t_gen,
                                      Complex_LOAConteudo_TXMLLOAConteudo_t> {
    using TXMLBinding::TXMLBinding;
};

}  // namespace planejamento
