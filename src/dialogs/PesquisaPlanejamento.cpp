/*
 * Builds the searches for programs and actions from one SELECT that differs only in table and
 * column names. De picks the names, Lista assembles the text, and the callers add at most one
 * condition. The two fixed definitions list everything, while PESQUISA_PLANO reopens a dataset
 * filtered by what was typed.
 */
#include "dialogs/PesquisaPlanejamento.h"

#include "platform/data/Values.h"

namespace {

struct Tabelas {
    const char* registro;
    const char* plano;
    const char* codigo;
};

const Tabelas& De(PesquisaPlano qual) {
    static const Tabelas programas{"TABPROGRAMA", "PPA_PROGRAMA", "PROGRAMA"};
    static const Tabelas acoes{"TABPROJATIV", "PPA_ACOES", "PROJATIV"};
    return qual == PesquisaPlano::Programas ? programas : acoes;
}

// The join keeps only registered codes that the plan table uses, and DISTINCT folds the repeats it
// gives when a code has several plan rows. The condition must bring its own leading space and
// WHERE.
std::string Lista(PesquisaPlano qual, const std::string& condicao) {
    const Tabelas& t = De(qual);
    const std::string c = t.codigo;
    return "SELECT DISTINCT A." + c + ", A.NOME FROM " + t.registro + " A INNER JOIN " + t.plano +
           " B ON B." + c + " = A." + c + condicao + " ORDER BY A." + c;
}

}  // namespace

const DefinicaoPesquisa& PESQUISA_PROGRAMAS() {
    // Static because the definition below is given a pointer to this text, and declared first so
    // that it exists by then.
    static const std::string sql = Lista(PesquisaPlano::Programas, "");
    static const DefinicaoPesquisa d{"TFrmPesqPrograma", "Programas",
                                     sql.c_str(),        {{"PROGRAMA", "PROGRAMA"}, {"NOME", "NOME"}},
                                     "&Confirmar",       "Cancela&r"};
    return d;
}

const DefinicaoPesquisa& PESQUISA_ACOES() {
    static const std::string sql = Lista(PesquisaPlano::Acoes, "");
    static const DefinicaoPesquisa d{"TFrmPesqProjativ", "Ações",
                                     sql.c_str(),        {{"PROJATIV", "PROJATIV"}, {"NOME", "NOME"}},
                                     "&Confirmar",       "Cancela&r"};
    return d;
}

void PESQUISA_PLANO(data::DataSet& ds, PesquisaPlano qual, bool porCodigo, const std::string& texto) {
    ds.Close();
    // Parameters of an earlier search are dropped, since the unfiltered statement has no :TEXTO.
    ds.ClearParams();
    if (data::Trim(texto).empty()) {
        ds.SetCommandText(Lista(qual, ""));
    } else if (porCodigo) {
        ds.SetCommandText(Lista(qual, std::string(" WHERE A.") + De(qual).codigo + " = :TEXTO"));
        ds.SetParam("TEXTO", texto);
    } else {
        ds.SetCommandText(Lista(qual, " WHERE A.NOME LIKE :TEXTO"));
        // Finds the text anywhere in the name: "ESCOLA" becomes "%ESCOLA%". A percent sign or
        // underscore typed by the user also works as a wildcard.
        ds.SetParam("TEXTO", "%" + texto + "%");
    }
    ds.Open();
}
