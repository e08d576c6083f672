/*
 * Places the year of the LDO law within the four years of the PPA law and returns the column name,
 * exercise or law code asked for. LEI_BASE reads both through the shared dm.CdsLdo, so it copies
 * the row out before closing.
 */
#include "common/Funcoes.h"
#include "database/TDM.h"

std::optional<LEI_BASE_PPA> LEI_BASE(TDM& dm, const std::string& modulo) {
    data::DataSet& ds = dm.CdsLdo;
    ds.Close();
    ds.SetCommandText(
        "SELECT FIRST 1 CODLEI, ANOINI FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = :MODULO "
        "ORDER BY CODLEI");
    ds.ClearParams();
    ds.SetParam("MODULO", modulo);
    ds.Open();
    std::optional<LEI_BASE_PPA> lei;
    if (!ds.IsEmpty()) {
        ds.First();
        lei = LEI_BASE_PPA{ds["CODLEI"].AsInteger(), ds["ANOINI"].IntegerOrNull()};
    }
    ds.Close();
    return lei;
}

std::string CAMPO_ANO_PPA(TDM& dm, const std::string& oque) {
    const std::optional<LEI_BASE_PPA> ldo = LEI_BASE(dm, "LDO");
    int64_t lei = ldo ? ldo->CODLEI : 0;
    // A law without its year places nothing, as no law at all.
    const int64_t anoLdo = ldo && ldo->ANOINI ? *ldo->ANOINI : 1900;
    const std::optional<LEI_BASE_PPA> ppa = LEI_BASE(dm, "PPA");
    std::string campo, meta;
    int64_t exercicio = 0;
    // Without a PPA law the LDO code found above is dropped too.
    if (!ppa) {
        campo = "0000";
        lei = 0;
    } else if (ppa->ANOINI) {
        const int64_t inicio = *ppa->ANOINI;
        // A PPA from 2010 and an LDO of 2011 give k = 1: ANO2, META2 and exercise 2011. Outside 0
        // to 3 the names stay empty and the exercise 0.
        const int64_t k = anoLdo - inicio;
        if (k >= 0 && k <= 3) {
            campo = "ANO" + std::to_string(k + 1);
            meta = "META" + std::to_string(k + 1);
            exercicio = inicio + k;
        }
    }
    if (oque == "CAMPO") return campo;
    if (oque == "EXERC") return std::to_string(exercicio);
    if (oque == "LEI") return std::to_string(lei);
    if (oque == "META") return meta;
    return "";
}
