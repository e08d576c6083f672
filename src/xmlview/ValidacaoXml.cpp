/*
 * Checks an XML file against the schema installed with the collector program and shows the user
 * the outcome. Control runs from VALIDA, which first settles the collector folder, then reads the
 * schema reference at the start of the file, turns it into a family and a path, and hands file,
 * schema and include folder to VALIDA_XML. INFORMA_RESULTADO later turns the returned errors into
 * one box. The collector folder is kept in AUDESP.INI between calls, under a key of its own for
 * each year, so the user is asked only while no usable folder is stored there.
 */
#include "xmlview/ValidacaoXml.h"

#include <algorithm>
#include <filesystem>

#include "database/Caminhos.h"
#include "database/TDM.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"

namespace fs = std::filesystem;

namespace xmlview {
namespace {

// The lambda takes an unsigned char because toupper is undefined for negative values, which bytes
// of accented letters have where char is signed.
std::string Maiusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

std::string ComBarra(std::string pasta) {
    // Callers append file and folder names straight to the result, so it has to end in a
    // separator.
    pasta = PASTA_LOCAL(pasta);  // a closing backslash of the Windows installation reads as the separator
    return pasta;
}

bool ExisteArquivo(const std::string& caminho) {
    std::error_code ec;
    // With the error_code overload an unreadable path counts as absent instead of throwing; a
    // folder of that name does not count either.
    return !caminho.empty() && fs::is_regular_file(caminho, ec);
}

// The characters of its source line a message box quotes on each side of the fault: a few lines of the box.
constexpr size_t kLadoNaCaixa = 100;

// What a box shows of a message's quote: the characters around its fault, "…" where it is cut; a cut never
// splits a character.
std::string TrechoDaCaixa(const ErroXml& e) {
    const std::string& t = e.texto;
    // UTF-8 continuation bytes have the form 10xxxxxx, so a byte that fails this test begins a
    // character.
    auto continuacao = [&](size_t i) { return (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80; };
    // A fault position past the end is pulled back to it, so the quote then shows the last
    // characters of the line.
    size_t de = std::min(e.aqui, t.size()), ate = de;
    // One turn steps back over one whole character, however many bytes it has. In 300 plain
    // letters with the fault at 150, de stops at 50 and ate at 250, and both ends get an ellipsis.
    for (size_t n = 0; de > 0 && n < kLadoNaCaixa; ++n)
        while (--de > 0 && continuacao(de)) {
        }
    for (size_t n = 0; ate < t.size() && n < kLadoNaCaixa; ++n)
        while (++ate < t.size() && continuacao(ate)) {
        }
    return (de > 0 ? "…" : "") + t.substr(de, ate - de) + (ate < t.size() ? "…" : "");
}

}  // namespace

const std::vector<FamiliaXsd>& FAMILIAS_XSD() {
    // Built once and kept for the whole run, which is why FAMILIA_XSD may return a pointer into
    // it. The member pointers are resolved on use, so a row follows the current value in the data
    // module.
    static const std::vector<FamiliaXsd> familias = {
        {"CADASTROSCONTABEIS", "cadcontabeis", &TDM::XSD_CADASTROS_CONTABEIS},
        {"CONTASCORRENTES_13", "dadoscontabeis", &TDM::XSD_CONTAS_CORRENTES_13},
        {"CONTASCORRENTES_14", "dadoscontabeis", &TDM::XSD_CONTAS_CORRENTES_14},
        {"CONTASCORRENTES", "dadoscontabeis", &TDM::XSD_CONTAS_CORRENTES},
        {"CONTASCONTABEIS_13", "dadoscontabeis", &TDM::XSD_CONTAS_CONTABEIS_13},
        {"CONTASCONTABEIS_14", "dadoscontabeis", &TDM::XSD_CONTAS_CONTABEIS_14},
        {"CONTASCONTABEIS", "dadoscontabeis", &TDM::XSD_CONTAS_CONTABEIS},
        {"LOA_INICIAL", "pecasplanejamento", &TDM::XSD_LOA_INICIAL},
        {"LDO_INICIAL", "pecasplanejamento", &TDM::XSD_LDO_INICIAL},
        {"PPA_INICIAL", "pecasplanejamento", &TDM::XSD_PPA_INICIAL},
        {"CADASTRO_PLANEJAMENTO", "pecasplanejamento", &TDM::XSD_CADASTRO_PLANEJAMENTO},
        {"PPA_ATUALIZADO", "pecasplanejamento", &TDM::XSD_PPA_ATUALIZADO},
        {"LDO_ATUALIZADA", "pecasplanejamento", &TDM::XSD_LDO_ATUALIZADA},
        {"LOA_ATUALIZADA", "pecasplanejamento", &TDM::XSD_LOA_ATUALIZADA},
        {"CONCILIA", "conciliacoes", &TDM::XSD_CONCILIACOES_BANCARIAS},
        {"BALANCO", "balancos", &TDM::XSD_BALANCOS},
        {"CONTRATO", "contratosconcessao", &TDM::XSD_CONTRATOS_CONCESSAO},
        {"PRECATORIO", "precatorios", &TDM::XSD_PRECATORIOS},
    };
    return familias;
}

const FamiliaXsd* FAMILIA_XSD(const std::string& referencia) {
    // The words are searched in capitals and anywhere in the reference, so a path or extension
    // around the word does no harm.
    std::string r = Maiusculas(referencia);
    for (const auto& f : FAMILIAS_XSD())
        if (r.find(f.palavra) != std::string::npos) return &f;
    return nullptr;
}

std::string PASTA_ESQUEMAS(const std::string& coletor) { return ComBarra(coletor) + "cfg/Parametros/xsd/"; }

ValidacaoXml::ValidacaoXml(TDM& dm) : dm_(dm) {}

std::string ValidacaoXml::CAMINHO(const std::string& secao, const std::string& chave) const {
    // The file is read anew on each call, so a folder just stored by RETORNA_CAMINHO_AUDESP is
    // seen by the next one.
    std::string ini = ini::FindFileNoCase(dm_.ExeFolder(), "AUDESP.INI");
    if (!ExisteArquivo(ini)) return {};
    return ini::IniFile::Load(ini).ReadString(secao, chave, "");
}

std::string ValidacaoXml::RETORNA_CAMINHO_AUDESP() {
    std::string ini = ini::FindFileNoCase(dm_.ExeFolder(), "AUDESP.INI");
    // Without the INI there is nowhere to keep an answer, so the user is not asked.
    if (!ExisteArquivo(ini)) return {};
    // For the year 2011 the key is FILEPRODUCAO2011; a new year therefore starts without a stored
    // folder.
    std::string chave = "FILEPRODUCAO" + dm_.ANO_EXERCICIO;
    std::string pasta = ComBarra(CAMINHO("PATH", chave));
    // The stored folder is tested on every call, so a collector that was moved leads back to the
    // question below.
    if (!pasta.empty() && ExisteArquivo(ini::FindFileNoCase(pasta, "Coletor.bat"))) return ComBarra(pasta);

    auto& ui = dm_.UI();
    ui.Box("Atenção", "Indique a pasta onde o arquivo \"coletor.bat\" audesp está instalado!", ui::Icon::Warning);
    std::string escolhido = ui.OpenFile("", "*.bat", PASTA_AUDESP);
    if (escolhido.empty()) return {};
    pasta = ComBarra(fs::path(escolhido).parent_path().string());
    // The INI is loaded whole, changed in this one key and saved under the same path.
    ini::IniFile arquivo = ini::IniFile::Load(ini);
    arquivo.WriteString("PATH", chave, pasta);
    arquivo.Save(ini);
    return pasta;
}

std::string ValidacaoXml::ESQUEMA_FAMILIA(const std::string& coletor, const std::string& referencia) const {
    const FamiliaXsd* f = FAMILIA_XSD(referencia);
    if (f == nullptr) return {};
    return PASTA_ESQUEMAS(coletor) + f->pasta + "/" + dm_.*(f->nome) + ".XSD";
}

ResultadoXml ValidacaoXml::VALIDA(const std::string& arquivo) {
    auto& ui = dm_.UI();
    // This may open a dialog, so it comes before the first wait window.
    std::string coletor = RETORNA_CAMINHO_AUDESP();

    ResultadoXml r;
    std::string referencia;
    {
        // Only the file's start is read here, up to the root's start tag that names the schema.
        auto espera = ui.Wait("Carregando Arquivo...");
        referencia = REFERENCIA_ESQUEMA_ARQUIVO(arquivo, r.erros);
        if (!r.erros.empty()) return r;  // the file cannot be read: the reasons are the result
    }

    // The reference only chooses the family; the schema it names is never read.
    std::string esquema, pasta;
    if (!referencia.empty()) {
        // Empty when the reference fits no family; the box below then quotes the reference itself
        // instead of a path.
        std::string procurado = ESQUEMA_FAMILIA(coletor, referencia);
        if (!procurado.empty() && ExisteArquivo(procurado)) {
            esquema = procurado;
            // The root of the family folders, not the family's own folder.
            pasta = PASTA_ESQUEMAS(coletor);
        } else {
            ui.Box("Atenção", "Localize o arquivo " + (procurado.empty() ? referencia : procurado), ui::Icon::Warning);
            esquema = ui.OpenFile("", "*.XSD", "");
            // A schema the user located may include its neighbours.
            if (!esquema.empty()) pasta = fs::path(esquema).parent_path().string();
        }
    }

    auto espera = ui.Wait("Validando...");
    return VALIDA_XML(arquivo, esquema, pasta);
}

std::string ValidacaoXml::MENSAGEM_ERRO(const ErroXml& e) {
    return "Arquivo inválido! \rLINHA:" + std::to_string(e.linha) + "\rCARACTER NA POSIÇÃO:" +
           std::to_string(e.posicao) + "\rCAUSA DO ERRO:" + e.causa +
           (e.texto.empty() ? "" : "\r" + TrechoDaCaixa(e));
}

void ValidacaoXml::INFORMA_RESULTADO(const ResultadoXml& r) {
    auto& ui = dm_.UI();
    if (r.ok) {
        ui.Box("Atenção", "Arquivo validado!", ui::Icon::Warning);
        return;
    }
    ErroXml primeiro = r.erros.empty() ? ErroXml{0, 0, "Falha na leitura do arquivo", {}} : r.erros.front();
    ui::Message m{ui::Kind::Box, "Atenção", MENSAGEM_ERRO(primeiro), ui::Icon::Warning, ui::Ok, ui::Ok, {}};
    // Starts at 1 because the first error is already the text of the box; the others become lines
    // such as "12.5: cause".
    for (size_t i = 1; i < r.erros.size(); ++i) {
        const auto& e = r.erros[i];
        m.details += std::to_string(e.linha) + "." + std::to_string(e.posicao) + ": " + e.causa + "\n";
    }
    if (r.omitidos > 0) m.details += "... e mais " + std::to_string(r.omitidos) + " erros\n";
    ui.Show(m);
}

}  // namespace xmlview
