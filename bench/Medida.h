// What the benchmarks of the monthly run share: the clock, a measure taken in a process of its own, the
// command line (folder, month, a fresh exercise, the scales) and the synthetic exercise of each scale,
// generated once, kept as a model and restored before every run.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "ExercicioSintetico.h"
#include "platform/fb/Connection.h"

namespace bench {

using Relogio = std::chrono::steady_clock;
double Segundos(Relogio::time_point desde);
// The peak resident memory of this process so far.
double PicoMiB();
// The processor time of this process so far, every thread (the embedded engine's too), user and system: on a
// busy machine it moves much less than the wall clock.
double CpuSegundos();

// Runs fn in a child process, so that the peak memory is the measured work's alone, and reads back the
// figures it reports (a plain struct with a member picoMiB, which the child fills). A failure in the child
// ends the benchmark.
template <class Figuras>
Figuras EmProcesso(const std::function<Figuras()>& fn) {
    static_assert(std::is_trivially_copyable_v<Figuras>);
    int canal[2];
    if (pipe(canal) != 0) std::exit(2);
    pid_t pid = fork();
    if (pid == 0) {
        close(canal[0]);
        Figuras f{};
        try {
            f = fn();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "erro: %s\n", e.what());
            _exit(1);
        }
        f.picoMiB = PicoMiB();
        if (write(canal[1], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) _exit(1);
        _exit(0);
    }
    close(canal[1]);
    Figuras f{};
    ssize_t lido = read(canal[0], &f, sizeof f);
    close(canal[0]);
    int estado = 0;
    waitpid(pid, &estado, 0);
    if (lido != static_cast<ssize_t>(sizeof f) || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
        std::fprintf(stderr, "o processo de medida falhou\n");
        std::exit(1);
    }
    return f;
}

struct Opcoes {
    std::string pasta;
    int mes = 0;
    bool novo = false;                   // generate the exercises again
    std::vector<const Escala*> escalas;  // every scale when none is named
};
// Reads --pasta FOLDER, --mes 1..14, --novo and the names of the scales; `outra` reads a further option of
// the benchmark at argv[i] (moving i past its value) and answers whether it was one. A month out of range or
// an unknown scale ends the program.
Opcoes LE_OPCOES(int argc, char** argv, const std::string& pasta, int mes,
                 const std::function<bool(int& i, int argc, char** argv)>& outra = {});

// The exercise of a scale in <pasta>/<scale>: generated (and kept as a model beside the database) when asked
// or missing.
struct ExercicioDaEscala {
    Instalacao inst;
    std::string modelo;
    int lancamentos = 0;  // journal rows (as generated; the scale's figure for a kept exercise)
    double geracao = 0;   // seconds to generate it (0 for a kept one)
};
ExercicioDaEscala PREPARA_ESCALA(const std::string& pasta, const Escala& escala, int ano, bool novo);
// The database back as generated and an empty output folder: every run starts from the same place.
void RESTAURA(const ExercicioDaEscala& e);

// The SHA-256 of a file's bytes, in hex; the digests of the files of a folder, by name, in name order. Runs
// before and after a change of the program must print the same digests.
std::string SHA256_ARQUIVO(const std::string& caminho);
std::vector<std::pair<std::string, std::string>> DIGESTOS(const std::string& pasta);
// The first 8 bytes of the SHA-256 of a text, as a number (rows are summed in any order).
uint64_t PREFIXO_SHA256(const std::string& texto);

// What the floor writes: `bytes` bytes into `arquivo`, forced to the disk (fsync) as a finished file must be;
// the file is removed afterwards.
void GRAVA_COM_FSYNC(const std::string& arquivo, int64_t bytes);

// The floor's reading: the Firebird object API itself, without the program's layers, attached with the
// given parameters (the database, the user and the character set the program attaches with: the database's
// own set is resolved as the program's attachment resolves it). Attaching and
// detaching are left out of Le, as the program's connection is open before a run.
class LeituraCrua {
  public:
    explicit LeituraCrua(const fb::ConnectParams& p);
    ~LeituraCrua();
    LeituraCrua(const LeituraCrua&) = delete;
    LeituraCrua& operator=(const LeituraCrua&) = delete;
    // Runs a SELECT with parameters (integers, dates or texts), fetches every row and reads every blob whole.
    // Answers the rows read; `bytes` grows by the bytes of the blobs.
    int64_t Le(const std::string& sql, const std::vector<fb::Value>& parametros = {});
    int64_t bytes = 0;

  private:
    struct Impl;
    Impl* d_;
};

}  // namespace bench
