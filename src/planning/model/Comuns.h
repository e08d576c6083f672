// Element types that the planning documents share: the header family (Descritor and its extensions by
// document), the law references, the budget entity and the goal/cost pair. Each is declared once here and
// used by every planning tree that holds it; copies of one type carry the same element names in every
// planning file.
//
// The planning family's bindings live in the namespace `planejamento`: its header writes gen:AnoExercicio
// as an integer, where the monthly header writes text.
#pragma once

#include "model/Documento.h"
#include "platform/xml/Binding.h"

namespace planejamento {

// ---- header -----------------------------------------------------------------------------------------

XML_INT_NS(gen, AnoExercicio)
XML_TEXT_NS(gen, TipoDocumento)
XML_INT_NS(gen, Entidade)
XML_TEXT_NS(gen, Municipio)
XML_TEXT_NS(gen, DataCriacaoXML)
XML_TEXT_NS(gen, CicloOrcamento)
XML_TEXT_NS(gen, AnoInicioPPA)
// Two digits ("04", "08", "12"): the planning files keep the leading zero.
XML_TEXT_NS(gen, MesExercicio)

struct TXMLDescritor_t_gen : TXMLBinding<TXMLDescritor_t_gen, Int_gen_AnoExercicio, Text_gen_TipoDocumento,
                                         Int_gen_Entidade, Text_gen_Municipio, Text_gen_DataCriacaoXML> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLDescritorPlanejamento_t_gen
    : TXMLBinding<TXMLDescritorPlanejamento_t_gen, Int_gen_AnoExercicio, Text_gen_TipoDocumento,
                  Int_gen_Entidade, Text_gen_Municipio, Text_gen_DataCriacaoXML, Text_gen_CicloOrcamento> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLDescritorPPA_t_gen
    : TXMLBinding<TXMLDescritorPPA_t_gen, Int_gen_AnoExercicio, Text_gen_TipoDocumento, Int_gen_Entidade,
                  Text_gen_Municipio, Text_gen_DataCriacaoXML, Text_gen_AnoInicioPPA> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLDescritorPPAAtualizacao_t_gen
    : TXMLBinding<TXMLDescritorPPAAtualizacao_t_gen, Int_gen_AnoExercicio, Text_gen_TipoDocumento,
                  Int_gen_Entidade, Text_gen_Municipio, Text_gen_DataCriacaoXML, Text_gen_AnoInicioPPA,
                  Text_gen_MesExercicio> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLDescritorPlanejamentoAtualizacao_t_gen
    : TXMLBinding<TXMLDescritorPlanejamentoAtualizacao_t_gen, Int_gen_AnoExercicio, Text_gen_TipoDocumento,
                  Int_gen_Entidade, Text_gen_Municipio, Text_gen_DataCriacaoXML, Text_gen_MesExercicio> {
    using TXMLBinding::TXMLBinding;
};

// The root's header, one mixin per descriptor class: each document's root lists the one it holds.
XML_COMPLEX(Descritor, TXMLDescritor_t_gen)
XML_COMPLEX(Descritor, TXMLDescritorPlanejamento_t_gen)
XML_COMPLEX(Descritor, TXMLDescritorPPA_t_gen)
XML_COMPLEX(Descritor, TXMLDescritorPPAAtualizacao_t_gen)
XML_COMPLEX(Descritor, TXMLDescritorPlanejamentoAtualizacao_t_gen)

// ---- law references ---------------------------------------------------------------------------------
// Tipo "03" is a law, "06" a decree; aux:Numero is number "/" year.

XML_TEXT_ATTR(Tipo)
XML_TEXT_NS(aux, Numero)
XML_TEXT_NS(aux, DataPublicacao)
XML_TEXT_NS(aux, DataVigencia)

struct TXMLLegislacaoMunicipal_t_aux
    : TXMLBinding<TXMLLegislacaoMunicipal_t_aux, TextAttr_Tipo, Text_aux_Numero> {
    using TXMLBinding::TXMLBinding;
};

// The register file's law reference carries the two dates ("YYYY-MM-DD") after the number.
struct TXMLLegislacaoMunicipalComDatas_t_aux
    : TXMLBinding<TXMLLegislacaoMunicipalComDatas_t_aux, TextAttr_Tipo, Text_aux_Numero,
                  Text_aux_DataPublicacao, Text_aux_DataVigencia> {
    using TXMLBinding::TXMLBinding;
};

// ---- budget entity: AUDESP codes of the entity, the budget unit and the executing unit ----------------

XML_INT_NS(gen, Orgao)
XML_INT_NS(gen, UO)
XML_INT_NS(gen, UE)

struct TXMLEntidadeOrcamentaria_t_gen
    : TXMLBinding<TXMLEntidadeOrcamentaria_t_gen, Int_gen_Orgao, Int_gen_UO, Int_gen_UE> {
    using TXMLBinding::TXMLBinding;
};

// ---- physical goal and financial cost (amounts as the generator formats them) -------------------------

XML_TEXT(QuantidadeMetaFisica)
XML_TEXT(ValorCustoFinanceiro)

struct TXMLMFCF_t : TXMLBinding<TXMLMFCF_t, Text_QuantidadeMetaFisica, Text_ValorCustoFinanceiro> {
    using TXMLBinding::TXMLBinding;
};

}  // namespace planejamento
