/*
 * Prepares the main window's texts, runs the start-up checks and works out how the court's
 * collector is launched, reporting through return values and dm's message boxes. The constructor's
 * call to INSTALA_CARGA_PLANO has to precede FormCreate, which opens CdsConpla_Tce for the sake of
 * its after-open handler. FormShow compares the planning cycle of the exercise year with the
 * stored one and hands a difference to MUDA_CICLO_PPA. The collector methods build on each other:
 * INICIO_COLETOR takes the path from CAMINHO_COLETOR and an optional command from ENDERECO.
 * AUDESP.INI is loaded again at each call that reads a setting, so an edit takes effect without a
 * restart.
 */
#include "app/PrincipalAudesp.h"

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "common/Funcoes.h"
#include "database/Caminhos.h"
#include "database/TDM.h"
#include "dialogs/PlanoAudesp.h"
#include "platform/data/Values.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"

namespace {

// The system's short date and long time: DD/MM/YYYY HH:MM:SS.
std::string DataHoraArquivo(const std::filesystem::path& arquivo) {
    auto ft = std::filesystem::last_write_time(arquivo);
    // The file clock may count from another epoch than the system clock, so the time is carried
    // over as a distance from now: a file written 60 s ago gives -60 s, added to the system's now.
    auto sys = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        ft - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    std::time_t t = std::chrono::system_clock::to_time_t(sys);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The formatted text takes 19 characters plus the terminator, well within the 32.
    char buf[32];
    std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &tm);
    return buf;
}

// Sets the tag of the entity and unit sets (their posts are then held back for one apply) and, whatever
// happens, puts it back and closes them.
class SeguraAplicacao {
public:
    explicit SeguraAplicacao(TDM& dm) : dm_(dm) {
        for (data::DataSet* ds : Conjuntos()) ds->Tag = 1;
    }
    // The tag goes back to 0 before Close, so a failing close cannot leave a set tagged. The
    // exception is swallowed per set: the others still get closed, and nothing escapes a
    // destructor that may be running during unwinding.
    ~SeguraAplicacao() {
        for (data::DataSet* ds : Conjuntos()) {
            ds->Tag = 0;
            try {
                ds->Close();
            } catch (...) {
            }
        }
    }
    std::array<data::DataSet*, 3> Conjuntos() { return {&dm_.CdsEntidade, &dm_.CDS_UO, &dm_.CDS_UE}; }

private:
    TDM& dm_;
};

}  // namespace

PrincipalAudesp::PrincipalAudesp(TDM& dm, std::string executavel) : dm_(dm), executavel_(std::move(executavel)) {
    INSTALA_CARGA_PLANO(dm_);
}

PrincipalAudesp::Abertura PrincipalAudesp::FormCreate() {
    Abertura a;
    a.Caption = CAPTION_PADRAO;
    std::error_code ec;
    // With the error_code overload a path that cannot be examined counts as no file, and the
    // standard caption stays.
    if (!executavel_.empty() && std::filesystem::is_regular_file(executavel_, ec))
        a.Caption = "ZUNT 8.0 - MÓDULO AUDESP(2011) - Atualizado dia " + DataHoraArquivo(executavel_) +
                    " - Versão : " + VERSAO_EXE();
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    if (!dm_.QrCliente.IsEmpty()) {
        a.StatusCliente = dm_.QrCliente["clnt1"].AsString();
        a.StatusAno = "Exercício: " + dm_.QrCliente["MEXER"].AsString();
    } else {
        a.StatusAno = "Exercício: ";
    }
    a.StatusVersao = "Versão: " + VERSAO_EXE();
    dm_.QrCliente.Close();

    if (data::ToInteger(dm_.Conexao.Scalar("SELECT COUNT(BALCO) QUANTOS FROM CONPLA_TCE")) == 0) {
        // Closed first so that the Open below is a real one and fires the handler; on a set
        // already open it might not.
        dm_.CdsConpla_Tce.Close();
        dm_.CdsConpla_Tce.Open();  // its after-open handler loads the chart
        dm_.CdsConpla_Tce.Close();
    }
    return a;
}

