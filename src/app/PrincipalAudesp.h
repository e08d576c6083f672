// The work of the main window that needs no screen: what it shows when created (caption and status bar),
// the chart load of an empty database, the checks of the first show (script level, client's tax number,
// planning cycle) and where the court's collector and pages are.
#pragma once

#include <string>
#include <vector>

class TDM;

class PrincipalAudesp {
public:
    // executavel: the program's own file (its date and version go into the caption).
    PrincipalAudesp(TDM& dm, std::string executavel);

    static constexpr const char* CAPTION_PADRAO =
        "Programa de geração dos arquivos XML para o tribunal e incorporação na prefeitura";
    static constexpr int SCRIPT_MINIMO = 3711;

    // What FormCreate puts on the window.
    struct Abertura {
        std::string Caption, StatusCliente, StatusAno, StatusVersao;
    };
    // Fills the caption and the status texts and loads the chart of accounts when CONPLA_TCE is empty.
    Abertura FormCreate();

    // The checks of the first show. False when the program must end (outdated database).
    bool FormShow();

    // The planning cycle of an exercise year: 2006-2009 → 1, 2010-2013 → 2, 2014-2017 → 3, 2018-2021 → 4,
    // any other text → 0.
    static int CICLO_PPA(const std::string& mexer);
    // Clears the AUDESP codes of entities, budget units and executing units and stores the new cycle, all in
    // one transaction; a failure leaves codes and cycle as they were, so the change is tried again.
    void MUDA_CICLO_PPA(int ciclo);

    // The collector batch file of the test or production environment (AUDESP.INI [PATH]; by default in the
    // court's folders under PASTA_AUDESP).
    std::string CAMINHO_COLETOR(bool producao) const;
    // The message shown when that file is missing.
    static std::string COLETOR_NAO_ENCONTRADO(const std::string& caminho, bool producao);

    // How the collector is started here, its folder being the current one: the command of AUDESP.INI
    // [INSTALACAO] COMANDO_COLETOR (a program and its arguments, to which the batch file's path is added);
    // without one, the Coletor.sh beside Coletor.bat. `recusa` says, in Portuguese, why it cannot be started.
    struct InicioColetor {
        std::string programa;
        std::vector<std::string> argumentos;
        std::string pasta;
        std::string recusa;
    };
    InicioColetor INICIO_COLETOR(bool producao) const;
    static constexpr const char* CHAVE_COMANDO_COLETOR = "COMANDO_COLETOR";

    // Addresses of the court (settings of the installation, AUDESP.INI [INSTALACAO]).
    std::string ENDERECO(const std::string& chave) const;
    // What the user reads when the address of that key is not set: which setting it is and where it is set.
    std::string ENDERECO_NAO_CONFIGURADO(const std::string& chave) const;

private:
    TDM& dm_;
    std::string executavel_;
};
