// The LDO files (budget guidelines law): the initial one and the one updated for a quadrimester.
//
//   LDOInicial                       LDOAtualizada
//     Descritor                        Descritor (with gen:MesExercicio)
//     LDOConteudo                      DeclaracaoNegativa (never written)
//                                      LDOConteudoAtualizado
//       Legislacao *                     Tipo, aux:Numero
//       SumarioLDO                       QuantidadeProgramas
//       MetasFiscais                     MetasReceitasAnuais, MetasDespesasAnuais, ResultadoPrimario,
//                                        ResultadoNominal, MontanteDaDividaFlutuante, MontanteDaDividaFundada
//       ListaProgramasPriorizados        CodigoPrograma *
//
// Elements without a prefix are in the planejamento namespace (the root's default one).
#pragma once

#include "planning/model/Comuns.h"

namespace planejamento {

XML_INT(QuantidadeProgramas)

struct TXMLSumarioLDO_t : TXMLBinding<TXMLSumarioLDO_t, Int_QuantidadeProgramas> {
    using TXMLBinding::TXMLBinding;
};

XML_TEXT(MetasReceitasAnuais)
XML_TEXT(MetasDespesasAnuais)
XML_TEXT(ResultadoPrimario)
XML_TEXT(ResultadoNominal)
XML_TEXT(MontanteDaDividaFlutuante)
XML_TEXT(MontanteDaDividaFundada)

struct TXMLMetasFiscais_t
    : TXMLBinding<TXMLMetasFiscais_t, Text_MetasReceitasAnuais, Text_MetasDespesasAnuais,
                  Text_ResultadoPrimario, Text_ResultadoNominal, Text_MontanteDaDividaFlutuante,
                  Text_MontanteDaDividaFundada> {
    using TXMLBinding::TXMLBinding;
};

// One program code.
struct TXMLCodigoPrograma_t : TXMLBinding<TXMLCodigoPrograma_t> {
    using TXMLBinding::TXMLBinding;
};

XML_LIST(CodigoPrograma, TXMLCodigoPrograma_t)

struct TXMLListaProgramasPriorizados_t
    : TXMLBinding<TXMLListaProgramasPriorizados_t, List_CodigoPrograma_TXMLCodigoPrograma_t> {
    using TXMLBinding::TXMLBinding;
};

XML_LIST(Legislacao, TXMLLegislacaoMunicipal_t_aux)
XML_COMPLEX(SumarioLDO, TXMLSumarioLDO_t)
XML_COMPLEX(MetasFiscais, TXMLMetasFiscais_t)
XML_COMPLEX(ListaProgramasPriorizados, TXMLListaProgramasPriorizados_t)

struct TXMLLDOConteudo_t
    : TXMLBinding<TXMLLDOConteudo_t, List_Legislacao_TXMLLegislacaoMunicipal_t_aux,
                  Complex_SumarioLDO_TXMLSumarioLDO_t, Complex_MetasFiscais_TXMLMetasFiscais_t,
                  Complex_ListaProgramasPriorizados_TXMLListaProgramasPriorizados_t> {
    using TXMLBinding::TXMLBinding;
};

XML_COMPLEX(LDOConteudo, TXMLLDOConteudo_t)
XML_COMPLEX(LDOConteudoAtualizado, TXMLLDOConteudo_t)
XML_TEXT(DeclaracaoNegativa)

struct TXMLLDOInicial_t : TXMLBinding<TXMLLDOInicial_t, Complex_Descritor_TXMLDescritor_t_gen,
                                      Complex_LDOConteudo_TXMLLDOConteudo_t> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLLDOAtualizada_t
    : TXMLBinding<TXMLLDOAtualizada_t, Complex_Descritor_TXMLDescritorPlanejamentoAtualizacao_t_gen,
                  Text_DeclaracaoNegativa, Complex_LDOConteudoAtualizado_TXMLLDOConteudo_t> {
    using TXMLBinding::TXMLBinding;
};

}  // namespace planejamento