int PrincipalAudesp::CICLO_PPA(const std::string& mexer) {
    // The length test keeps the number within four digits, so stoi cannot overflow. "2011" gives
    // 2; "11", an empty text and "2022" all give 0.
    if (mexer.size() != 4 || !E_NUMERICO(mexer)) return 0;
    int ano = std::stoi(mexer);
    if (ano >= 2006 && ano <= 2009) return 1;
    if (ano >= 2010 && ano <= 2013) return 2;
    if (ano >= 2014 && ano <= 2017) return 3;
    if (ano >= 2018 && ano <= 2021) return 4;
    return 0;
}

bool PrincipalAudesp::FormShow() {
    fb::Value nro = dm_.Conexao.Scalar("SELECT NROSCRIPT FROM VERSAO");
    // A missing script number counts as outdated: 3710 or NULL ends the program, 3711 passes.
    if (fb::IsNull(nro) || data::ToInteger(nro) < SCRIPT_MINIMO) {
        dm_.UI().Box("ATENÇÃO",
                     "Script desatualizado!!!\rEntre no Módulo Principal > Menu Atualização > Atualizar e efetue o "
                     "download da Tabela de Definições (VORLIS)!!!\r\rO sistema será finalizado...",
                     ui::Icon::Warning);
        dm_.Conexao.Close();
        dm_.UI().Terminate();
        return false;
    }
    dm_.QrCliente.Close();
    dm_.QrCliente.Open();
    dm_.CNPJ_CLIENTE = dm_.QrCliente["cgc"].AsString();
    int ciclo = CICLO_PPA(dm_.QrCliente["mexer"].AsString());
    int atual = static_cast<int>(dm_.QrCliente["CICLO_PPA"].AsInteger());  // NULL counts as 0
    // With exercise "2014" and a stored 2, the cycle becomes 3 and the codes are cleared. The
    // result of the change is not looked at: FormShow returns true even when it failed.
    if (ciclo != atual) MUDA_CICLO_PPA(ciclo);
    return true;
}

void PrincipalAudesp::MUDA_CICLO_PPA(int ciclo) {
    try {
        // Declared before gravacao, so it is destroyed after it: the transaction is settled while
        // the sets are still tagged and open.
        SeguraAplicacao tags(dm_);
        Gravacao gravacao(dm_);
        for (data::DataSet* ds : tags.Conjuntos()) {
            ds->Close();
            ds->Open();
            for (ds->First(); !ds->Eof(); ds->Next()) {
                ds->Edit();
                (*ds)["CODAUDESP"].Clear();
                ds->Post();
            }
        }
        // Applying starts only once all three sets have been cleared, in the same order: entities,
        // budget units, executing units.
        for (data::DataSet* ds : tags.Conjuntos()) gravacao.Aplica(*ds);
        // Without a WHERE, every row of CADCLI gets the cycle.
        dm_.Conexao.Execute("UPDATE CADCLI SET CICLO_PPA = :C", {{"C", int64_t(ciclo)}});
        if (gravacao.Conclui())
            dm_.UI().Box("Atenção", "Devido a mudança de PPA efetue novamente a Classificação Orçamentária!!!",
                         ui::Icon::Information);
        else
            dm_.UI().Box("Atenção", "Erro ao analisar a Classificação Orçamentária", ui::Icon::Error);
    } catch (const std::exception& e) {
        // The transaction was rolled back on the way out of its scope: nothing half-cleared stays.
        dm_.UI().Box("Atenção", std::string("Ocorreu o seguinte erro: ") + e.what(), ui::Icon::Error);
        dm_.AppException(std::current_exception());
    }
}

std::string PrincipalAudesp::CAMINHO_COLETOR(bool producao) const {
    std::string padrao = std::string(PASTA_AUDESP) + (producao ? "ColetorIntegrado-PrestacaoOficialFase1/Coletor.bat"
                                                               : "Coletor2009-VersaoTestes/Coletor.bat");
    std::string ini = ini::FindFileNoCase(dm_.ExeFolder(), "AUDESP.INI");
    if (!std::filesystem::exists(ini)) return padrao;
    // The key carries the exercise year, so each year can have its own folder: for 2011 in
    // production it is FILEPRODUCAO2011. A missing or blank key falls back to the default path.
    // Whether the batch file exists is left for INICIO_COLETOR to check.
    std::string pasta = ini::IniFile::Load(ini).ReadString(
        "PATH", std::string(producao ? "FILEPRODUCAO" : "FILETESTE") + dm_.ANO_EXERCICIO, "");
    if (pasta.empty()) return padrao;
    return JUNTA_CAMINHO(pasta, "Coletor.bat");
}

