/*
 * Finds the journal lines whose entry kind INTEIRO turns into NULL and puts each into words for
 * the error log. One query does the selection and a loop builds the texts. The logging function
 * runs that query first and writes its heading only when something came back, so a journal without
 * such lines leaves the log untouched and yields false.
 */
#include "monthly/TiposIlegiveis.h"

#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "platform/data/Values.h"

std::vector<std::string> TIPOS_ILEGIVEIS(TDM& dm, const std::string& entidade,
                                         std::map<std::string, fb::Value> parametros, const fb::Date& fim) {
    // The kind as every comparison reads it: a text of blanks, like NULL, is read as NULL.
    const std::string ilegivel = dm.Colunas.INTEIRO("CONDIA_TCE", "IE", "IE") + " IS NULL";
    data::DataSet q("TIPOS_ILEGIVEIS", &dm.Conexao);
    // The day after the end, for a journal that keeps the time of day too.
    parametros["DIA_APOS_O_FIM"] = fim.AddDays(1);
    // The parentheses keep an OR inside `entidade` from escaping the other conditions. With an end
    // of 31 March the bound is 1 April, exclusive, so an entry of 31 March at 15:00 still counts.
    q.SetCommandText("SELECT SEQUENCIA, IE FROM CONDIA_TCE WHERE " + ilegivel + " AND (" + entidade +
                     ") AND DATAE < :DIA_APOS_O_FIM ORDER BY SEQUENCIA");
    for (const auto& [nome, valor] : parametros) q.SetParam(nome, valor);
    q.Open();
    std::vector<std::string> linhas;
    data::Field& sequencia = q["SEQUENCIA"];
    data::Field& tipo = q["IE"];
    for (q.First(); !q.Eof(); q.Next()) {
        // Trimmed so that NULL and blanks both give "vazio".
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

bool REGISTRA_TIPOS_ILEGIVEIS(LogGeracao& log, TDM& dm, const std::string& entidade,
                              std::map<std::string, fb::Value> parametros, const fb::Date& fim) {
    const std::vector<std::string> linhas = TIPOS_ILEGIVEIS(dm, entidade, std::move(parametros), fim);
    if (linhas.empty()) return false;
    log.Erro("Lançamentos do diário com o tipo de lançamento ilegível, deixados fora dos arquivos:");
    for (const std::string& l : linhas) log.Erro(l);
    return true;
}
