// A planning run of the tests: the data module over the scenario, the recording log (new rows with the
// planning window's first image) and the run with the program's generators, its date of creation fixed.
#pragma once

#include <memory>

#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "planning/PecasPlanejamento.h"
#include "planning/comum/Cenario.h"
#include "platform/ui/UserInterface.h"

namespace cenario_planejamento {

struct Execucao {
    explicit Execucao(const Instalacao& inst, GeradoresPlanejamento geradores = GERADORES_PLANEJAMENTO())
        : Execucao(inst.ExeFolder(), kCnpj, std::move(geradores)) {
        p.Hoje = [] { return fb::Date{2011, 5, 10}; };
    }
    // Over another installation (the sample exercise's): its program folder and client, the date of creation
    // today's.
    Execucao(const std::string& exe, const std::string& cnpj,
             GeradoresPlanejamento geradores = GERADORES_PLANEJAMENTO())
        : dm(exe, tela), log(dm, IMAGEM_PROBLEMA), p(dm, log, std::move(geradores)) {
        dm.CNPJ_CLIENTE = cnpj;
    }
    ResultadoPlanejamento Gera(int tipo, int quadrimestre, std::initializer_list<int> itens) {
        EscolhasPlanejamento e;
        e.tipo = tipo;
        e.quadrimestre = quadrimestre;
        for (int i : itens) e.itens[static_cast<size_t>(i)] = true;
        return p.btngerarClick(e);
    }
    // The texts of the messages shown, in order.
    std::vector<std::string> Mensagens() const {
        std::vector<std::string> m;
        for (const ui::Message& x : tela.shown) m.push_back(x.text);
        return m;
    }

    ui::ScriptedUi tela;
    TDM dm;
    LogGravado log;
    PecasPlanejamento p;
};

}  // namespace cenario_planejamento
