// The three builders of a monthly package, as the monthly run sees them. Each builder is a class of its own
// (one file each, in this folder) that implements one of these interfaces; GERADORES_MENSAIS gives the run
// the builders the program has.
//
// What every builder can count on and must keep:
// - It is called by the run (Mensais::btngerarClick) only after the run's checks passed: an entity, a
// package,
//   a month (1 to 13 for Cadastros, 1 to 14 for the others) and the output folder exist, and the run's values
//   (Mensais: DIRETORIO_XML, CODIGO_SIAFI, CODIGO_ENTIDADE_AUDESP, Ano, GERA_CODIGO_AUDESP, ...) are set.
// - It reports through the run's log (m.Log(): Insere, sql, the findings, the progress, CONTINUA/CANCELA) and
//   through the user interface of the data module (m.DM().UI()); findings are log lines, never exceptions.
// - It answers whether it wrote its file. False whenever the file was not written, for whatever reason (a
//   cancel, a stop with a message, an error it handled): the run then logs that the document was not
//   generated, so a run never ends in "Arquivos gerados com sucesso!" without its files.
// - An exception it lets escape ends the run: the run restores the window and the main window's buttons and
//   the exception goes on to the application's handler.
// - Every change to CONDIA_TCE goes through Mensais::ALTERA_DIARIO (the journal-lock bracket).
#pragma once

#include <memory>

class Mensais;

// Cadastros Contábeis: the month's registers, or (reenvio) the registers marked for resending in the month.
class GeradorCadastros {
  public:
    virtual ~GeradorCadastros() = default;
    virtual bool cadastros(Mensais& m, bool reenvio) = 0;
};

// Contas Contábeis: the month's trial balance (computed when missing or on request).
class GeradorContasContabeis {
  public:
    virtual ~GeradorContasContabeis() = default;
    virtual bool ContasContabeis(Mensais& m) = 0;
};

// Contas Correntes: the detail of the current accounts, 34 kinds.
class GeradorContasCorrentes {
  public:
    virtual ~GeradorContasCorrentes() = default;
    virtual bool contasCorrentes(Mensais& m) = 0;
};

// The builders of a run; an empty one is a builder this program does not have yet (its document is then
// logged as not generated).
struct GeradoresMensais {
    std::unique_ptr<GeradorCadastros> cadastros;
    std::unique_ptr<GeradorContasContabeis> contasContabeis;
    std::unique_ptr<GeradorContasCorrentes> contasCorrentes;
};

// The program's builders (Geradores.cpp: one line per builder).
GeradoresMensais GERADORES_MENSAIS();
