// zunt-amostra <folder of the sample data> <folder of the program> [year]
// Creates the sample exercise database and writes zunt.ini and AUDESP.INI beside the program.
#include <cstdlib>
#include <iostream>

#include "database/MotorCompartilhado.h"
#include "fixtures/Amostra.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "uso: zunt-amostra <pasta dos dados> <pasta do programa> [ano]\n";
        return 2;
    }
    int ano = argc > 3 ? std::atoi(argv[3]) : 2011;
    try {
        // The engine runs as the program runs it, so that the program and the suite's tools share the file.
        PREPARA_MOTOR_COMPARTILHADO(std::string(argv[2]) + "/firebird");
        std::string base = fixtures::CRIA_INSTALACAO_AMOSTRA(argv[1], argv[2], ano);
        std::cout << "Base de dados de exemplo: " << base << "\n"
                  << "zunt.ini e AUDESP.INI gravados em: " << argv[2] << "\n";
    } catch (const std::exception& e) {
        std::cerr << "Falha ao criar a instalação de exemplo: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
