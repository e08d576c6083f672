// What the monthly and the annual runs share: the data module and the generation log they work with, the
// run-in-progress state, the settings of AUDESP.INI, the entity choice of their windows (the own entity, the
// entities that may generate, the look-up), and the checks of the configuration both make before a run, with
// their messages. Each run keeps its own steps, checks and texts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/UserInterface.h"

class TDM;
class LogGeracao;

// An entity as the windows show it: code and name.
struct EntidadeEscolhida {
    std::string codigo, nome;
};

// The status line of the generating windows: where the files go, " Salvar XML em \"<folder>\"", the folder
// being the output folder AUDESP.INI holds for the client and the exercise of the client row (CADCLI.MEXER).
std::string SALVAR_XML_EM(TDM& dm);

class ExecucaoGeracao {
  public:
    ExecucaoGeracao(const ExecucaoGeracao&) = delete;
    ExecucaoGeracao& operator=(const ExecucaoGeracao&) = delete;

    TDM& DM() const { return dm_; }
    // The generation log: Insere, sql, the findings, the progress, CONTINUA and CANCELA.
    LogGeracao& Log() const { return log_; }

    // Called with true when the run starts (after its checks) and with false when it ends, however it ends:
    // the window holds its inputs and the main window's commands back while it runs.
    std::function<void(bool emAndamento)> AoExecutar;
    bool EmAndamento() const { return emAndamento_; }

    // --- settings and codes
    // Key B of section A of AUDESP.INI beside the program; empty when the file or the key is missing.
    std::string CAMINHO(const std::string& A, const std::string& B) const;
    // AUDESP code of local entity E (0 for "", "0", an entity not offered or one without code).
    int RETORNA_ENTIDADE(const std::string& E);

    // --- the window's entity choice
    // The client's own entity (CADCLI.EMPRESA) as a TABEMPRESA row.
    std::optional<EntidadeEscolhida> ENTIDADE_PRINCIPAL();
    // How many entities may be chosen (marked GERA_AUDESP or the own entity).
    int QUANTAS_ENTIDADES();
    // The entity of that code when it may be chosen.
    std::optional<EntidadeEscolhida> ENTIDADE_PERMITIDA(const std::string& codigo);
    // The statement of the entity look-up: every column of the entities that may be chosen.
    static const std::string SQL_ENTIDADES;

  protected:
    ExecucaoGeracao(TDM& dm, LogGeracao& log);
    ~ExecucaoGeracao();

    // --- the checks of the configuration both runs make; each gives the message of its refusal, or nothing
    // An entity with budget, commitments or bank accounts but no AUDESP code.
    std::optional<std::string> VERIFICA_CODIGO_ENTIDADES();
    // The output folder of exercise `ano` (AUDESP.INI, "DIR" + ano), ending with the path separator.
    std::string PASTA_XML(const std::string& ano) const;
    // The municipality's code (AUDESP.INI, "SIAFI_CODIGO", 4 characters from the 30th).
    std::string CODIGO_MUNICIPIO() const;
    std::optional<std::string> VERIFICA_MUNICIPIO(const std::string& codigo) const;
    // CADCLI.EMPRESA: the accounting entity of this installation.
    std::optional<std::string> VERIFICA_ENTIDADE_CONTABIL(const std::string& empresa) const;
    // The output folder: named, and there (a missing one is created when the user says so, asked with
    // `icone`).
    std::optional<std::string> VERIFICA_PASTA(const std::string& pasta, ui::Icon icone);

    TDM& dm_;
    LogGeracao& log_;
    bool emAndamento_ = false;
};
