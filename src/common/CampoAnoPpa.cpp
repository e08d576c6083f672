#include "common/Funcoes.h"
#include "database/TDM.h"

std::string CAMPO_ANO_PPA(TDM& dm, const std::string& oque) {
    data::DataSet& ldo = dm.CdsLdo;
    ldo.Close();
    ldo.SetCommandText("SELECT * FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'LDO'");
    ldo.Open();
    int64_t lei = 0, anoLdo = 1900;
    if (!ldo.IsEmpty()) {
        ldo.First();
        lei = ldo["CODLEI"].AsInteger();
        anoLdo = ldo["ANOINI"].AsInteger();
    }
    ldo.Close();
    ldo.SetCommandText("SELECT * FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'PPA'");
    ldo.Open();
    std::string campo, meta;
    int64_t exercicio = 0;
    if (ldo.IsEmpty()) {
        campo = "0000";
        lei = 0;
    } else {
        ldo.First();
        int64_t inicio = ldo["anoini"].AsInteger();
        int64_t k = anoLdo - inicio;
        if (k >= 0 && k <= 3) {
            campo = "ANO" + std::to_string(k + 1);
            meta = "META" + std::to_string(k + 1);
            exercicio = inicio + k;
        }
    }
    ldo.Close();
    if (oque == "CAMPO") return campo;
    if (oque == "EXERC") return std::to_string(exercicio);
    if (oque == "LEI") return std::to_string(lei);
    if (oque == "META") return meta;
    return "";
}