std::string PrincipalAudesp::COLETOR_NAO_ENCONTRADO(const std::string& caminho, bool producao) {
    return "O arquivo " + caminho + " não foi encontrado! Verifique se o Coletor Audesp " +
           (producao ? "(AMBIENTE DE PRODUÇÃO FASE 1)" : "(AMBIENTE DE TESTE)") +
           " foi instalado corretamente ou se o caminho do arquivo esta definido corretamente nas configurações "
           "iniciais!";
}

std::string PrincipalAudesp::ENDERECO(const std::string& chave) const {
    return ini::IniFile::Load(ini::FindFileNoCase(dm_.ExeFolder(), "AUDESP.INI")).ReadString("INSTALACAO", chave, "");
}

std::string PrincipalAudesp::ENDERECO_NAO_CONFIGURADO(const std::string& chave) const {
    struct Endereco {
        const char *chave, *nome;
    };
    static const Endereco enderecos[] = {
        {"SITE_AUDESP_PRODUCAO", "do Site Audesp (Ambiente de Produção)"},
        {"SITE_AUDESP_TESTE", "do Site Audesp (Ambiente de Teste)"},
        {"FAQ_INSTRUCOES", "das Instruções p/ 2011"},
    };
    // Stays as the wording for a key that is not in the table.
    std::string nome = "da página";
    for (const Endereco& e : enderecos)
        if (chave == e.chave) nome = e.nome;
    return "O endereço " + nome + " não está configurado.\rInforme-o na chave " + chave +
           " da seção [INSTALACAO] do arquivo " + ini::FindFileNoCase(dm_.ExeFolder(), "AUDESP.INI") + ".";
}

namespace {

// A command as the user writes it in the settings: words apart by blanks, a quoted part kept whole. No
// shell sees it.
std::vector<std::string> Palavras(const std::string& comando) {
    std::vector<std::string> r;
    std::string atual;
    // `tem` records that a word has begun, even an empty one: abre "a b" "" gives three words, the
    // last empty, while repeated blanks give none. Quotes may open inside a word, so a"b c"d
    // becomes ab cd. An unclosed quote runs to the end of the text.
    bool aspas = false, tem = false;
    for (char c : comando) {
        if (c == '"') {
            aspas = !aspas;
            tem = true;
        } else if ((c == ' ' || c == '\t') && !aspas) {
            if (tem) r.push_back(atual);
            atual.clear();
            tem = false;
        } else {
            atual += c;
            tem = true;
        }
    }
    if (tem) r.push_back(atual);
    return r;
}

}  // namespace

PrincipalAudesp::InicioColetor PrincipalAudesp::INICIO_COLETOR(bool producao) const {
    namespace fs = std::filesystem;
    InicioColetor i;
    const std::string bat = CAMINHO_COLETOR(producao);
    // Filled before any refusal, so the caller has the folder in every outcome.
    i.pasta = fs::path(bat).parent_path().string();
    const std::string sh = ini::FindFileNoCase(i.pasta, "Coletor.sh");
    std::error_code ec;
    // Refused here only when both files are missing; either one is enough to go on.
    if (!fs::is_regular_file(bat, ec) && !fs::is_regular_file(sh, ec)) {
        i.recusa = COLETOR_NAO_ENCONTRADO(bat, producao);
        return i;
    }
    std::vector<std::string> comando = Palavras(ENDERECO(CHAVE_COMANDO_COLETOR));
    // A configured command wins over Coletor.sh. With "abre -x", programa is abre and the
    // arguments are -x and the batch file's path, which stays one argument even with blanks in it.
    if (!comando.empty()) {
        i.programa = comando.front();
        i.argumentos.assign(comando.begin() + 1, comando.end());
        i.argumentos.push_back(bat);
    } else if (fs::is_regular_file(sh, ec)) {
        // Through the shell as a file, so that a script copied without its execute permission still runs.
        i.programa = "/bin/sh";
        i.argumentos = {sh};
    } else {
        i.recusa = "O Coletor Audesp (" + bat +
                   ") é um programa do Windows e não pode ser iniciado diretamente neste sistema.\rColoque um "
                   "Coletor.sh na pasta do coletor ou informe o comando que o inicia na chave " +
                   CHAVE_COMANDO_COLETOR + " da seção [INSTALACAO] do arquivo " +
                   ini::FindFileNoCase(dm_.ExeFolder(), "AUDESP.INI") + ".";
    }
    return i;
}
