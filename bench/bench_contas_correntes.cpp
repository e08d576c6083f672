// A Contas Correntes document of growing size: n records of each of the 34 kinds, built through the
// bindings and written through the file writer. For each size it prints the elements, the bytes of the
// file, the seconds to build and to write, and the peak memory of the process, each size measured in a
// process of its own. For comparison the same file is then parsed into a libxml2 tree (blank text
// dropped), in another process, to show what holding the document in libxml2's tree would cost.
//
//   bench_contas_correntes [records-per-kind ...]     (default: 30 300 3000 10000)
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/SalvaXml.h"
#include "model/monthly/Documentos.h"
#include "model/monthly/PreencheRegistro.h"

using namespace mensal;

namespace {

using Relogio = std::chrono::steady_clock;

double Segundos(Relogio::time_point desde) {
    return std::chrono::duration<double>(Relogio::now() - desde).count();
}

double PicoMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// Values of the size and form the generators write.
std::string Valor(std::string_view nome, int n) {
    if (nome.starts_with("Data")) return "2011-03-" + std::to_string(10 + n % 19);
    if (nome == "MesDia") return "03-" + std::to_string(10 + n % 19);
    if (nome.starts_with("Nat")) return n % 2 ? "D" : "C";
    if (nome.starts_with("Saldo") || nome.starts_with("Movimento"))
        return std::to_string(1000 + n % 900000) + "." + std::to_string(10 + n % 90);
    if (nome == "ContaContabil") return "1111" + std::to_string(10000 + n % 90000);
    if (nome == "Tipo") return "0" + std::to_string(1 + n % 4);
    if (nome == "gen:Numero" || nome == "Numero") return std::to_string(10000000000000LL + n);
    return std::to_string(100 + n % 9000);
}

// Child process: build and write; prints one line of figures.
void Gera(int porTipo, const std::string& arquivo) {
    auto t0 = Relogio::now();
    TXMLDocument doc;
    TXMLListaContasCorrentes_t cc = amostra::ContasCorrentes14(doc, "http://tribunal.example");
    int n = 0;
    for (const TTipoContaCorrente& t : TIPOS_CONTA_CORRENTE()) {
        TXMLNodeCollection lista(cc, t.elemento);
        for (int i = 0; i < porTipo; ++i) amostra::Preenche(lista.AddItem(), t.filhos, n++, Valor);
    }
    double construcao = Segundos(t0);
    auto t1 = Relogio::now();
    GRAVA_XML(doc, arquivo, "_14");
    double gravacao = Segundos(t1);
    double bytes = static_cast<double>(std::filesystem::file_size(arquivo));
    std::printf("%9d %10zu %11.0f %8.2f %8.2f %9.1f %7.2f", 34 * porTipo, doc.ElementCount(), bytes,
                construcao, gravacao, PicoMiB(), PicoMiB() * 1048576.0 / bytes);
}

// Child process: the same file held as a libxml2 tree.
void ArvoreLibxml2(const std::string& arquivo) {
    auto t0 = Relogio::now();
    xmlDocPtr doc =
        xmlReadFile(arquivo.c_str(), nullptr, XML_PARSE_NOBLANKS | XML_PARSE_HUGE | XML_PARSE_NONET);
    if (doc == nullptr) std::exit(1);
    double s = Segundos(t0);
    double bytes = static_cast<double>(std::filesystem::file_size(arquivo));
    std::printf(" | %9.1f %7.2f %7.2f\n", PicoMiB(), PicoMiB() * 1048576.0 / bytes, s);
    xmlFreeDoc(doc);
}

template <class F>
void EmProcessoProprio(F&& f) {
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        f();
        std::fflush(stdout);
        _exit(0);
    }
    int estado = 0;
    waitpid(pid, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
        std::fprintf(stderr, "a medida falhou\n");
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i) tamanhos.push_back(std::atoi(argv[i]));
    if (tamanhos.empty()) tamanhos = {30, 300, 3000, 10000};
    std::string arquivo =
        (std::filesystem::temp_directory_path() / ("bench_cc_" + std::to_string(getpid()) + ".xml")).string();

    std::printf("%9s %10s %11s %8s %8s %9s %7s | %9s %7s %7s\n", "records", "elements", "file bytes",
                "build s", "write s", "peak MiB", "peak/f", "libxml2", "peak/f", "parse s");
    for (int porTipo : tamanhos) {
        EmProcessoProprio([&] { Gera(porTipo, arquivo); });
        EmProcessoProprio([&] { ArvoreLibxml2(arquivo); });
        std::filesystem::remove(arquivo);
    }
}
