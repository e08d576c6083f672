/*
 * Keeps the generation log in memory: rows, findings, two progress counters and a cancel flag,
 * each change being announced through virtual hooks that a view overrides. sql sizes the section,
 * adds its row and marks it as being filled; later image and count changes go to that current row.
 * Cancelling is cooperative: the request is just a flag until the generator asks CONTINUA.
 * LogGravado records hooks as text events, and RELATORIO_ERROS turns finding lines into a report.
 */
#include "common/LogGeracao.h"

#include <exception>

#include "database/TDM.h"
#include "platform/ui/UserInterface.h"

LogGeracao::LogGeracao(TDM& dm, int imagemNova) : dm_(dm), imagemNova_(imagemNova) {}

LogGeracao::~LogGeracao() = default;

void LogGeracao::ArquivoAtual(const std::string& nome) {
    arquivo_ = nome;
    ArquivoAlterado();
}

// With totalConhecido the count is copied from secao_.total, so ProgressoSecao has to run before
// this call.
void LogGeracao::Insere(const std::string& Descricao, bool totalConhecido) {
    linhas_.push_back(
        {arquivo_, totalConhecido ? std::to_string(secao_.total) : std::string(), Descricao, imagemNova_});
    secao_.feito = 0;
    // Set before the hooks and window events run, so code they call already reaches the new row
    // through i() or Imagem.
    atual_ = static_cast<int>(linhas_.size()) - 1;
    LinhaInserida(linhas_.size() - 1);
    ProgressoAlterado();
    ProcessaMensagens();
    // Counted only after the events ran: in a run of 3 parts, the first row is shown at 0 of 3 and
    // then at 1 of 3.
    ++total_.feito;
    ProgressoAlterado();
}

bool LogGeracao::sql(const std::string& NODE, const std::string& S,
                     const std::map<std::string, fb::Value>& parametros) {
    data::DataSet& q = dm_.QrGeral;
    try {
        q.Close();
        q.SetCommandText(S);
        q.ClearParams();
        for (const auto& [nome, valor] : parametros) q.SetParam(nome, valor);
        ProcessaMensagens();
        q.Open();
        ProgressoSecao(q.RecordCount());
        Insere(NODE);
        Imagem(IMAGEM_PREENCHENDO);
        return true;
    } catch (const std::exception& e) {
        // The query stays closed: the caller goes on without rows.
        try {
            // Closing may throw as well; swallowing that keeps the query's own error as the one
            // reported.
            q.Close();
        } catch (...) {
        }
        ConsultaFalhou(e.what());
        return false;
    }
}

void LogGeracao::ConsultaFalhou(const std::string& motivo) {
    Imagem(IMAGEM_ERRO);
    Erro("ERRO: " + motivo);
    dm_.UI().Box("Atenção", motivo, ui::Icon::Warning);
}

void LogGeracao::Imagem(int imagem) {
    if (atual_ >= 0) Imagem(static_cast<size_t>(atual_), imagem);
}

void LogGeracao::Imagem(size_t linha, int imagem) {
    if (linha >= linhas_.size()) return;
    linhas_[linha].imagem = imagem;
    ImagemAlterada(linha);
}

void LogGeracao::Erro(const std::string& linha) {
    erros_.push_back(linha);
    ErroInserido(linha);
}

// Progress, the file name and a pending cancel stay as they are. With atual_ at -1, Imagem(imagem)
// changes nothing until the next Insere.
void LogGeracao::Limpa() {
    linhas_.clear();
    erros_.clear();
    atual_ = -1;
    Limpo();
}

void LogGeracao::TotalDaSecao(int total) {
    ProgressoSecao(total);
    if (atual_ < 0) return;
    // Takes the stored total, not the argument, because ProgressoSecao turns a negative count into
    // 0.
    linhas_[static_cast<size_t>(atual_)].registros = std::to_string(secao_.total);
    RegistrosAlterados(static_cast<size_t>(atual_));
}

void LogGeracao::ProgressoSecao(int total) {
    secao_.total = total < 0 ? 0 : total;
    ProgressoAlterado();
}

void LogGeracao::AvancaSecao(int feito) {
    secao_.feito = feito;
    ProgressoAlterado();
}

void LogGeracao::ProgressoTotal(int total) {
    total_ = {total < 0 ? 0 : total, 0};
    ProgressoAlterado();
}

void LogGeracao::MostraPagina(Pagina p) { PaginaMostrada(p); }

void LogGeracao::PedeCancelamento() {
    cancelamento_ = true;
    CancelamentoAlterado();
}

void LogGeracao::LimpaCancelamento() {
    cancelamento_ = false;
    CancelamentoAlterado();
}

// After a Yes the flag stays set, so CANCELA still answers true to outer loops, and another call
// here would ask again.
bool LogGeracao::CONTINUA() {
    if (!cancelamento_) return true;
    if (dm_.UI().Box("Atenção", "Cancelar?", ui::Icon::Question, ui::Yes | ui::No, ui::No) == ui::Yes)
        return false;
    LimpaCancelamento();
    return true;
}

void LogGeracao::ProcessaMensagens() { dm_.UI().ProcessMessages(); }

// ----------------------------------------------------------------------------------------------------------

void LogGravado::ProcessaMensagens() {
    ++mensagensProcessadas;
    LogGeracao::ProcessaMensagens();
    // Runs last and gets the log itself, so a test can call PedeCancelamento while Insere or sql
    // is still in progress.
    if (AoProcessar) AoProcessar(*this);
}

void LogGravado::LinhaInserida(size_t linha) {
    // Assigns instead of appending: when row 0 is added again after Limpa, its history starts
    // afresh.
    historico_[linha] = {Linhas()[linha].imagem};
    eventos.push_back("linha " + std::to_string(linha) + " imagem " + std::to_string(Linhas()[linha].imagem));
}

void LogGravado::ImagemAlterada(size_t linha) {
    historico_[linha].push_back(Linhas()[linha].imagem);
    eventos.push_back("linha " + std::to_string(linha) + " imagem " + std::to_string(Linhas()[linha].imagem));
}

void LogGravado::PaginaMostrada(Pagina p) {
    pagina_ = p;
    eventos.push_back("pagina " + std::to_string(static_cast<int>(p)));
}

std::vector<int> LogGravado::Historico(size_t linha) const {
    auto it = historico_.find(linha);
    return it == historico_.end() ? std::vector<int>{} : it->second;
}

// ----------------------------------------------------------------------------------------------------------

report::Report RELATORIO_ERROS(TDM& dm, const std::vector<std::string>& linhas) {
    report::Report r;
    r.landscape = false;
    dm.QrCliente.Close();
    dm.QrCliente.Open();
    // Without a client row the header is left unset and the report is still built.
    if (!dm.QrCliente.IsEmpty()) {
        r.header = {dm.QrCliente["CLNT1"].AsString(), dm.QrCliente["CGC"].AsString(),
                    dm.QrCliente["ENDERE"].AsString()};
    }
    r.title = "RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS AUDESP";
    r.columns = {report::Column{}};
    for (const std::string& l : linhas) r.Text(l);
    return r;
}
