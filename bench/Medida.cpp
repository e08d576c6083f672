#include "Medida.h"

#include <sys/resource.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace bench {

double Segundos(Relogio::time_point desde) {
    return std::chrono::duration<double>(Relogio::now() - desde).count();
}

double PicoMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

Opcoes LE_OPCOES(int argc, char** argv, const std::string& pasta, int mes,
                 const std::function<bool(int& i, int argc, char** argv)>& outra) {
    Opcoes o;
    o.pasta = pasta;
    o.mes = mes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--pasta" && i + 1 < argc)
            o.pasta = argv[++i];
        else if (a == "--mes" && i + 1 < argc)
            o.mes = std::atoi(argv[++i]);
        else if (a == "--novo")
            o.novo = true;
        else if (outra && outra(i, argc, argv))
            continue;
        else if (const Escala* e = ESCALA(a))
            o.escalas.push_back(e);
        else {
            std::fprintf(stderr, "escala desconhecida: %s\n", a.c_str());
            std::exit(2);
        }
    }
    if (o.mes < 1 || o.mes > 14) {
        std::fprintf(stderr, "mês fora de 1 a 14\n");
        std::exit(2);
    }
    if (o.escalas.empty())
        for (const Escala& e : ESCALAS()) o.escalas.push_back(&e);
    return o;
}

ExercicioDaEscala PREPARA_ESCALA(const std::string& pasta, const Escala& escala, int ano, bool novo) {
    ExercicioDaEscala e;
    std::string raiz = pasta + "/" + escala.nome;
    e.inst = LOCAL_INSTALACAO(raiz, ano);
    e.modelo = e.inst.base + ".modelo";
    e.lancamentos = escala.lancamentos;
    if (novo || !fs::exists(e.modelo)) {
        fs::remove_all(raiz);
        Resumo r;
        e.inst = CRIA_INSTALACAO(raiz, escala, ano, &r);
        fs::copy_file(e.inst.base, e.modelo, fs::copy_options::overwrite_existing);
        e.geracao = r.segundos;
        e.lancamentos = r.lancamentos;
    }
    return e;
}

void RESTAURA(const ExercicioDaEscala& e) {
    fs::copy_file(e.modelo, e.inst.base, fs::copy_options::overwrite_existing);
    fs::remove_all(e.inst.saida);
    fs::create_directories(e.inst.saida);
}

}  // namespace bench
