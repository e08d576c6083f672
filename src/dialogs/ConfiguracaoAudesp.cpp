/*
 * Moves the window's values between AUDESP.INI and a ValoresConfiguracao, and switches the flag of
 * an entity in the database. FormShow loads the values and FormClose writes them back under the
 * same keys, so a key changed in one must change in the other. The output folder and the chosen
 * municipality sit in a section named by the client's CNPJ, while the two collector folders sit in
 * PATH and are shared by all clients. The three folder keys end with the exercise, as in DIR2015.
 */
#include "dialogs/ConfiguracaoAudesp.h"

#include "database/Caminhos.h"
#include "database/TDM.h"
#include "platform/ini/IniFile.h"

namespace {
// Strips spaces only, not tabs or line feeds. For "  S " the first and last other characters are
// both at 2, so one character is taken; a blank text gives an empty result.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
}  // namespace

ConfiguracaoAudesp::ConfiguracaoAudesp(TDM& dm) : dm_(dm) {}

std::string ConfiguracaoAudesp::ArquivoIni() const { return ini::FindFileNoCase(dm_.ExeFolder(), "AUDESP.INI"); }

std::string ConfiguracaoAudesp::ENDERECO_PLANILHA() const {
    return ini::IniFile::Load(ArquivoIni()).ReadString("INSTALACAO", "PLANILHA_AUDESP", "");
}

ValoresConfiguracao ConfiguracaoAudesp::FormShow() {
    ValoresConfiguracao v;
    const std::string& y = dm_.ANO_EXERCICIO;
    const std::string& cliente = dm_.CNPJ_CLIENTE;
    ini::IniFile ini = ini::IniFile::Load(ArquivoIni());
    // Folders written by the Windows installation end with a backslash: here they get the host's separator.
    v.rzcaminho = PASTA_LOCAL(ini.ReadString(cliente, "DIR" + y, ""));
    v.Rzcaminhofile = PASTA_LOCAL(ini.ReadString("PATH", "FILETESTE" + y, ""));
    v.Rzcaminhofile2 = PASTA_LOCAL(ini.ReadString("PATH", "FILEPRODUCAO" + y, ""));
    v.SIAFI_CODIGO = ini.ReadString(cliente, "SIAFI_CODIGO", "");
    v.SIAFI_ITEM = ini.ReadInteger(cliente, "SIAFI_ITEM", -1);
    // An empty folder means none is stored for this client and exercise. The default is saved at
    // once, so it is in the file even if FormClose never runs.
    if (v.rzcaminho.empty()) {
        v.rzcaminho = CAMINHO_ARQUIVOS(dm_.ExeFolder(), "D");
        ini.WriteString(cliente, "DIR" + y, v.rzcaminho);
        ini.Save(ArquivoIni());
    }
    // Closed before opening, so that the rows are read again even when a set was already open.
    for (data::DataSet* ds : {&dm_.CdsEntidade, &dm_.CDS_UO, &dm_.CDS_UE}) {
        ds->Close();
        ds->Open();
    }
    return v;
}

void ConfiguracaoAudesp::FormClose(ValoresConfiguracao v) {
    // The folders are kept with the host's closing separator, as every reader appends file names to them.
    v.rzcaminho = PASTA_LOCAL(v.rzcaminho);
    v.Rzcaminhofile = PASTA_LOCAL(v.Rzcaminhofile);
    v.Rzcaminhofile2 = PASTA_LOCAL(v.Rzcaminhofile2);
    const std::string& y = dm_.ANO_EXERCICIO;
    const std::string& cliente = dm_.CNPJ_CLIENTE;
    // The file is loaded again before writing, so the keys of other clients and exercises are
    // carried over into the saved file.
    ini::IniFile ini = ini::IniFile::Load(ArquivoIni());
    ini.WriteString(cliente, "DIR" + y, v.rzcaminho);
    ini.WriteString("PATH", "FILETESTE" + y, v.Rzcaminhofile);
    ini.WriteString("PATH", "FILEPRODUCAO" + y, v.Rzcaminhofile2);
    ini.WriteString(cliente, "SIAFI_CODIGO", v.SIAFI_CODIGO);
    ini.WriteString(cliente, "SIAFI_ITEM", std::to_string(v.SIAFI_ITEM));
    ini.Save(ArquivoIni());
}

std::optional<std::string> ConfiguracaoAudesp::PopupMenu1Popup(int empresa, const std::string& geraAudesp) {
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    // The client's row is read afresh for the comparison; with no client row, the menu opens for
    // any entity.
    if (!dm_.QrCliente.IsEmpty() && dm_.QrCliente["EMPRESA"].AsInteger() == empresa) return std::nullopt;
    return Trim(geraAudesp) == "S" ? "Não permitir geração de Movimento Isolado do Audesp"
                                   : "Permitir geração de Movimento Isolado do Audesp";
}

void ConfiguracaoAudesp::POPACAOClick(int empresa, const std::string& geraAudesp) {
    // Anything other than "S", blank included, counts as off and becomes "S". This is the same
    // test that picks the caption, so the action matches what the menu offered.
    std::string novo = Trim(geraAudesp) == "S" ? "N" : "S";
    dm_.Conexao.Execute("UPDATE TABEMPRESA SET GERA_AUDESP = :G WHERE EMPRESA = :E",
                        {{"G", novo}, {"E", int64_t(empresa)}});
    if (dm_.CdsEntidade.Active()) dm_.CdsEntidade.Refresh();
}
