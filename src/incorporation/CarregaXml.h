// The entity-file loader: loads another entity's monthly file (Cadastros Contábeis, Contas Contábeis or
// Contas Correntes of one reference month) into the working tables, or deletes such a loaded month again. The
// window "Carregar XML das Entidades" (qt/TFrmCarregaXML) gathers the choices and calls it; it talks to the
// user only through ui::UserInterface.
//
// It is the one path by which outside files change the database, so:
// - the file is read once into memory and cleaned there (the file itself is never written); that text is what
//   is validated and then walked, so the rows come from exactly the document that passed validation;
// - the schema is the program's own for the chosen kind (the root's "_13"/"_14" and the mode's year), never
//   one the file names, and a file loads only after it validated against it;
// - the file's header (exercise, month, entity) must be there and match before anything is deleted;
// - the loader begins and ends its own transaction: delete, append and register together, or nothing.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "incorporation/MapaCarga.h"
#include "platform/data/DataSet.h"

class TDM;
namespace ui {
class WaitWindow;
}

class CarregaXml {
  public:
    explicit CarregaXml(TDM& dm);
    ~CarregaXml();
    CarregaXml(const CarregaXml&) = delete;
    CarregaXml& operator=(const CarregaXml&) = delete;

    // ---- the mode, set by the opener before the window is shown
    // ----------------------------------------------
    int Tag = 0;               // 2: previous-exercise mode (last year's closing Contas Correntes files)
    bool XMLANTERIOR = false;  // only Contas Correntes files may be chosen
    std::string CADASTRO;      // "S": register-resend mode (only Cadastros Contábeis files are loaded)
    bool AnoAnterior() const { return Tag == 2; }

    // ---- the user's choices, as the window's controls hold them
    // ----------------------------------------------
    static const std::vector<std::string>& ITENS_TIPO();  // "CADASTROS CONTÁBEIS", ...
    static const std::vector<std::string>& ITENS_MES();   // "JANEIRO", ... "14º ENCERRAMENTO FINAL"
    static const char* PALAVRA_TIPO(int tipo);            // "CADASTRO", "CONTABIL", "CORRENTE"
    int ArqRef = -1;  // kind: 0 Cadastros Contábeis, 1 Contas Contábeis, 2 Contas Correntes; -1 none
    int MesRef = -1;  // month index 0 to 13 (months 1 to 14); -1 none
    std::string EdtEntidade;  // the local code of the entity (TABEMPRESA.EMPRESA) as typed
    std::string LblEntidade;  // its name
    std::string EdtLocal;     // the chosen file
    std::string OPERACAO;     // "I" load, "E" delete
    // "&Inserir" and "&Excluir": the operation, and the kind the mode fixes for a load.
    void Inserir();
    void Excluir();

    // ---- state of an operation --------------------------------------------------------------------------
    int SITUACAO = 0;     // 0 root not checked, 1 root accepted, 2 old rows deleted, 99 load refused
    int ERROR = 0;        // rows the database refused
    std::string EXERC;    // the file's gen:AnoExercicio
    std::string ARQUIVO;  // the schema the file was validated against
    int ENTIDADEAUDESP = 0, ENTIDADEZUNT = 0;
    bool GRAVAR = false;
    std::string TAGPAI, TAGMASTER, NATI, NATF;

    // ---- what the window shows
    // ------------------------------------------------------------------------------ The statement of the
    // entities offered: those that are not the city hall, or in previous-exercise mode the client's own
    // entity and those that generate AUDESP files; columns EMPRESA and NOME, ordered by NOME.
    std::string SQL_ENTIDADES() const;
    // The name of the entity with that local code among those offered; empty when there is none. In
    // previous-exercise mode an entity other than the client's own is accepted with a warning.
    std::optional<std::string> LOCALIZA_ENTIDADE(const std::string& codigo);
    // The months ("01" to "14") registered in DESCRITOR for the entity, the kind and the exercise of the
    // mode.
    std::set<std::string> StatusXML(const std::string& Entidade);
    // LBL of the status strip for the chosen kind.
    std::string ROTULO_STATUS() const;
    // The exercise of the mode: CADCLI.MEXER, or MEXER - 1 in previous-exercise mode.
    int EXERCICIO();

