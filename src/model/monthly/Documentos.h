// Creation of the three monthly documents in the frame every AUDESP document shares (model/Documento.h):
// root, namespaces and schema of each. The generators then fill `Descritor` and their sections and hand the
// document to SALVA_XML with the closing-period suffix.
#pragma once

#include <string_view>

#include "model/monthly/CadastrosContabeis.h"
#include "model/monthly/ContasContabeis.h"
#include "model/monthly/ContasCorrentes.h"

namespace mensal {

// `baseNamespace` is the scheme and host of the court's namespaces (the installation's NAMESPACE setting;
// missing, it is an error that names the setting). `ano` is the exercise (CADCLI.MEXER); `mes` (1 to 14)
// chooses the schema of the closing periods. A month outside 1 to 14 throws std::invalid_argument. `doc`
// must be new (no root yet).
TXMLCadastrosContabeis_t CRIA_CADASTROS_CONTABEIS(TXMLDocument& doc, std::string_view baseNamespace, int ano);
TXMLBalanceteContabilGeral_t CRIA_CONTAS_CONTABEIS(TXMLDocument& doc, std::string_view baseNamespace, int ano,
                                                   int mes);
TXMLDetalheMovimentoMensal_t CRIA_CONTAS_CORRENTES(TXMLDocument& doc, std::string_view baseNamespace, int ano,
                                                   int mes);

}  // namespace mensal
