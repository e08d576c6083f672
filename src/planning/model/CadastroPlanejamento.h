// The Cadastro Planejamento (planning register) file: the municipal laws and decrees of the plan, the
// programs with their indicators and the actions of the PPA.
//
//   CadastroPlanejamento
//     Descritor            (header, with gen:CicloOrcamento when the plan's cycle is known)
//     LeisDecretos *       Legislacao (Tipo, aux:Numero, aux:DataPublicacao, aux:DataVigencia), Descricao
//     Programa *           NumeroPrograma, TipoPrograma?, ClassificacaoPrograma?, NomePrograma,
//                          ObjetivoPrograma, JustificativaPrograma, Indicador * (NomeIndicador,
//                          UnidadeMedida)
//     Acao *               AcaoGoverno (gen:NumeroAcao, gen:TipoAcao), NomeAcao, MetaAcao, UnidadeMedidaAcao
//
// Elements without a prefix are in the planejamento namespace (the root's default one).
#pragma once

#include "planning/model/Comuns.h"

namespace planejamento {

XML_TEXT(Descricao)
XML_COMPLEX(Legislacao, TXMLLegislacaoMunicipalComDatas_t_aux)

struct TXMLLeisDecretos_t
    : TXMLBinding<TXMLLeisDecretos_t, Complex_Legislacao_TXMLLegislacaoMunicipalComDatas_t_aux,
                  Text_Descricao> {
    using TXMLBinding::TXMLBinding;
};

XML_TEXT(NomeIndicador)
XML_TEXT(UnidadeMedida)

struct TXMLIndicador_t : TXMLBinding<TXMLIndicador_t, Text_NomeIndicador, Text_UnidadeMedida> {
    using TXMLBinding::TXMLBinding;
};

XML_TEXT(NumeroPrograma)
XML_TEXT(TipoPrograma)
XML_TEXT(ClassificacaoPrograma)
XML_TEXT(NomePrograma)
XML_TEXT(ObjetivoPrograma)
XML_TEXT(JustificativaPrograma)
XML_LIST(Indicador, TXMLIndicador_t)

struct TXMLPrograma_t : TXMLBinding<TXMLPrograma_t, Text_NumeroPrograma, Text_TipoPrograma,
                                    Text_ClassificacaoPrograma, Text_NomePrograma, Text_ObjetivoPrograma,
                                    Text_JustificativaPrograma, List_Indicador_TXMLIndicador_t> {
    using TXMLBinding::TXMLBinding;
};

XML_TEXT_NS(gen, NumeroAcao)
XML_TEXT_NS(gen, TipoAcao)

struct TXMLAcaoGoverno_t_gen : TXMLBinding<TXMLAcaoGoverno_t_gen, Text_gen_NumeroAcao, Text_gen_TipoAcao> {
    using TXMLBinding::TXMLBinding;
};

XML_COMPLEX(AcaoGoverno, TXMLAcaoGoverno_t_gen)
XML_TEXT(NomeAcao)
XML_TEXT(MetaAcao)
XML_TEXT(UnidadeMedidaAcao)

struct TXMLAcaoCad_t : TXMLBinding<TXMLAcaoCad_t, Complex_AcaoGoverno_TXMLAcaoGoverno_t_gen, Text_NomeAcao,
                                   Text_MetaAcao, Text_UnidadeMedidaAcao> {
    using TXMLBinding::TXMLBinding;
};

XML_LIST(LeisDecretos, TXMLLeisDecretos_t)
XML_LIST(Programa, TXMLPrograma_t)
XML_LIST(Acao, TXMLAcaoCad_t)

struct TXMLCadastroPlanejamento
    : TXMLBinding<TXMLCadastroPlanejamento, Complex_Descritor_TXMLDescritorPlanejamento_t_gen,
                  List_LeisDecretos_TXMLLeisDecretos_t, List_Programa_TXMLPrograma_t,
                  List_Acao_TXMLAcaoCad_t> {
    using TXMLBinding::TXMLBinding;
};

}  // namespace planejamento
