#include "database/Caminhos.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "platform/ini/IniFile.h"

namespace fs = std::filesystem;

namespace {

// The suite was made for Windows and its paths use "\". On this machine the folders that we open
// ourselves (local mode, and the server's data folder as mounted here) take the host's separator, "/";
// only the paths handed to the database server keep the server's rule of SO_Servidor.
const std::string L = "/";

std::string Maiusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return s;
}

// The path up to and including its first "ZUNT_8", found in any case, or the whole path. The folder name
// keeps the spelling it has in the path: on Windows any spelling reached the folder, but the file systems
// here (ours and a Linux server's) tell "zunt_8" from "ZUNT_8".
std::string Raiz(const std::string& caminho) {
    const size_t pos = Maiusculas(caminho).find("ZUNT_8");
    return pos == std::string::npos ? caminho : caminho.substr(0, pos + 6);
}

int Inteiro(const std::string& texto) {
    int n = 0;
    const char* b = texto.data();
    const char* e = b + texto.size();
    if (b != e && *b == '+') ++b;
    const auto [fim, erro] = std::from_chars(b, e, n);
    if (b == e || erro != std::errc() || fim != e)
        throw std::invalid_argument("'" + texto + "' não é um valor inteiro válido");
    return n;
}

// Folder of the exercise: "ARQ" and the year as written.
std::string PastaAno(const ConfigZunt& c) { return "ARQ" + c.ano; }

// Folder of the year `anos` before the exercise: here the year must be a number.
std::string PastaAnoAnterior(const ConfigZunt& c, int anos) {
    return "ARQ" + std::to_string(Inteiro(c.ano) - anos);
}

// Years back of the kinds of earlier exercises: BA, BA1, BA2 ... and DA ... (1 when no number follows),
// B2A, B3A, B4A; -1 for every other kind.
int AnosAtras(const std::string& tipo) {
    if (tipo.starts_with("BA") || tipo.starts_with("DA"))
        return tipo.size() == 2 ? 1 : Inteiro(tipo.substr(2));
    for (const char* k : {"B2A", "B3A", "B4A"})
        if (tipo.starts_with(k)) return k[1] - '0';
    return -1;
}

// One level only: the parent is the suite's folder of the year, which must already be there.
void CriaPasta(const std::string& pasta) {
    std::error_code ec;
    if (fs::is_directory(pasta, ec)) return;
    fs::create_directory(pasta, ec);
    if (!fs::is_directory(pasta, ec)) throw std::runtime_error("Não é possível criar o diretório: " + pasta);
}

// Work folders of the exercise that are created on demand. In server mode the B.. kinds create the
// folder through this machine's view of it but answer with the path as the server sees it.
struct PastaTrabalho {
    const char* tipo;
    const char* nome;
    bool caminhoServidor;
};
constexpr PastaTrabalho kPastas[] = {
    {"BKAD", "BCK", false}, {"BKAB", "BCK", true},    {"TPD", "TEMP", false},
    {"TPB", "TEMP", true},  {"DE", "EXPORTA", false}, {"DI", "IMPORTA", false},
};

}  // namespace

ConfigZunt LE_ZUNT_INI(const std::string& exeFolder) {
    const ini::IniFile zunt = ini::IniFile::Load(ini::FindFileNoCase(exeFolder, "zunt.ini"));
    auto le = [&](const char* chave, const std::string& padrao) {
        const std::string v = zunt.ReadString("ZUNT", chave, "");
        return v.empty() ? padrao : v;
    };
    ConfigZunt c;
    c.ano = le("ano", "");
    c.Servidor = le("Servidor", "");
    c.ServidorVORLIS = le("ServidorVORLIS", c.Servidor);
    c.SO_Servidor = le("SO_Servidor", "WINDOWS");
    c.Caminho_Base_Dados = le("Caminho_Base_Dados", "");
    c.Diretorio_Servidor = le("Diretorio_Servidor", "");
    c.Caminho_Base_Dados_VORLIS = le("Caminho_Base_Dados_VORLIS", Raiz(c.Caminho_Base_Dados));
    c.DLL = le("DLL", "fbclient.dll");
    return c;
}

std::string CAMINHO_ARQUIVOS(const std::string& exeFolder, const std::string& tipo) {
    return CAMINHO_ARQUIVOS(LE_ZUNT_INI(exeFolder), tipo);
}

std::string CAMINHO_ARQUIVOS(const ConfigZunt& c, const std::string& tipoInformado) {
    const std::string tipo = Maiusculas(tipoInformado);
    const std::string& BD = c.Caminho_Base_Dados;
    const std::string& DS = c.Diretorio_Servidor;
    const bool servidor = !c.Servidor.empty();
    const std::string sep = c.SO_Servidor == "LINUX" ? "/" : "\\";
    // Where this machine finds the exercise's folders, and how the server names them.
    const std::string& local = servidor ? DS : BD;
    const std::string remoto = servidor ? c.Servidor + ":" + BD : BD;
    const std::string sepRemoto = servidor ? sep : L;

    if (const int anos = AnosAtras(tipo); anos >= 0) {
        const std::string pasta = PastaAnoAnterior(c, anos);
        return tipo[0] == 'D' ? local + pasta + L : remoto + pasta + sepRemoto;
    }
    if (tipo == "D") return local + PastaAno(c) + L;
    if (tipo == "B" || (!servidor && tipo == "BK")) return remoto + PastaAno(c) + sepRemoto;
    if (tipo == "AP") return local;
    for (const PastaTrabalho& p : kPastas) {
        if (tipo != p.tipo) continue;
        const std::string pasta = local + PastaAno(c) + L + p.nome + L;
        CriaPasta(pasta);
        return servidor && p.caminhoServidor ? BD + PastaAno(c) + sep + p.nome + sep : pasta;
    }
    if (tipo == "RTM") {
        CriaPasta(local + "RTM" + L);
        return local + "RTM" + L;
    }
    const std::string raiz = Raiz(local);
    const std::string raizComSep = raiz.ends_with(L) ? raiz : raiz + L;
    if (tipo == "EXE") return raizComSep;
    if (!servidor) return raizComSep + "VORLIS" + L;  // TD, TB, BKT and every kind not listed
    if (tipo == "TD") return raizComSep + "VORLIS" + L;
    if (tipo == "TB") {
        const std::string& BV = c.Caminho_Base_Dados_VORLIS;
        return c.ServidorVORLIS + ":" + BV + (BV.ends_with(sep) ? "" : sep) + "VORLIS" + sep;
    }
    if (tipo == "BK") return BD + PastaAno(c) + sep;
    if (tipo == "BKT") return BD + PastaAno(c) + sep + "TEMP" + sep;
    return "";
}

std::string PASTA_LOCAL(const std::string& pasta) {
    if (pasta.empty()) return pasta;
    std::string p = pasta;
    while (p.size() > 1 && (p.back() == '\\' || p.back() == '/')) p.pop_back();
    if (p == "/" || p == "\\") return L;
    return p + L;
}

std::string JUNTA_CAMINHO(const std::string& pasta, const std::string& arquivo) {
    return pasta.empty() ? arquivo : PASTA_LOCAL(pasta) + arquivo;
}
