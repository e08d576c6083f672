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

std::string VALOR_SQL(const std::string& coluna) { return "CAST(" + coluna + " AS NUMERIC(18,4))"; }

std::string ARREDONDA_SQL(const std::string& soma) { return "CAST(" + soma + " AS NUMERIC(18,2))"; }

std::string SOMA_SQL(const std::string& coluna) {
    return ARREDONDA_SQL("COALESCE(SUM(" + VALOR_SQL(coluna) + "), 0)");
}
