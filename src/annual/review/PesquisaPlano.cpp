/*
 * Builds and runs the SQL that lists chart accounts with their journal balance, and answers the
 * lookups around that list: distinct filter values, one account by exact code, and names by group,
 * code or entity. The list goes into the caller's dataset, whose command and parameters are
 * replaced; each lookup opens a local dataset on the connection of dm and returns plain values.
 * Where a single row is sought and none exists, the default result comes back with achou false.
 */
#include "annual/review/PesquisaPlano.h"

#include <utility>

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "platform/data/Values.h"

namespace revisao {

namespace {

std::vector<std::string> Coluna(TDM& dm, const std::string& sql) {
    data::DataSet q("QrAux", &dm.Conexao);
    q.SetCommandText(sql);
    q.Open();
    std::vector<std::string> r;
    for (q.First(); !q.Eof(); q.Next()) r.push_back(q.Fields(0).AsString());
    return r;
}

// The name is compared as bound text, so it must be in upper case, as Firebird stores unquoted
// names.
bool ExisteTabela(TDM& dm, const char* nome) {
    data::DataSet q("QrAux", &dm.Conexao);
    q.SetCommandText("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T");
    q.SetParam("T", std::string(nome));
    q.Open();
    return q["N"].AsInteger() > 0;
}

// Only the absence of a row leaves achou false; a row whose first column is NULL still counts as
// found.
NomeVinculo Primeiro(TDM& dm, const std::string& sql,
                     const std::vector<std::pair<std::string, std::string>>& p) {
    data::DataSet q("qrAtualiza", &dm.Conexao);
    q.SetCommandText(sql);
    for (auto& [n, v] : p) q.SetParam(n, v);
    q.Open();
    if (q.Eof()) return {};
    return {true, q.Fields(0).AsString()};
}

}  // namespace

void PESQUISA_PLANO(data::DataSet& ds, const FiltroPlano& f) {
    std::string onde;
    std::vector<std::pair<std::string, std::string>> params;
    // The first condition opens the WHERE and later ones chain with AND, so the filters may come
    // in any combination.
    auto soma = [&](const std::string& cond) { onde += (onde.empty() ? " WHERE " : " AND ") + cond; };
    if (!f.codigo.empty()) {
        soma("P.BALCO STARTING WITH :CODIGO");
        params.emplace_back("CODIGO", f.codigo);
    } else {
        if (!f.titulo.empty()) {
            CONDICAO_SQL c = FILTRO_LIKE("P.TITCO", f.titulo, "TIT");
            soma("(" + c.texto + ")");
            for (auto& p : c.parametros) params.push_back(p);
        }
        if (!f.sistema.empty()) {
            soma("(P.GRUPO IS NULL OR P.GRUPO = '' OR P.GRUPO = :SISTEMA)");
            params.emplace_back("SISTEMA", f.sistema);
        }
        if (!f.detalhe.empty()) {
            soma("P.ESPECIFIC = :DETALHE");
            params.emplace_back("DETALHE", f.detalhe);
        }
    }
    // Outside the else above, so it narrows a code search too, unlike title, system and detail.
    if (f.usuario) soma("P.USUARIO IS NOT NULL");
    // The journal is summed per account before the join, so each chart row meets at most one
    // balance row. The entity condition stays in here: in the outer WHERE it would drop accounts
    // without entries, which the LEFT JOIN keeps with a NULL SALDO.
    std::string saldos =
        "SELECT BALCO, " + SOMA_SQL("DEBIT") + " - " + SOMA_SQL("CREDI") + " AS SALDO FROM CONDIA_TCE";
    if (!f.empresa.empty()) saldos += " WHERE UG = :UG";
    saldos += " GROUP BY BALCO";
    ds.Close();
    ds.ClearParams();
    ds.SetCommandText(
        "SELECT P.BALCO, P.TIPO, P.TITCO, P.D_C, P.GRUPO, P.ESPECIFIC, P.USUARIO, P.FUNCAO, S.SALDO FROM "
        "CONPLA_TCE P LEFT JOIN (" +
        saldos + ") S ON S.BALCO = P.BALCO" + onde + " ORDER BY P.BALCO");
    for (auto& [n, v] : params) ds.SetParam(n, v);
    if (!f.empresa.empty()) ds.SetParam("UG", data::ToInteger(data::Value(f.empresa)));
    ds.Open();
}

std::vector<std::string> SISTEMAS_PLANO(TDM& dm) {
    return Coluna(
        dm, "SELECT DISTINCT GRUPO FROM CONPLA_TCE WHERE GRUPO IS NOT NULL AND GRUPO <> '' ORDER BY GRUPO");
}

std::vector<std::string> DETALHES_PLANO(TDM& dm) {
    if (!ExisteTabela(dm, "GRUPO") || !ExisteTabela(dm, "PLANO_TCE")) return {};
    return Coluna(
        dm,
        "SELECT DISTINCT P.ESPECIFIC FROM GRUPO G INNER JOIN PLANO_TCE P ON P.CONTA = G.CONTA WHERE "
        "P.ESPECIFIC IS NOT NULL ORDER BY P.ESPECIFIC");
}

ContaPlano CONTA_PLANO(TDM& dm, const std::string& balco) {
    data::DataSet q("qrAtualiza", &dm.Conexao);
    q.SetCommandText("SELECT BALCO, TIPO, TITCO FROM CONPLA_TCE WHERE BALCO = :B");
    q.SetParam("B", balco);
    q.Open();
    if (q.Eof()) return {};
    return {true, q["BALCO"].AsString(), q["TIPO"].AsString(), q["TITCO"].AsString()};
}

NomeVinculo NOME_GRUPO(TDM& dm, const std::string& grupo) {
    return Primeiro(
        dm, "SELECT FIRST 1 VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO STARTING WITH :G ORDER BY VINGRUPO",
        {{"G", grupo}});
}

// Both texts match as prefixes and the lowest row wins: with codes 1 and 12 in a group, typing 1
// finds 1, as the shorter text sorts first.
NomeVinculo NOME_CODIGO(TDM& dm, const std::string& grupo, const std::string& codigo) {
    return Primeiro(
        dm,
        "SELECT FIRST 1 VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO STARTING WITH :G AND VINCODIGO "
        "STARTING WITH :C ORDER BY VINGRUPO, VINCODIGO",
        {{"G", grupo}, {"C", codigo}});
}

NomeVinculo NOME_EMPRESA(TDM& dm, const std::string& empresa) {
    if (!E_NUMERICO(empresa) || empresa.empty()) return {};
    data::DataSet q("qrAtualiza", &dm.Conexao);
    q.SetCommandText("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :E");
    q.SetParam("E", data::ToInteger(data::Value(empresa)));
    q.Open();
    if (q.Eof()) return {};
    return {true, q["NOME"].AsString()};
}

}  // namespace revisao