    // ---- the operations
    // ---------------------------------------------------------------------------------------
    // "&Confirmar". Answers what the window does afterwards.
    enum class Resultado {
        Concluido,  // committed: the window goes back to idle
        Mantem,     // stopped or refused: the window keeps the choices
        FocoTipo,   // a choice is missing: focus its control
        FocoMes,
        FocoEntidade,
        FocoCaminho,
    };
    Resultado Confirma();
    // The load proper, once the file is validated and the user agreed: in a transaction of the loader's own,
    // PERCORRE_XML, the registration in DESCRITOR, commit or rollback, and the closing message. Confirma
    // hands it the validated text; the fuzzing harness also hands it texts that never validated, to show
    // that a refused one changes nothing.
    Resultado GRAVA_DOCUMENTO(std::string texto);
    // "Cancela&r" while an operation is being prepared: nothing of it stays open.
    void Cancela();

    // The collector folder (with a trailing separator) or empty; asks the user when AUDESP.INI does not name
    // it.
    std::string RETORNA_CAMINHO_AUDESP();
    // Reads the file, cleans it in memory, checks its root against the chosen kind, finds the program's
    // schema of the kind and validates the text against it. True when valid; the text is then kept for
    // PERCORRE_XML. Every refusal has been shown to the user.
    bool Valida_xml(const std::string& Caminho);
    // The file's text as the loader reads it: every empty default-namespace declaration removed and every
    // bare
    // "&" (one that begins no character or entity reference) turned into "E"; comments and CDATA stay whole.
    static std::string LIMPA_ARQUIVO(std::string texto);
    // The program's schema for the chosen kind, the root's closing-period suffix and the mode's year.
    std::string ESQUEMA_TIPO(const std::string& coletor, const std::string& raiz);

    // Deletes the entity's rows of the chosen month and kind, and their registration, inside the transaction
    // in progress.
    void APAGA_TABELA();
    // Walks the validated document: checks root and header, deletes the old rows, appends one row per record.
    // On a refusal the reason has been shown, the transaction rolled back and SITUACAO is 99.
    void PERCORRE_XML();
    // Copies the values of one record (or one part of a trial-balance row) into the current row of QRB.
    void CARREGA_VALOR(xmlNode* XmlNode);
    std::string RETORNA_APLICACAO(const std::string& CODIGO) { return carga::RETORNA_APLICACAO(CODIGO); }

    // The first error of the last failed apply (the database's own text), shown behind the error message.
    const std::string& ErroGravacao() const { return erroGravacao_; }

    data::DataSet QRB, CdsDescritor;

  private:
    std::string MesExercicio(const std::string& tabela, bool mes, bool exercicio);
    std::string FiltroEntidades() const;
    std::string Entidade() const;  // the chosen entity's code, written as an integer; empty when it is none
    std::string MesTexto() const;
    bool NomeDoArquivoTemOMes() const;
    bool RaizDoTipo(const std::string& raiz) const;
    bool ComecaTransacao();
    void Desfaz();
    void Conclui();
    void Falha(const std::string& mensagem);
    void Passo(const std::string& texto);
    std::string Chave(const xmlNode* no) const;
    std::string ChaveDe(const std::string& local, const std::string& uri) const;
    bool PaiConfere(const char* pais, const xmlNode* no) const;
    bool VerificaCabecalho(const std::string& chave, const std::string& texto);
    bool GaranteExclusao();
    void AbreQRB(const std::string& tabela);
    void GravaRegistro(const carga::MapaRegistro& mapa, xmlNode* registro);
    void GravaParteBalancete(xmlNode* parte);
    void CarregaComContexto(const carga::MapaRegistro& mapa, xmlNode* no);
    // Whether every text of the record in QRB fits its column; when one does not, the load fails telling the
    // record, the element, the column and its size.
    bool CabeNasColunas(const carga::MapaRegistro& mapa, xmlNode* registro);
    void AplicaLinha(const carga::LinhaMapa& l, const std::string& texto);
    void Aplica();
    void Registra();

    TDM& dm_;
    std::string documento_;      // the cleaned text that passed validation
    std::string nomeDocumento_;  // its file
    std::string nsDocumento_;    // the root's namespace
    const carga::MapaRegistro* mapa_ = nullptr;
    std::string tabelaAberta_;
    int linhasAbertas_ = 0;
    bool transacaoPropria_ = false;
    bool temExercicio_ = false, temMes_ = false, temEntidade_ = false;
    std::unique_ptr<ui::WaitWindow> espera_;
    std::string passo_;
    std::string erroGravacao_;
};
