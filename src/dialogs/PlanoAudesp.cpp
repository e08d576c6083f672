/*
 * Fills an empty chart of accounts from an XML file when its dataset opens, for clients in the
 * state of SP only. INSTALA_CARGA_PLANO hooks the handler to the dataset. The load makes two
 * passes over the file: the first writes the accounts, the second derives expense classifications
 * and elements from accounts that begin with 3. Both passes write through one Gravacao object, and
 * a failed load discards the pending rows and tells the user why.
 */
#include "dialogs/PlanoAudesp.h"

#include <filesystem>
#include <stdexcept>

#include "database/Caminhos.h"
#include "database/TDM.h"
#include "platform/data/Values.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"

namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Completes TABCATEC (and TABELEMENTO) from one expense account of nine digits.
void CLASSIFICACAO_DA_CONTA(TDM& dm, const std::string& conta, const std::string& descr) {
    // The digits are cut by position: "331903011" gives category 3, group 1, modality 90, element
    // 30 and breakdown 11. The leading digit is not stored, and digits after the ninth are
    // ignored.
    if (conta.size() < 9) return;
    std::string categoria = conta.substr(1, 1), grupo = conta.substr(2, 1), modalidade = conta.substr(3, 2),
                elemento = conta.substr(5, 2), desdobro = conta.substr(7, 2);
    // Without element and breakdown the account is only a heading above the classifications, so
    // nothing is recorded for it.
    if (elemento == "00" && desdobro == "00") return;
    data::DataSet& catec = dm.CdsCatec;
    // A classification already present only has its name updated. The element table is looked at
    // only after a new classification is added.
    if (catec.Locate("CATEGORIA;GRUPO;MODALIDADE;ELEMENTO;DESDOBRO",
                     {categoria, grupo, modalidade, elemento, desdobro})) {
        catec.Edit();
        catec["NOME"] = " " + descr;
        catec.Post();
        return;
    }
    catec.Append();
    catec["CATEGORIA"] = categoria;
    catec["GRUPO"] = grupo;
    catec["MODALIDADE"] = modalidade;
    catec["ELEMENTO"] = elemento;
    catec["DESDOBRO"] = desdobro;
    catec["NOME"] = " " + descr;
    catec.Post();
    data::DataSet& elem = dm.CdsElemento;
    if (!elem.Locate("ELEMENTO", {elemento})) {
        elem.Append();
        elem["ELEMENTO"] = elemento;
        elem["NOME"] = descr;
        elem.Post();
    }
}

}  // namespace

void CdsConpla_TceAfterOpen(TDM& dm) {
    if (!dm.QrCliente.Active()) dm.QrCliente.Open();
    if (dm.QrCliente.IsEmpty() || data::UpperText(Trim(dm.QrCliente["EST"].AsString())) != "SP") return;

    std::string pasta = CAMINHO_ARQUIVOS(dm.ExeFolder(), "TD");
    std::string arquivo = pasta + "PLANO_AUDESP.XML";
    if (!dm.CdsCatec.Active()) dm.CdsCatec.Open();

    data::DataSet& plano = dm.CdsConpla_Tce;
    // Rows already present mean an earlier load was completed, so the chart is only put in account
    // order.
    if (!plano.IsEmpty()) {
        plano.SetIndexFieldNames("BALCO");
        return;
    }
    // The search ignores the case of the file name, which matters on file systems that tell cases
    // apart. The messages show the expected path, not the one found.
    std::string encontrado = ini::FindFileNoCase(pasta, "PLANO_AUDESP.XML");
    if (!std::filesystem::exists(encontrado)) {
        dm.UI().Box("Atenção",
                    "O arquivo PLANO_AUDESP.XML não foi encontrado no caminho " + arquivo +
                        ". Atualize a o arquivo VORLIS (Definição de tabelas)!",
                    ui::Icon::Warning);
        return;
    }

    std::string motivo;
    try {
        data::DataSet arq("PLANO_AUDESP");
        arq.LoadFromFile(encontrado);
        int mexer = static_cast<int>(dm.QrCliente["MEXER"].AsInteger());
        // Elements are only needed for exercises after 2005, the same test that guards the second
        // pass; CLASSIFICACAO_DA_CONTA expects this dataset to be open by then.
        if (mexer > 2005 && !dm.CdsElemento.Active()) dm.CdsElemento.Open();

        Gravacao gravacao(dm);
        for (arq.First(); !arq.Eof(); arq.Next()) {
            plano.Append();
            plano["BALCO"] = arq["CONTA"].AsString();
            plano["TITCO"] = arq["DESCR"].AsString();
            plano["D_C"] = arq["NATUR"].AsString();
            plano["TIPO"] = arq["TIPO"].AsString();
            plano["GRUPO"] = arq["SISTEMA"].AsString();
            plano["ESPECIFIC"] = arq["CONTACORRENTE"].AsString();
            plano["FUNCAO"] = arq["FUNCAO"].AsString();
            plano.Post();
        }
        int erros = gravacao.Aplica(plano);
        // Classifications are derived only when no account was refused. The file is then read
        // again from its first row.
        if (erros == 0 && mexer > 2005) {
            for (arq.First(); !arq.Eof(); arq.Next()) {
                std::string conta = Trim(arq["CONTA"].AsString());
                if (conta.empty() || conta[0] != '3') continue;
                CLASSIFICACAO_DA_CONTA(dm, conta, arq["DESCR"].AsString());
                // a new element is written at once, inside the load's transaction
                erros += gravacao.Aplica(dm.CdsElemento);
            }
            erros += gravacao.Aplica(dm.CdsCatec);
        }
        if (gravacao.Conclui()) {
            plano.SetIndexFieldNames("BALCO");
            return;
        }
        motivo = std::to_string(erros) + " registro(s) recusado(s) pelo banco de dados";
    } catch (const data::Abort&) {
        // An abort goes on to the caller and does not show the failure message below.
        throw;
    } catch (const std::exception& e) {
        motivo = e.what();
    }
    // Nothing of the load stays: the datasets forget what they held so the chart reads empty again.
    plano.CancelUpdates();
    // Closing these two drops their rows held in memory; a later load opens them again because it
    // tests Active first.
    dm.CdsCatec.Close();
    dm.CdsElemento.Close();
    dm.UI().Box("Atenção",
                "O plano de contas do arquivo " + arquivo + " não foi carregado.\rMotivo: " + motivo +
                    "\rA carga será feita novamente na próxima vez que o sistema for iniciado.",
                ui::Icon::Error);
}

void INSTALA_CARGA_PLANO(TDM& dm) {
    // The handler keeps a reference to dm, not a copy, so dm has to exist for as long as the
    // dataset can open. Only openings after this call run the load.
    dm.CdsConpla_Tce.AfterOpen = [&dm](data::DataSet&) { CdsConpla_TceAfterOpen(dm); };
}
