// A municipality whose other entities deliver their monthly files: the client row of 2011 (own entity 1, the
// city hall), the chamber (2, AUDESP code 200), the cultural foundation (3) and the pension fund (4), which
// share the AUDESP code 12345 of the sample documents; the court's collector installed with the schemas of
// the tests (those of 2011, and the same files named for 2010); and files of every kind written by the
// program's own model and writer.
//
// Each scenario gets a fresh copy of one database built once per test program.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "incorporation/CarregaXml.h"
#include "model/monthly/Documentos.h"
#include "platform/ui/UserInterface.h"

namespace cenario_carga {

inline constexpr int kAudesp = 12345;  // the AUDESP code of the sample documents' entity

class Municipio {
  public:
    explicit Municipio(const std::string& extra = "");
    ~Municipio();

    fixtures::Installation inst{2011, false};
    std::string coletor;   // the collector's folder (with a trailing separator)
    std::string arquivos;  // where the tests write the entities' files (with a trailing separator)
    ui::ScriptedUi tela;
    std::unique_ptr<TDM> dm;

    // Runs statements on the database (each committed).
    void Executa(const std::string& script);
    // Every row of a query, columns joined by "|" (NULL as "<NULL>"), rows by ",".
    std::string Valores(const std::string& sql);
    // Every row of every table the loader deletes from or writes to, in a stable order: what "the database as
    // it was" means.
    std::string Retrato();
    // The texts of the message boxes shown so far.
    std::vector<std::string> Mensagens() const;

    // A loader for the entity's file of a month ("I"), with the mode set as its openers set it.
    struct Escolha {
        int tipo = 2;  // 0 Cadastros Contábeis, 1 Contas Contábeis, 2 Contas Correntes
        int mes = 3;
        std::string entidade = "3";
        std::string arquivo;
        bool anoAnterior = false;
        std::vector<ui::Button> respostas = {ui::Yes, ui::Yes, ui::Yes};  // to the questions, in order
    };
    // Loads: answers Yes to the questions and runs "&Confirmar".
    CarregaXml::Resultado Carrega(const Escolha& e);
    CarregaXml::Resultado Exclui(int tipo, int mes, const std::string& entidade, bool anoAnterior = false);
    std::unique_ptr<CarregaXml> Carregador(const Escolha& e);
};

// ---- files of the entities, written by the program's own model and writer ---------------------------------

// Writes the document with the program's writer (SALVA_XML) where the tests keep the entities' files, with
// the closing-period suffix of the month.
std::string Grava(Municipio& m, const TXMLDocument& doc, const std::string& nome, int mes);

// A Cadastros Contábeis document with records of the nine registers, for the entity and exercise.
void CADASTROS(TXMLDocument& doc, int ano = 2011, int entidade = kAudesp);
// A Contas Contábeis document of the month with `linhas` trial-balance rows.
void CONTAS_CONTABEIS(TXMLDocument& doc, int mes, int linhas, int ano = 2011, int entidade = kAudesp);
// A Contas Correntes document of the month with `porTipo` records of every kind (the model's samples).
void CONTAS_CORRENTES(TXMLDocument& doc, int mes, int porTipo, int ano = 2011);

// The tests' data folder (ZUNT_TEST_DATA).
std::string DADOS_DE_TESTE();

}  // namespace cenario_carga
