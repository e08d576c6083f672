// A Contas Correntes document of growing size: n records of each of the 34 kinds (the sample records, each
// written as its generator writes it), built through the bindings and written through the file writer. For
// each size it prints the elements, the bytes of the file, the seconds to build and to write, and the peak
// memory of the process, each size measured in a process of its own. For comparison the same file is then
// parsed into a libxml2 tree (blank text dropped), in another process, to show what holding the document in
// libxml2's tree would cost.
//
//   bench_contas_correntes [--manter FILE] [records-per-kind ...]     (default: 30 300 3000 10000)
//
// With --manter the file of the last size is kept at FILE (the validation benchmark reads such a file).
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
#include "model/monthly/Amostra.h"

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

// Child process: build and write; prints one line of figures.
void Gera(int porTipo, const std::string& arquivo) {
    auto t0 = Relogio::now();
    TXMLDocument doc;
    TXMLListaContasCorrentes_t cc = amostra::CONTAS_CORRENTES(doc, "http://tribunal.example", 2011, 14);
    int n = 0;
    for (const TTipoContaCorrente& t : TIPOS_CONTA_CORRENTE())
        for (int i = 0; i < porTipo; ++i) amostra::REGISTRO(cc, t.tipo, n++);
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
    std::string manter;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--manter" && i + 1 < argc)
            manter = argv[++i];
        else
            tamanhos.push_back(std::atoi(argv[i]));
    }
    if (tamanhos.empty()) tamanhos = {30, 300, 3000, 10000};
    std::string arquivo =
        (std::filesystem::temp_directory_path() / ("bench_cc_" + std::to_string(getpid()) + ".xml")).string();

    std::printf("%9s %10s %11s %8s %8s %9s %7s | %9s %7s %7s\n", "records", "elements", "file bytes",
                "build s", "write s", "peak MiB", "peak/f", "libxml2", "peak/f", "parse s");
    for (size_t k = 0; k < tamanhos.size(); ++k) {
        int porTipo = tamanhos[k];
        EmProcessoProprio([&] { Gera(porTipo, arquivo); });
        EmProcessoProprio([&] { ArvoreLibxml2(arquivo); });
        if (!manter.empty() && k + 1 == tamanhos.size())
            std::filesystem::rename(arquivo, manter);
        else
            std::filesystem::remove(arquivo);
    }
}
