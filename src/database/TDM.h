// The data module: the one object that owns the database connection, the process-wide values and the
// datasets that more than one window uses. The program's entry creates one and hands it on; tests create
// their own over a fixture database.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "database/ColunasAbertas.h"
#include "platform/data/DataSet.h"
#include "platform/data/Database.h"

namespace ui {
class UserInterface;
}

class TDM {
public:
    // exeFolder: where zunt.ini and AUDESP.INI lie (the program passes its own folder).
    TDM(std::string exeFolder, ui::UserInterface& ui);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    const std::string& ExeFolder() const { return exeFolder_; }
    ui::UserInterface& UI() const { return ui_; }

    // --- process-wide values -------------------------------------------------------------------------------
    std::string ANO_EXERCICIO;
    std::string XSD_PPA_INICIAL, XSD_LDO_INICIAL, XSD_LOA_INICIAL, XSD_PPA_ATUALIZADO, XSD_LDO_ATUALIZADA,
        XSD_LOA_ATUALIZADA, XSD_CADASTRO_PLANEJAMENTO, XSD_CADASTROS_CONTABEIS, XSD_CONTAS_CORRENTES,
        XSD_CONTAS_CONTABEIS, XSD_CONTAS_CONTABEIS_13, XSD_CONTAS_CORRENTES_13, XSD_CONTAS_CONTABEIS_14,
        XSD_CONTAS_CORRENTES_14, XSD_CONCILIACOES_BANCARIAS, XSD_BALANCOS, XSD_CONTRATOS_CONCESSAO, XSD_PRECATORIOS;
    std::string CNPJ_CLIENTE;
    int ERROS_GRAVACAO = 0;
    static constexpr const char* MASCARA_CONTA = "!9.9.9.99.99.99;0;_";

    // --- connections ---------------------------------------------------------------------------------------
    data::Database Conexao;     // the exercise database, opened at the first access
    data::Database ConexaoAnt;  // the previous exercise's (declared; nothing opens it)
    // How the exercise database keeps the columns whose type the suite chooses (read once per connection).
    ColunasAbertas Colunas{Conexao};

    // The shared transaction of the writers: TRANSACAO is "in progress" while Conexao has one open.
    bool TRANSACAO() const { return Conexao.InTransaction(); }

    // Connection set-up, run before the first open of Conexao: reads the year, tests the database, sets the
    // database and the schema names. A failed test tells the user and ends the program without connecting.
    void ConexaoBeforeConnect();
    // Called right after the database test of the connection set-up, whatever its result: the client library
    // is loaded from then on (the program's entry arranges its way out with it).
    std::function<void()> AoTestarBase;
    // Builds the eighteen schema base names for a year.
    void MONTA_NOMES_XSD(const std::string& ano);
    // Closes and reopens Conexao after the connection was lost; a transaction in progress is rolled back
    // (its work was not saved, and the user is told so).
    void RECONECTA();

    // --- shared datasets -----------------------------------------------------------------------------------
    data::DataSet QrCliente, CdsCliente, qrAtualiza, QrAtualiza2, SQL, SqlGeral, QrGeral, QrAux, QRAUX2, qraux3,
        CdsAux, CdsAux2, CdsAux3, CdsProg, CdsLdo, CdsTabela, CdsTabAnt, CdsConjunto, CdsRetornaEnt, CdsConpla_Tce,
        CdsCatec, CdsElemento, CdsEntidade, CDS_UO, CDS_UE, QrBalcoRec, QrBalcoDes, Qrb, cdsRecente, CdsDescontos,
        CdsRecorc, cdsLogo;
    data::DataSet CdsPrograma, CdsMetasPPA, CdsAcao, CdsDadosAcao, CdsReceita, Sumario, CdsTempPPA,
        CdsTempDadosAcao;

    // --- shared look-ups -----------------------------------------------------------------------------------
    // Records a written file at the end of the recent-files list (each path once).
    void XML_RECENTES(const std::string& ARQUIVO);
    std::string ARQUIVO_RECENTES();  // "ARQAUDESPRECENTE.XML" in the exercise's data folder
    // Whether the folder exists; with cria, creates it and its parents first, and answers whether it exists now.
    bool diretorio(const std::string& diret, bool cria);
    std::string DADOS_ENTIDADE(const std::string& campo, int codigo, int tipo);
    // The logo of the report headers: the picture of the LOGO row (cdsLogo) as stored, empty without a row or
    // a picture. With comMostra, only when the row's MOSTRA is "S".
    std::string LOGO_RELATORIO(bool comMostra);
    bool ESTADO_SP();
    bool ESTADO_RO();
    static int NIVEIS_MASCARA(const std::string& mascara);

    // --- errors --------------------------------------------------------------------------------------------
    // The handler of every exception that escapes an event handler.
    void AppException(std::exception_ptr e);
    // Settings of the installation shown in some messages (AUDESP.INI, section INSTALACAO).
    std::string SITE_DOWNLOAD();
    std::string CONTATO_SUPORTE();
    // Scheme and host of the court's XML namespaces (AUDESP.INI [INSTALACAO] NAMESPACE); every namespace of a
    // generated file is this base followed by "/audesp/xml/" and the family.
    std::string BASE_NAMESPACE();

private:
    friend class Gravacao;
    void ConfiguraDatasets();
    bool transacaoComFalha_ = false;  // a joined writer failed: the owner must roll back
    bool EstadoIgual(const std::string& uf);

    std::string exeFolder_;
    ui::UserInterface& ui_;
};

// The writers' transaction pattern as a scope object. It joins the transaction in progress or begins one;
// Aplica posts and applies a dataset and adds its error count; Conclui commits when the sum is zero and rolls
// back otherwise. A writer that leaves its scope without concluding (an exception on the way) rolls back, and
// a joined writer that fails marks the transaction so that its owner rolls back too: half-done work is never
// committed by a later writer.
class Gravacao {
public:
    explicit Gravacao(TDM& dm);
    ~Gravacao();
    Gravacao(const Gravacao&) = delete;
    Gravacao& operator=(const Gravacao&) = delete;

    int Aplica(data::DataSet& ds);  // returns the dataset's error count
    int Erros() const { return erros_; }
    // True when committed. A joined writer leaves the decision to the owner (and answers whether it is clean).
    bool Conclui();

private:
    TDM& dm_;
    bool dono_;
    bool concluida_ = false;
    int erros_ = 0;
};
