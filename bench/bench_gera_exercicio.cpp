// Generates a synthetic exercise installation (zunt.ini, AUDESP.INI and the exercise database) at a scale,
// for the benchmarks or to try the program on a large exercise.
//
//   bench_gera_exercicio FOLDER [pequena|media|grande | JOURNAL-ROWS COMMITMENTS]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ExercicioSintetico.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s PASTA [pequena|media|grande | LANCAMENTOS EMPENHOS]\n", argv[0]);
        return 2;
    }
    bench::Escala escala = *bench::ESCALA("pequena");
    if (argc == 3) {
        const bench::Escala* e = bench::ESCALA(argv[2]);
        if (!e) {
            std::fprintf(stderr, "escala desconhecida: %s\n", argv[2]);
            return 2;
        }
        escala = *e;
    } else if (argc >= 4) {
        escala = {"sob medida", std::atoi(argv[2]), std::atoi(argv[3])};
    }
    bench::Resumo r;
    bench::Instalacao i = bench::CRIA_INSTALACAO(argv[1], escala, 2011, &r);
    std::printf("%s: %d lançamentos, %d empenhos, %d contas, %d fornecedores, %d fichas em %.1f s\n",
                i.base.c_str(), r.lancamentos, r.empenhos, r.contas, r.fornecedores, r.fichas, r.segundos);
    std::printf("programa: %s (zunt.ini e AUDESP.INI); arquivos em %s\n", i.exe.c_str(), i.saida.c_str());
    return 0;
}
