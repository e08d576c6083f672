/*
 * Collects three lists of names from the database and hands them to the spreadsheet behind
 * Planilha. EXPORTA checks the file and asks the user before FOLHAS runs any query, so a refusal
 * costs no database work. FOLHAS runs the three queries, then takes out of the UE list the names
 * already in the UO list. A failure raised by a query or by the spreadsheet leaves EXPORTA before
 * the closing message.
 */
#include "dialogs/ExportaEntidade.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "database/TDM.h"
#include "platform/data/DataSet.h"
#include "platform/ui/UserInterface.h"

namespace {

// Names are grouped so that each is written once; the order is that of the first row bearing the name.
const char* kSqlOrg =
    "SELECT E.NOME, MIN(E.TIPO) AS TIPO, MIN(E.EMPRESA) AS EMPRESA FROM TABEMPRESA E "
    "WHERE EXISTS (SELECT 1 FROM DESDIS D WHERE D.EMPRESA = E.EMPRESA) "
    "GROUP BY E.NOME ORDER BY 2, 3";
// The smallest power and organ of a name is its sort key: a name found under keys 0102 and 0201
// appears once, at 0102. ORDER BY 2 refers to this second column.
const char* kSqlUo =
    "SELECT O.NOME, MIN(O.PODER || O.ORGAO) AS CHAVE FROM TABORGAO O "
    "WHERE EXISTS (SELECT 1 FROM DESORC D WHERE D.PODER = O.PODER AND D.ORGAO = O.ORGAO) "
    "GROUP BY O.NOME ORDER BY 2";
const char* kSqlUe =
    "SELECT U.NOME, MIN(U.PODER || U.ORGAO || U.UNIDADE) AS CHAVE FROM TABUNIDADE U "
    "WHERE U.UNIDADE <> '00' AND EXISTS (SELECT 1 FROM DESORC D "
    "WHERE D.PODER = U.PODER AND D.ORGAO = U.ORGAO AND D.UNIDADE = U.UNIDADE) "
    "GROUP BY U.NOME ORDER BY 2";

// The query lives only while its names are read: closed and released however the reading ends.
std::vector<std::string> Nomes(TDM& dm, const char* sql) {
    data::DataSet q("QrExporta", &dm.Conexao);
    q.SetCommandText(sql);
    q.Open();
    std::vector<std::string> nomes;
    for (; !q.Eof(); q.Next()) nomes.push_back(q["NOME"].AsString());
    return nomes;
}

}  // namespace

ExportaEntidade::ExportaEntidade(TDM& dm, Planilha& planilha) : dm_(dm), planilha_(planilha) {}

std::vector<FolhaPlanilha> ExportaEntidade::FOLHAS() {
    std::vector<std::string> org = Nomes(dm_, kSqlOrg);
    std::vector<std::string> uo = Nomes(dm_, kSqlUo);
    std::vector<std::string> ue = Nomes(dm_, kSqlUe);
    // Must be built before uo is moved into the result below, which would leave the vector without
    // its names.
    std::set<std::string> orgaos(uo.begin(), uo.end());
    // Compares whole names exactly, so a difference in case or spacing keeps the unit in the list.
    std::erase_if(ue, [&](const std::string& n) { return orgaos.count(n) > 0; });
    // A sheet without names is still returned, with an empty list; PREENCHE skips it.
    return {{"ORG", COLUNA, LINHA_INICIAL, std::move(org)},
            {"UO", COLUNA, LINHA_INICIAL, std::move(uo)},
            {"UE", COLUNA, LINHA_INICIAL, std::move(ue)}};
}

bool ExportaEntidade::EXPORTA(const std::string& arquivo) {
    if (arquivo.empty()) return false;
    auto& ui = dm_.UI();
    std::error_code ec;
    // With the error code argument, a path that cannot be examined gives false instead of an
    // exception and gets the same message as a missing file.
    if (!std::filesystem::is_regular_file(arquivo, ec)) {
        ui.Box("Atenção", "O Caminho da Planilha informado não existe !", ui::Icon::Error);
        return false;
    }
    if (ui.Box("Atenção", "Exportar Entidades para planilha?", ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return false;
    planilha_.PREENCHE(arquivo, FOLHAS());
    ui.Box("Atenção",
           "O sistema exportou para a planilha somente os nomes das Entidades, UOs, UEs. É necessário completar a "
           "planilha com os tipos de cada entidade e unidade e também suas  !",
           ui::Icon::Warning);
    return true;
}
