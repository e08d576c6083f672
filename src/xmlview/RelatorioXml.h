// The XML data report: every record element of an AUDESP file becomes one row of the data module's table
// Qrb (text fields and attributes in two running texts, account, balances and natures in columns), and one
// of five landscape layouts prints the rows. The walk is generic: it knows only the containers whose
// children are records and the names of the balance elements.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <libxml/tree.h>

#include "platform/report/Report.h"

class TDM;

namespace xmlview {

class RelatorioXml {
public:
    explicit RelatorioXml(TDM& dm);

    // "Visualizar dados": reads the file, walks it and builds the layout its schema reference calls for
    // (asking how to group a current-accounts file). Nothing when the user cancels or the file cannot be
    // shown (the user was told why). Raises std::runtime_error when the file is not well-formed XML.
    std::optional<report::Report> VISUALIZAR_DADOS(const std::string& arquivo);

    // The steps of the walk over a document; rows go to the data module's Qrb.
    void PERCORRE_XML_RELATORIO(xmlNode* E);
    void INICIA_LINHA_XML(xmlNode* E);
    void LIMPA_CAMPOS_XML();
    void LE_CAMPOS_XML(xmlNode* X);
    void GRAVA_LINHA_RELATORIO();
    void CRIA_TABELA_RELATORIO();

    // The five layouts, printed from Qrb in its current order and filter.
    report::Report CADASTROS();
    report::Report RELATORIO_TAG();
    report::Report RELATORIO_CONTA();
    report::Report CONTA_CONTABIL();
    report::Report PLANEJAMENTO(const std::string& tipo);

    std::string referencia;  // the document's schema reference, as read
    std::string arquivo;     // the file's path, printed in the footers

private:
    report::Report Base(const std::string& titulo);
    report::Report PorTag(report::Report r);
    report::Report Correntes(const char* grupo, const char* rotuloTotal);

    TDM& dm_;
    bool modoContabil_ = false;
    std::string tag_, campos_, corrente_, conta_, entidade_;
    std::string natInicial_, natFinal_, saldoInicial_, credito_, debito_, saldoFinal_;
    // Each value's element and line in the file, by the element's upper-case name: where an error points.
    std::map<std::string, std::pair<std::string, long>> ondeValor_;
};

}  // namespace xmlview
