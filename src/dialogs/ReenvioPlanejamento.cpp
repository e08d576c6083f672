/*
 * Lists the records marked for resending and sets or clears that mark in three tables. A table of
 * descriptions, indexed by the cadastro number, supplies the list statement, the table name and
 * the key, so the methods hold no table names of their own. Abre loads the list, ChaveAtual takes
 * the key of its current row, and Marca or Desmarca update by that key. The updates go straight to
 * the connection, so the list shows them only after Abre runs again.
 */
#include "dialogs/ReenvioPlanejamento.h"

#include <stdexcept>

#include "database/TDM.h"
#include "platform/data/Values.h"

namespace {

// The names in chave must be those used in onde, in the order ChaveAtual returns the values.
struct Registro {
    const char* lista;
    const char* tabela;
    const char* onde;                // the key's condition
    std::vector<const char*> chave;  // the key's parameters, in the order of the key
};

const Registro& De(int cadastro) {
    // The position is the cadastro number: 0 programs, 1 actions, 2 legislation. Reordering the
    // entries would send updates to another table.
    static const Registro registros[] = {
        {"SELECT distinct A.PROGRAMA, A.NOME, A.TIPOREENVIO AS STATUS FROM TABPROGRAMA A INNER JOIN "
         "PPA_PROGRAMA B ON B.PROGRAMA = A.PROGRAMA WHERE A.REENVIO = 'S' ",
         "TABPROGRAMA",
         " WHERE PROGRAMA = :PROGRAMA",
         {"PROGRAMA"}},
        {"SELECT distinct A.PROJATIV, A.NOME, A.TIPOREENVIO AS STATUS FROM TABPROJATIV A INNER JOIN "
         "PPA_ACOES "
         "B ON B.PROJATIV = A.PROJATIV WHERE A.REENVIO = 'S' ",
         "TABPROJATIV",
         " WHERE PROJATIV = :PROJATIV",
         {"PROJATIV"}},
        {"SELECT A.NUMERO AS LEGISLACAO, a.ANO, A.TIPO, A.DTPUBL, A.DTVIGE, A.TIPOREENVIO AS STATUS FROM "
         "LEGIS_AUDESP A WHERE A.REENVIO = 'S' ",
         "LEGIS_AUDESP",
         " WHERE NUMERO = :NUMERO AND ANO = :ANO AND TIPO = :TIPO",
         {"NUMERO", "ANO", "TIPO"}},
    };
    if (cadastro < 0 || cadastro > 2) throw std::invalid_argument("cadastro de reenvio desconhecido");
    return registros[cadastro];
}

std::map<std::string, fb::Value> Parametros(const Registro& r, const ReenvioPlanejamento::Chave& chave) {
    // Values are paired with names by position, so {"12", "2010", "1"} becomes NUMERO, ANO and
    // TIPO. A key of another size is refused before any statement runs, including the empty one
    // ChaveAtual returns when there is no row.
    if (chave.size() != r.chave.size())
        throw std::invalid_argument("chave incompleta do cadastro de reenvio");
    std::map<std::string, fb::Value> p;
    for (size_t i = 0; i < chave.size(); ++i) p[r.chave[i]] = chave[i];
    return p;
}

}  // namespace

ReenvioPlanejamento::ReenvioPlanejamento(TDM& dm) : cdsQuery("cdsQuery", &dm.Conexao), dm_(dm) {}

void ReenvioPlanejamento::Abre(int cadastro) {
    cdsQuery.Close();
    cdsQuery.SetCommandText(De(cadastro).lista);
    cdsQuery.Open();
}

std::string ReenvioPlanejamento::TextoStatus() const {
    if (!cdsQuery.Active()) return {};
    return TEXTO_MARCADOS_REENVIO(cdsQuery.RecordCount());
}

ReenvioPlanejamento::Chave ReenvioPlanejamento::ChaveAtual() {
    if (!cdsQuery.Active() || cdsQuery.IsEmpty()) return {};
    Chave c;
    // Only the legislation list has a field with this alias, so its presence tells that the key
    // has three parts. In the other two lists the key is the first column.
    if (cdsQuery.FindField("LEGISLACAO")) {
        c = {cdsQuery["LEGISLACAO"].AsString(), cdsQuery["ANO"].AsString(), cdsQuery["TIPO"].AsString()};
    } else {
        c = {cdsQuery.Fields(0).AsString()};
    }
    if (data::Trim(c[0]).empty()) return {};
    return c;
}

void ReenvioPlanejamento::Marca(int cadastro, char status, const Chave& chave) {
    const Registro& r = De(cadastro);
    auto p = Parametros(r, chave);
    // The status is bound as a text of one character; the lists return it as STATUS.
    p["STATUS"] = std::string(1, status);
    dm_.Conexao.Execute(
        std::string("UPDATE ") + r.tabela + " SET REENVIO = 'S', TIPOREENVIO = :STATUS" + r.onde, p);
}

void ReenvioPlanejamento::MarcaTodos(int cadastro, char status) {
    // There is no key condition, so the whole table is marked, not just the rows in the open list.
    dm_.Conexao.Execute(
        std::string("UPDATE ") + De(cadastro).tabela + " SET REENVIO = 'S', TIPOREENVIO = :STATUS",
        {{"STATUS", std::string(1, status)}});
}

void ReenvioPlanejamento::Desmarca(int cadastro, const Chave& chave) {
    const Registro& r = De(cadastro);
    dm_.Conexao.Execute(
        std::string("UPDATE ") + r.tabela + " SET REENVIO = NULL, TIPOREENVIO = NULL" + r.onde,
        Parametros(r, chave));
}

void ReenvioPlanejamento::DesmarcaTodos(int cadastro) {
    dm_.Conexao.Execute(std::string("UPDATE ") + De(cadastro).tabela +
                        " SET REENVIO = NULL, TIPOREENVIO = NULL");
}
