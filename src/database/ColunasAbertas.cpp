#include "database/ColunasAbertas.h"

#include "platform/data/Values.h"

namespace {

// The text of a column read as a whole number, NULL when it is not one. Nine digits at most: every such
// code fits an INTEGER. A sign is allowed: the registers mark last exercise's files with month "-1".
std::string TextoInteiro(const std::string& r) {
    return "CASE WHEN TRIM(" + r + ") SIMILAR TO '[-]?[0-9]{1,9}' THEN CAST(TRIM(" + r + ") AS INTEGER) END";
}

}  // namespace

bool ColunasAbertas::Texto(const std::string& tabela, const std::string& coluna) {
    const std::string nome = tabela + "." + coluna;
    auto it = texto_.find(nome);
    if (it != texto_.end()) return it->second;
    // 14 CHAR, 37 VARCHAR (the engine's codes of its field types).
    fb::Value tipo = db_.Scalar(
        "SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
        "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = :TABELA AND R.RDB$FIELD_NAME = :COLUNA",
        {{"TABELA", tabela}, {"COLUNA", coluna}});
    const int64_t t = fb::IsNull(tipo) ? 0 : data::ToInteger(tipo);
    return texto_[nome] = t == 14 || t == 37;
}

std::string ColunasAbertas::INTEIRO(const std::string& tabela, const std::string& coluna,
                                    const std::string& referencia) {
    return Texto(tabela, coluna) ? TextoInteiro(referencia) : referencia;
}

std::string ColunasAbertas::IGUAL(const std::string& tabela, const std::string& coluna,
                                  const std::string& referencia, const std::string& parametro) {
    return INTEIRO(tabela, coluna, referencia) + " = CAST(:" + parametro + " AS INTEGER)";
}

std::string ColunasAbertas::MES_EXERCICIO(const std::string& tabela, const std::string& alias,
                                          const std::string& mes, const std::string& exercicio) {
    return IGUAL(tabela, "MES", alias + "MES", mes) + " AND " +
           IGUAL(tabela, "EXERC", alias + "EXERC", exercicio);
}

std::vector<std::string> ColunasAbertas::TIPOS_ILEGIVEIS(const std::string& entidade,
                                                         std::map<std::string, fb::Value> parametros,
                                                         const fb::Date& fim) {
    // A text of blanks, like NULL, is read as NULL: both meet no comparison.
    const std::string ilegivel = Texto("CONDIA_TCE", "IE") ? TextoInteiro("IE") + " IS NULL" : "IE IS NULL";
    data::DataSet q("TIPOS_ILEGIVEIS", &db_);
    // The day after the end, for a journal that keeps the time of day too.
    parametros["DIA_APOS_O_FIM"] = fim.AddDays(1);
    q.SetCommandText("SELECT SEQUENCIA, IE FROM CONDIA_TCE WHERE " + ilegivel + " AND (" + entidade +
                     ") AND DATAE < :DIA_APOS_O_FIM ORDER BY SEQUENCIA");
    for (const auto& [nome, valor] : parametros) q.SetParam(nome, valor);
    q.Open();
    std::vector<std::string> linhas;
    data::Field& sequencia = q["SEQUENCIA"];
    data::Field& tipo = q["IE"];
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string valor = data::Trim(tipo.AsString());
        linhas.push_back("CONDIA_TCE.IE (tipo de lançamento) " +
                         (valor.empty() ? std::string("vazio")
                                        : "com o valor \"" + valor + "\", que não é um número inteiro,") +
                         " no lançamento de CONTROLE " + data::Trim(sequencia.AsString()) +
                         ": o registro ficou fora do cálculo.");
    }
    q.Close();
    return linhas;
}

std::string VALOR_SQL(const std::string& coluna) { return "CAST(" + coluna + " AS NUMERIC(18,4))"; }

std::string ARREDONDA_SQL(const std::string& soma) { return "CAST(" + soma + " AS NUMERIC(18,2))"; }

std::string SOMA_SQL(const std::string& coluna) {
    return ARREDONDA_SQL("COALESCE(SUM(" + VALOR_SQL(coluna) + "), 0)");
}
