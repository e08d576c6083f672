#include "planning/OrcamentoLOA.h"

#include <array>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "platform/data/DataSet.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

using data::DataSet;

namespace {

// The transfer forecasts that the fund takes its share of, by the beginning of their code.
constexpr std::array<const char*, 14> kTransferencias = {
    "1722.01.01", "1722.01.02", "1722.01.04", "1721.01.02", "1721.01.05", "1721.01.12", "1721.36",
    "7722.01.01", "7722.01.02", "7722.01.04", "7721.01.02", "7721.01.05", "7721.01.12", "7721.36"};

// The fund's share of a forecast in the exercise `ano`: 2008 was the year of transition (18.33 % of the
// larger transfers, 13.33 % of the others); from 2009 on the share is 20 %; before 2008 there is none.
double Percentual(int ano, const std::string& codre) {
    if (ano >= 2009) return 20;
    if (ano < 2008) return 0;
    static const char* maiores[] = {"722.01.01", "721.01.02", "722.01.04", "721.01.12", "721.36.00"};
    const std::string meio = codre.size() > 1 ? codre.substr(1, 9) : "";
    for (const char* m : maiores)
        if (meio == m) return 18.33;
    return 13.33;
}

}  // namespace

bool DEDUCOES_RECEITA(TDM& dm, const std::string& ano, LogGeracao* log) {
    DataSet& recorc = dm.CdsRecorc;
    DataSet& descontos = dm.CdsDescontos;
    recorc.Close();
    recorc.SetCommandText("SELECT * FROM RECORC WHERE SUBSTRING(CODRE FROM 1 FOR 4) = '9510'");
    recorc.Open();
    descontos.Close();
    descontos.SetCommandText("SELECT * FROM RECORC_DEDUCOES");
    descontos.Open();
    if (!descontos.IsEmpty() || recorc.IsEmpty()) return false;

    const int exercicio = std::stoi(ano);
    Gravacao g(dm);
    try {
        std::string sql = "SELECT CODRE, VINGRUPO, VINCODIGO, TOTOR FROM RECORC WHERE ";
        for (size_t k = 0; k < kTransferencias.size(); ++k)
            sql += std::string(k ? " OR " : "") + "CODRE STARTING WITH '" + kTransferencias[k] + "'";
        DataSet& fontes = dm.qrAtualiza;
        fontes.Close();
        fontes.SetCommandText(sql + " ORDER BY CODRE");
        fontes.Open();
        recorc.First();
        const std::string referencia = recorc["CODRE"].AsString();
        double total = 0;
        for (fontes.First(); !fontes.Eof(); fontes.Next()) {
            const std::string codre = fontes["CODRE"].AsString();
            const double valor =
                -ARREDONDA(fontes["TOTOR"].AsFloat() * Percentual(exercicio, codre) / 100.0, 2);
            descontos.Append();
            descontos["CODRE_REF"] = referencia;
            descontos["CODRE"] = codre;
            descontos["VINGRUPO"] = fontes["VINGRUPO"].AsValue();
            descontos["VINCODIGO"] = fontes["VINCODIGO"].AsValue();
            descontos["VALOR"] = valor;
            descontos.Post();
        }
        for (descontos.First(); !descontos.Eof(); descontos.Next()) total += descontos["VALOR"].AsFloat();
        recorc.Edit();
        recorc["TOTOR"] = ARREDONDA(total, 2);
        recorc.Post();

        if (recorc.ChangeCount() > 0) g.Aplica(recorc);
        if (descontos.ChangeCount() > 0) g.Aplica(descontos);
        if (g.Erros() != 0) {
            dm.UI().Box("Erro", "Erro ao Verificar as Deduções!!!", ui::Icon::Error);
            g.Conclui();  // rolls back
            recorc.CancelUpdates();
            descontos.CancelUpdates();
            if (log)
                log->Erro(
                    "ERRO: Erro ao Verificar as Deduções!!! Nenhuma dedução da receita 9510 foi gravada.");
            return false;
        }
        return g.Conclui();
    } catch (...) {
        // The transaction rolls back as the scope ends; nothing of it may stay pending in the sets.
        recorc.CancelUpdates();
        descontos.CancelUpdates();
        throw;
    }
}

void CORRIGE_RESERVA_CONTINGENCIA(TDM& dm) {
    data::Database& db = dm.Conexao;
    for (const char* tabela : {"DESORC", "DESDIS"}) {
        const std::string t = tabela;
        if (data::ToText(db.Scalar("SELECT COUNT(*) FROM " + t + " WHERE CATEC = '9.9.99.99.99'")) == "0")
            continue;
        // The class is looked for by its code and by its key: a row keyed 9/9/99/99/00 under another code
        // must not make the insert fail.
        const auto existe = db.Scalar(
            "SELECT COUNT(*) FROM TABCATEC WHERE CATEC = '9.9.99.99.00' OR (CATEGORIA = '9' AND GRUPO = '9' "
            "AND MODALIDADE = '99' AND ELEMENTO = '99' AND DESDOBRO = '00')");
        if (data::ToText(existe) == "0")
            db.Execute(
                "INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, NOME) "
                "VALUES ('9', '9', '99', '99', '00', '9.9.99.99.00', :NOME)",
                {{"NOME", std::string("RESERVA DE CONTINGÊNCIA")}});
        db.Execute("UPDATE " + t + " SET DESDOBRO = '00' WHERE CATEC = '9.9.99.99.99'");
    }
}
