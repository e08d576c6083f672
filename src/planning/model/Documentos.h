// The six planning documents in the frame every AUDESP document shares (model/Documento.h): their roots,
// header types, document types and file names. The planejamento namespace is the default one of each root,
// followed by aux and gen; the schema reference points into "../pecasplanejamento/".
#pragma once

#include <string>
#include <string_view>

#include "platform/xml/Document.h"

namespace planejamento {

enum class Peca {
    CADASTRO_PLANEJAMENTO,
    PPA_ATUALIZADO,
    LDO_INICIAL,
    LDO_ATUALIZADA,
    LOA_INICIAL,
    LOA_ATUALIZADA
};

// What the frame needs to know of one document.
struct TPecaPlanejamento {
    std::string_view raiz;           // the root element
    std::string_view tipoDocumento;  // gen:TipoDocumento
    // The header's extensions, written after gen:DataCriacaoXML in this order.
    bool cicloOrcamento = false;  // gen:CicloOrcamento, from the plan's first year
    bool anoInicioPPA = false;    // gen:AnoInicioPPA, the plan's first year
    bool mesExercicio = false;    // gen:MesExercicio, the quadrimester's month ("04", "08", "12")
    // The file name's beginning; the Cadastro Planejamento has fixed names of its own (empty here).
    std::string_view arquivo;
    bool quadrimestral = false;  // the name carries the quadrimester
};

const TPecaPlanejamento& PECA_PLANEJAMENTO(Peca peca);

// Creates the root of a new planning document in `doc` (std::logic_error when it has one): the court's
// namespaces from `baseNamespace` (missing, an error that names the setting) and the schema reference
// "../pecasplanejamento/" + `esquema` + ".XSD".
TXMLNode CRIA_PECA_PLANEJAMENTO(TXMLDocument& doc, Peca peca, std::string_view baseNamespace,
                                std::string_view esquema);

// The file name of a document other than the Cadastro Planejamento:
// "AUDESP_LOA_ATUALIZADO_2011_02QUAD_A.XML", "AUDESP_LDO_INICIAL_2011_A.XML". `quadrimestre` 1 to 3 for the
// updated documents (std::invalid_argument otherwise); the updated LDO and LOA files are named "ATUALIZADO"
// although their roots are "...Atualizada".
std::string ARQUIVO_PECA(Peca peca, std::string_view ano, int quadrimestre);

// The budget cycle of a plan that starts in `anoInicio`: 2006-2009 "1", 2010-2013 "2", 2014-2017 "3",
// 2018-2021 "4"; any other year (or no year) none (empty).
std::string CICLO_ORCAMENTO(std::string_view anoInicio);

}  // namespace planejamento
