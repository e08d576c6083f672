// The generators of the planning files, as the planning run sees them. Each generator is a class of its own
// (one file each, in this folder) that implements one of these interfaces; GERADORES_PLANEJAMENTO gives the
// run the generators the program has.
//
// What every generator can count on and must keep:
// - It is called by the run (PecasPlanejamento::btngerarClick) only after the run's checks passed: a package
//   type, the quadrimester of an update, the accounting entity with its AUDESP code, the municipality code
//   and an existing output folder; the run's values (Ano, DIRETORIO_XML, CODIGO_SIAFI,
//   CODIGO_ENTIDADE_AUDESP, MES) are set.
// - It reports through the run's log (p.Log(): Insere, sql, the findings, the progress) and through the user
//   interface of the data module; findings are log lines, never exceptions. It builds its document in the
//   planning frame (MolduraPlanejamento.h).
// - It answers whether it wrote its file. False whenever the file was not written: the run then makes sure
//   the log says so, and never ends in "Arquivos gerados com sucesso!" without the file.
// - The PPA, LDO and LOA generators catch the errors of their own steps (the row gets the error image, the
//   findings "ERRO: " + the text, a warning box shows it) and answer false. An exception that escapes a
//   generator ends the run: the run marks the current row, writes the error into the findings and shows it;
//   data::Abort (the cancel request, PecasPlanejamento::VERIFICA_CANCELAMENTO) ends it as cancelled. The
//   initial LOA's handler takes the cancel raised while its budget programs load like any other error (no
//   file); the request stays pending, so the run ends as cancelled all the same.
#pragma once

#include <memory>
#include <string>

class PecasPlanejamento;

// The Cadastro Planejamento: TIPO 'I' initial, 'A' the changes of the quadrimester of MES ("04", "08",
// "12"), 'R' the registers marked for resending (MES empty for a resend of the initial package).
class GeradorCadastroPlanejamento {
  public:
    virtual ~GeradorCadastroPlanejamento() = default;
    virtual bool CADASTRO_PLANEJAMENTO(PecasPlanejamento& p, char TIPO, const std::string& MES) = 0;
};

// The PPA updated for a quadrimester.
class GeradorPPA {
  public:
    virtual ~GeradorPPA() = default;
    virtual bool PPA_ATUAL(PecasPlanejamento& p, const std::string& MES) = 0;
};

// The LDO, initial or updated for a quadrimester.
class GeradorLDO {
  public:
    virtual ~GeradorLDO() = default;
    virtual bool LDO_INICIAL(PecasPlanejamento& p) = 0;
    virtual bool LDO_ATUAL(PecasPlanejamento& p, const std::string& MES) = 0;
};

// The LOA, initial or updated for a quadrimester.
class GeradorLOA {
  public:
    virtual ~GeradorLOA() = default;
    virtual bool LOA_INICIAL(PecasPlanejamento& p) = 0;
    virtual bool LOA_ATUAL(PecasPlanejamento& p, const std::string& MES) = 0;
};

// The generators of a run; an empty one is a generator this program does not have yet (its item is then
// logged as not generated).
struct GeradoresPlanejamento {
    std::unique_ptr<GeradorCadastroPlanejamento> cadastro;
    std::unique_ptr<GeradorPPA> ppa;
    std::unique_ptr<GeradorLDO> ldo;
    std::unique_ptr<GeradorLOA> loa;
};

// The program's generators (GeradoresPlanejamento.cpp: one line per generator).
GeradoresPlanejamento GERADORES_PLANEJAMENTO();
