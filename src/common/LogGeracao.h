// The generation log that every generating window shows and every generator writes into: one row per file
// section (file name, record count, section name, state image), the findings memo ("Log Erros"), the progress
// of the current section and of the whole run, the name of the file being generated, and the cancel request
// that the window's "Cancela&r" button sets.
//
// The log keeps its own content, so generators run and are tested without a screen. A window shows it
// through a view (common/qt/PainelLogGeracao.h); tests use LogGravado, which also keeps the history of what
// happened.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/fb/Value.h"
#include "platform/report/Report.h"

class TDM;

// The state images of a log row, as the windows' legends number them.
enum ImagemLog : int {
    IMAGEM_ERRO = 0,         // "Dados incorretos no arquivo XML": the section has findings
    IMAGEM_GERADO = 1,       // "Arquivo Gerado com Sucesso"
    IMAGEM_PREENCHENDO = 2,  // "Arquivo sendo Preenchido"
    IMAGEM_PROBLEMA = 3,     // "Problemas ao Recuperar os Dados"
};

struct LinhaLog {
    std::string nome;       // the file being generated when the row was added
    std::string registros;  // the section's record count (the total parts of the section's progress)
    std::string descricao;  // the section
    int imagem = IMAGEM_PREENCHENDO;
};

struct ProgressoLog {
    int total = 0;  // parts
    int feito = 0;  // parts completed
};

class LogGeracao {
  public:
    // imagemNova: the image of a row that Insere adds (the monthly window: being filled; the planning window:
    // problems, until its generator says otherwise).
    explicit LogGeracao(TDM& dm, int imagemNova = IMAGEM_PREENCHENDO);
    virtual ~LogGeracao();
    LogGeracao(const LogGeracao&) = delete;
    LogGeracao& operator=(const LogGeracao&) = delete;

    TDM& DM() const { return dm_; }

    // --- the file being generated (first column of every new row)
    void ArquivoAtual(const std::string& nome);
    const std::string& ArquivoAtual() const { return arquivo_; }

    // --- rows
    // Adds a row: the current file, the section's total parts as its record count, the section name and the
    // image of a new row; the section's progress starts again at 0, the row becomes the current one, pending
    // window events run and the whole run advances one part. A section that does not know its count yet
    // (totalConhecido false: it reads its rows one by one) shows none until TotalDaSecao gives it.
    void Insere(const std::string& Descricao, bool totalConhecido = true);
    // Runs a section query in the data module's TDM.QrGeral (closed first; values bound from parametros) and
    // logs the section: the record count becomes the section's total parts, Insere(NODE), image "being
    // filled". On any error the current row (the one added before; none when the log is empty) gets the
    // findings image, the findings get "ERRO: " + the error's text, a warning box shows the text, and the
    // answer is false: the caller goes on with a closed query.
    bool sql(const std::string& NODE, const std::string& S,
             const std::map<std::string, fb::Value>& parametros = {});
    // A section read row by row adds its row before it knows its record count (what it reports while it reads
    // belongs to its row); once read: the count becomes the current row's record count and the section's
    // total parts.
    void TotalDaSecao(int total);
    // A section's query failed: the current row gets the findings image, the findings "ERRO: " + motivo and a
    // warning box shows motivo.
    void ConsultaFalhou(const std::string& motivo);
    // Index of the current row (the last one added); -1 when the log has none.
    int i() const { return atual_; }
    // Sets the state image of the current row; nothing when there is none.
    void Imagem(int imagem);
    void Imagem(size_t linha, int imagem);
    const std::vector<LinhaLog>& Linhas() const { return linhas_; }

    // --- findings ("Log Erros")
    void Erro(const std::string& linha);
    const std::vector<std::string>& Erros() const { return erros_; }
    bool TemErros() const { return !erros_.empty(); }

    // Empties both logs (the start of a run).
    void Limpa();

    // --- progress
    // The current section: total parts (completed parts unchanged) and completed parts.
    void ProgressoSecao(int total);
    void AvancaSecao(int feito);
    void CompletaSecao() { AvancaSecao(secao_.total); }
    const ProgressoLog& Secao() const { return secao_; }
    // The whole run: total parts, completed 0.
    void ProgressoTotal(int total);
    const ProgressoLog& Total() const { return total_; }

    // --- pages
    enum Pagina { LOG_ARQUIVOS = 0, LOG_ERROS = 1 };
    void MostraPagina(Pagina p);

    // --- the cancel request
    void PedeCancelamento();  // "Cancela&r"
    void LimpaCancelamento();
    // Whether a cancel is pending; asks nothing and changes nothing.
    bool CANCELA() const { return cancelamento_; }
    // With a cancel pending asks "Cancelar?" (Yes/No, No the default): Yes answers false and leaves the
    // request pending, No clears it and answers true. With none pending answers true without asking.
    bool CONTINUA();

    // Lets pending window events run (the window repaints; "Cancela&r" can be pressed).
    virtual void ProcessaMensagens();

  protected:
    // What a view follows. Called after the log changed.
    virtual void LinhaInserida(size_t) {}
    virtual void ImagemAlterada(size_t) {}
    virtual void RegistrosAlterados(size_t) {}
    virtual void ErroInserido(const std::string&) {}
    virtual void ProgressoAlterado() {}
    virtual void ArquivoAlterado() {}
    virtual void Limpo() {}
    virtual void PaginaMostrada(Pagina) {}
    virtual void CancelamentoAlterado() {}

  private:
    TDM& dm_;
    int imagemNova_;
    std::string arquivo_;
    std::vector<LinhaLog> linhas_;
    int atual_ = -1;
    std::vector<std::string> erros_;
    ProgressoLog secao_, total_;
    bool cancelamento_ = false;
};

// The log of the tests: keeps what a view would have shown, in order, and can act when the run lets window
// events run (as a user pressing "Cancela&r" in the middle of a run).
class LogGravado : public LogGeracao {
  public:
    using LogGeracao::LogGeracao;

    // "linha N imagem I", "pagina P", "limpo", "cancelamento S/N", in the order they happened.
    std::vector<std::string> eventos;
    int mensagensProcessadas = 0;
    // Runs each time pending events would run.
    std::function<void(LogGravado&)> AoProcessar;

    void ProcessaMensagens() override;
    // The images a row went through, in order.
    std::vector<int> Historico(size_t linha) const;
    // The last page brought to front (LOG_ARQUIVOS when none was).
    Pagina PaginaAtual() const { return pagina_; }

  protected:
    void LinhaInserida(size_t linha) override;
    void ImagemAlterada(size_t linha) override;
    void Limpo() override { eventos.push_back("limpo"); }
    void PaginaMostrada(Pagina p) override;
    void CancelamentoAlterado() override {
        eventos.push_back(std::string("cancelamento ") + (CANCELA() ? "S" : "N"));
    }

  private:
    std::map<size_t, std::vector<int>> historico_;
    Pagina pagina_ = LOG_ARQUIVOS;
};

// The printed findings ("Imprimir Erros"): the client's name, tax number and address in the header, the
// title "RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS AUDESP", the findings as text stretching over
// as many pages as needed. An empty log gives a report without lines.
report::Report RELATORIO_ERROS(TDM& dm, const std::vector<std::string>& linhas);
