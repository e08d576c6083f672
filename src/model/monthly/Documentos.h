// Creation of the three monthly documents: the document settings, the root with its namespaces and the
// schema reference. The generators then fill `Descritor` and their sections and hand the document to
// SALVA_XML with the closing-period suffix.
#pragma once

#include <string_view>

#include "model/monthly/CadastrosContabeis.h"
#include "model/monthly/ContasContabeis.h"
#include "model/monthly/ContasCorrentes.h"

// `baseNamespace` is the scheme and host of the court's namespaces (a setting of the installation); each
// namespace is that base followed by "/audesp/xml/" and the family's name. `ano` is the exercise
// (CADCLI.MEXER); `mes` (1 to 14) chooses the schema of the closing periods. A month outside 1 to 14 throws
// std::invalid_argument. `doc` must be new (no root yet).
TXMLCadastrosContabeis_t CRIA_CADASTROS_CONTABEIS(TXMLDocument& doc, std::string_view baseNamespace, int ano);
TXMLBalanceteContabilGeral_t CRIA_CONTAS_CONTABEIS(TXMLDocument& doc, std::string_view baseNamespace, int ano,
                                                   int mes);
TXMLDetalheMovimentoMensal_t CRIA_CONTAS_CORRENTES(TXMLDocument& doc, std::string_view baseNamespace, int ano,
                                                   int mes);
