#include "database/MotorCompartilhado.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Written in our folder: it names the machine's folder the copies came from, so that a process started with
// FIREBIRD already naming our folder (a child of the program) finds the machine's folder again.
const char* kOrigem = "origem-da-configuracao";

bool TemConfiguracao(const fs::path& pasta) {
    std::error_code ec;
    return !pasta.empty() && fs::is_regular_file(pasta / "firebird.conf", ec);
}

std::string Le(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) throw std::runtime_error("Não foi possível ler " + arquivo.string());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A name of its own per process and call, so that processes preparing the same folder never write one file.
fs::path Temporario(const fs::path& destino) {
    static int n = 0;
    return destino.parent_path() /
           ("." + destino.filename().string() + "." + std::to_string(getpid()) + "." + std::to_string(++n));
}

// Replaces the file at once (rename): a process reading it sees the old or the new text, never a part.
void Grava(const fs::path& destino, const std::string& texto) {
    fs::path tmp = Temporario(destino);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << texto;
        if (!out.flush()) throw std::runtime_error("Não foi possível gravar " + destino.string());
    }
    fs::rename(tmp, destino);
}

// A copy of a module the engine loads by a path below its configuration folder: the engine compares module
// paths after resolving links, so a linked character-set module is loaded but never found again ("CHARACTER
// SET
// ... is not installed"). Copied only when missing or different.
void Copia(const fs::path& destino, const fs::path& origem) {
    std::error_code ec;
    if (fs::is_regular_file(destino, ec) && !fs::is_symlink(destino, ec) &&
        fs::file_size(destino, ec) == fs::file_size(origem) && Le(destino) == Le(origem))
        return;
    Grava(destino, Le(origem));
}

void Liga(const fs::path& destino, const fs::path& alvo) {
    std::error_code ec;
    if (fs::is_symlink(destino, ec) && fs::read_symlink(destino, ec) == alvo) return;
    fs::path tmp = Temporario(destino);
    fs::create_symlink(alvo, tmp);
    fs::rename(tmp, destino);
}

// The machine's firebird.conf with the server mode of several processes on one file.
std::string ModoCompartilhado(const std::string& conf) {
    std::istringstream in(conf);
    std::string linha, saida;
    while (std::getline(in, linha)) {
        size_t a = linha.find_first_not_of(" \t");
        if (a != std::string::npos && linha.compare(a, 10, "ServerMode") == 0) linha = "#" + linha;
        saida += linha + "\n";
    }
    return saida +
           "\n# Several processes of the program and the suite work on one database file at once.\n"
           "ServerMode = SuperClassic\n";
}

}  // namespace

std::string PASTA_FIREBIRD_DA_MAQUINA() {
    std::error_code ec;
    if (const char* atual = std::getenv("FIREBIRD"); atual && *atual) {
        fs::path p(atual);
        if (fs::is_regular_file(p / kOrigem, ec)) {
            std::string origem = Le(p / kOrigem);
            if (TemConfiguracao(origem)) return origem;
        } else if (TemConfiguracao(p)) {
            return p.string();
        }
    }
    // The folders the Firebird 3 packages install into.
    std::vector<fs::path> candidatas;
    for (fs::directory_iterator it("/usr/lib", ec), fim; !ec && it != fim; it.increment(ec))
        candidatas.push_back(it->path() / "firebird" / "3.0");
    candidatas.push_back("/usr/lib/firebird/3.0");
    candidatas.push_back("/opt/firebird");
    candidatas.push_back("/usr/local/firebird");
    for (const fs::path& p : candidatas)
        if (TemConfiguracao(p)) return p.string();
    return {};
}

std::string PREPARA_MOTOR_COMPARTILHADO(const std::string& pasta) {
    static std::mutex mutex;
    static std::string preparada;
    std::lock_guard lock(mutex);
    if (!preparada.empty()) return preparada;

    const fs::path maquina = PASTA_FIREBIRD_DA_MAQUINA();
    if (maquina.empty())
        throw std::runtime_error("A configuração do Firebird desta máquina não foi encontrada.");
    const fs::path destino = fs::absolute(pasta);
    if (destino == maquina)
        throw std::runtime_error("A pasta " + destino.string() + " é a configuração da máquina.");
    fs::create_directories(destino);
    for (const fs::directory_entry& e : fs::directory_iterator(maquina)) {
        const std::string nome = e.path().filename().string();
        if (nome == kOrigem) continue;
        if (e.path().extension() == ".conf") {
            std::string texto = Le(e.path());
            Grava(destino / nome, nome == "firebird.conf" ? ModoCompartilhado(texto) : texto);
        } else if (nome == "intl") {
            // the character sets: a folder of copies (see Copia)
            std::error_code ec;
            if (fs::is_symlink(destino / nome, ec)) fs::remove(destino / nome);
            fs::create_directories(destino / nome);
            for (const fs::directory_entry& m : fs::directory_iterator(e.path()))
                if (fs::is_regular_file(m.path()))
                    Copia(destino / nome / m.path().filename(), fs::canonical(m.path()));
        } else {
            // The engine finds its plug-ins, character sets and messages below its configuration folder.
            std::error_code ec;
            fs::path alvo = fs::canonical(e.path(), ec);
            if (!ec) Liga(destino / nome, alvo);
        }
    }
    Grava(destino / kOrigem, maquina.string());
    setenv("FIREBIRD", destino.c_str(), 1);
    preparada = destino.string();
    return preparada;
}
