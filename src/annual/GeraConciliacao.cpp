/*
 * Builds the bank reconciliation XML of the exercise. Gera lists the accounts that have something
 * to reconcile at 31 December and loads their balances. Reconstroi then replaces their rows in the
 * two working tables, and Itens reads those rows back, merged per bank account, to fill the
 * document and test that both sides agree. Accounts that agree are marked 'G' in DESCON, unless
 * the run had a finding. The order matters: balances come before the rebuild, the rebuild before
 * the read, and the file is saved before the database work is concluded.
 */
#include "annual/GeraConciliacao.h"

#include <array>
#include <ctime>
#include <set>
#include <tuple>
#include <vector>

#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "common/SalvaXml.h"
#include "database/Caminhos.h"
#include "database/TDM.h"
#include "database/TrataErros.h"
#include "model/annual/Conciliacoes.h"
#include "monthly/Mensais.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

using namespace conciliacoes;
using data::DataSet;
using fb::Value;

namespace {

using Parametros = std::map<std::string, Value>;

// Strips spaces and tabs only; a line break would stay. A blank string returns early, so the last
// search is sure to find a character.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}
bool Branco(const std::string& s) { return Trim(s).empty(); }

// Null counts as zero and 12.50 becomes 1250. Whole cents let the two sides of a reconciliation be
// compared with == and no rounding slack.
int64_t Centavos(const Value& v) { return fb::IsNull(v) ? 0 : data::ToDecimal(v, 2).units; }
fb::Decimal Valor(int64_t centavos) { return fb::Decimal{centavos, 2}; }

// The shortest decimal form of an amount, with a point: 10, 12.5, -0.01.
std::string Curto(int64_t centavos) {
    // The point stops the loop from eating zeros of the whole part: 1000 cents goes "10.00",
    // "10.", "10", and 1250 goes "12.50", "12.5".
    std::string s = FORMATA_VALOR_XML(Valor(centavos));
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string Data(const fb::Date& d) {
    // Ten characters of YYYY-MM-DD plus the terminator.
    char b[11];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.year, d.month, d.day);
    return b;
}

// The kinds of adjusting item: the element of each, and where the procedure's groups go.
enum Tipo { CRED_CONTAB = 1, DEB_CONTAB = 2, CRED_BANCO = 3, DEB_BANCO = 4 };
// GRUPO of the procedure -> the kind, and whether its raw amount is credits - debits (else debits - credits).
struct Grupo {
    int tipo;
    bool credito;
};
// Groups 3 and 4 cross over: 3 becomes DEB_BANCO (4) and 4 becomes CRED_BANCO (3), so the group
// number can't be used as the kind. The default case stands for group 4 because the query in
// Reconstroi admits only groups 1 to 4.
Grupo DoGrupo(int64_t grupo) {
    switch (grupo) {
        case 1:
            return {CRED_CONTAB, true};
        case 2:
            return {DEB_CONTAB, false};
        case 3:
            return {DEB_BANCO, false};
        default:
            return {CRED_BANCO, true};  // group 4
    }
}
// A negative amount goes, reversed, to the other kind of the same side.
int Oposto(int tipo) {
    // Swapping within a side keeps the balance test unchanged, since Itens adds one kind of the
    // pair and subtracts the other: adding -50.00 equals subtracting 50.00.
    switch (tipo) {
        case CRED_CONTAB:
            return DEB_CONTAB;
        case DEB_CONTAB:
            return CRED_CONTAB;
        case CRED_BANCO:
            return DEB_BANCO;
        default:
            return CRED_BANCO;
    }
}

// The accounts reconciled: bank accounts of the entity, never those of the chart's 3111 accounts.
const char* const CONTA_BANCARIA = "B.BALCO NOT STARTING WITH '3111'";

// Holds the state of a single run: the year, the balances read from the procedure and whether a
// finding came up.
class Conciliacao {
  public:
    explicit Conciliacao(Anuais& a) : a_(a), dm_(a.DM()), log_(a.Log()) {}
    FimGerador Gera();

  private:
    // Messages are processed before the flag is read, so a cancel raised while they are handled
    // already counts at this check. The long loops call it on each pass.
    bool Cancelou() {
        log_.ProcessaMensagens();
        return log_.CANCELA();
    }
    // The rebuild of the working tables for the listed accounts; false when it could not be saved.
    enum class Reconstrucao { Feita, Falhou, Cancelada };
    Reconstrucao Reconstroi(Gravacao& g, const std::vector<std::string>& contas);
    // The items of the file from the working tables; the accounts that balance go into marcar.
    bool Itens(TXMLConciliacoesBancarias_t raiz, const std::set<std::string>& listadas,
               std::vector<std::string>& marcar);
    // Records a finding without stopping the run. The error flag later keeps Gera from marking
    // accounts and sets ERROGERAL, while the image colours the section's log row at the end.
    void Achado(const std::string& linha) {
        log_.Erro(linha);
        imagem_ = IMAGEM_ERRO;
        erro_ = true;
    }

    Anuais& a_;
    TDM& dm_;
    LogGeracao& log_;
    // Set at the start of Gera; Itens compares entry dates with it.
    int ano_ = 0;
    Parametros procedimento_;                                    // the date the procedure is called with
    // In cents. An account absent from the map counts as zero on both sides.
    std::map<std::string, std::pair<int64_t, int64_t>> saldos_;  // account -> bank, accounts
    int imagem_ = IMAGEM_GERADO;                                 // the section's image
    bool erro_ = false;  // a finding of this file: nothing is marked as delivered
};

// Old rows are deleted at once, account by account, while the new ones gather in two datasets and
// are applied together after the last account. A cancel inside the loop therefore returns before
// any new row has been applied.
Conciliacao::Reconstrucao Conciliacao::Reconstroi(Gravacao& g, const std::vector<std::string>& contas) {
    DataSet concilia("CdsConcilia", &dm_.Conexao), movimentos("CdsConciliaMov", &dm_.Conexao),
        descon("CdsDescon", &dm_.Conexao);
    // Each refused row is passed to TRATA_ERRO with its message; whether the rebuild failed is
    // decided once, from g.Erros(), after both tables are applied.
    auto trataErro = [this](DataSet&, const data::UpdateError& e) { TRATA_ERRO(dm_, e.message); };
    concilia.OnUpdateError = movimentos.OnUpdateError = trataErro;
    concilia.OnReconcileError = movimentos.OnReconcileError = [](DataSet&, const data::UpdateError&) {
        return data::ReconcileAction::Skip;
    };
    // The false condition brings the columns without rows, so the dataset serves purely as a
    // buffer for appended rows.
    concilia.SetCommandText("SELECT * FROM ADP_CONCILIA WHERE 1 = 0");
    concilia.Open();
    movimentos.SetCommandText("SELECT * FROM ADP_CONCILIAMOV WHERE 1 = 0");
    movimentos.Open();
    descon.SetCommandText(
        "SELECT CONTA, BANCO, AGENCIA, CONTA_XML, DV_CONTA_XML, AGENCIA_XML, DVAGENCIA_XML FROM DESCON");
    descon.Open();
    descon.SetIndexFieldNames("CONTA");

    // This shared query object is used again by Itens, so it is closed before each new command and
    // after each read.
    DataSet& itens = dm_.qraux3;
    for (const std::string& conta : contas) {
        if (Cancelou()) return Reconstrucao::Cancelada;
        const Parametros chave = {{"X", a_.ANO}, {"C", conta}};
        // Only this exercise and account are cleared; rows of other years stay. Without the
        // deletes a second run would add its movements to the old ones and double the sums.
        dm_.Conexao.Execute("DELETE FROM ADP_CONCILIAMOV WHERE EXERC = :X AND CONTA_ZUNT = :C", chave);
        dm_.Conexao.Execute("DELETE FROM ADP_CONCILIA WHERE EXERC = :X AND CONTA_ZUNT = :C", chave);

        if (descon.Locate("CONTA", {conta})) {
            concilia.Append();
            concilia["CONTA_ZUNT"] = conta;
            concilia["EXERC"] = a_.ANO;
            std::string banco = Trim(descon["BANCO"].AsString());
            // An invalid bank leaves BANCO unset and the row is still posted. The finding lets the
            // file be written but keeps every account of the run from being marked.
            if (Anuais::VALIDA_BANCO(banco)) {
                concilia["BANCO"] = banco;
            } else {
                log_.Imagem(IMAGEM_ERRO);
                Achado("ERRO: MÓDULO CONTAS - CONTA CORRENTE - " + conta + " BANCO INVÁLIDO->" + "999");
            }
            // The numbers come from one source or the other, not a mix: with CONTA_XML filled, the
            // registered fields are copied and blank ones stay unset; with it blank, all four are
            // derived from the account and its agency.
            if (!Branco(descon["CONTA_XML"].AsString())) {
                concilia["CONTA_XML"] = descon["CONTA_XML"].AsString();
                for (auto [destino, origem] : {std::pair{"DV_CONTA_XML", "DV_CONTA_XML"},
                                               {"AGENCIA_XML", "AGENCIA_XML"},
                                               {"DV_AGENCIA_XML", "DVAGENCIA_XML"}})
                    if (!Branco(descon[origem].AsString())) concilia[destino] = descon[origem].AsString();
            } else {
                Mensais::NUMEROS_BANCARIOS n =
                    Mensais::DERIVA_NUMEROS_BANCARIOS(conta, descon["AGENCIA"].AsString());
                concilia["CONTA_XML"] = n.ContaCorrente;
                concilia["DV_CONTA_XML"] = n.DVContaCorrente;
                concilia["AGENCIA_XML"] = n.Agencia;
                concilia["DV_AGENCIA_XML"] = n.DVAgencia;
            }
            // The procedure may have returned no balance row for a listed account; it then enters
            // with zeros.
            auto s = saldos_.find(conta);
            concilia["SALDO_BANCO"] = Valor(s == saldos_.end() ? 0 : s->second.first);
            concilia["SALDO_CONTABIL"] = Valor(s == saldos_.end() ? 0 : s->second.second);
            concilia.Post();
        }
        if (Cancelou()) return Reconstrucao::Cancelada;

        Parametros p = procedimento_;
        p["C"] = conta;
        itens.Close();
        // Amounts are rounded to cents row by row before summing, so two entries of 0.014 give
        // 0.02 and not 0.03. Groups 0 and 5 are left out here because they carry the balances,
        // which Gera reads separately.
        itens.SetCommandText(
            "SELECT P.GRUPO, P.DTLAN, P.NOME, P.NOMEGRUPO, SUM(ROUND(COALESCE(P.CREDI, 0), 2)) AS CREDI, "
            "SUM(ROUND(COALESCE(P.DEBIT, 0), 2)) AS DEBIT FROM CONCILIA(:DATA) P JOIN DESCON B ON B.CONTA = "
            "P.CONTA WHERE P.CONTA = :C AND P.GRUPO IN (1, 2, 3, 4) AND " +
            std::string(CONTA_BANCARIA) + " GROUP BY P.CONTA, P.GRUPO, P.NOME, P.NOMEGRUPO, P.DTLAN");
        itens.ClearParams();
        for (const auto& [k, v] : p) itens.SetParam(k, v);
        itens.Open();
        for (itens.First(); !itens.Eof(); itens.Next()) {
            if (Cancelou()) return Reconstrucao::Cancelada;
            Grupo gr = DoGrupo(itens["GRUPO"].AsInteger());
            int64_t c = Centavos(itens["CREDI"].AsValue()), d = Centavos(itens["DEBIT"].AsValue());
            int64_t valor = gr.credito ? c - d : d - c;
            int tipo = gr.tipo;
            // Stored amounts are never negative. In group 1, credits of 100.00 and debits of
            // 150.00 give -5000 cents, which is kept as 50.00 under DEB_CONTAB.
            if (valor < 0) {
                valor = -valor;
                tipo = Oposto(tipo);
            }
            movimentos.Append();
            movimentos["CODMOV"] = int64_t(0);
            movimentos["CONTA_ZUNT"] = conta;
            movimentos["EXERC"] = a_.ANO;
            movimentos["TIPO_TAG"] = int64_t(tipo);
            movimentos["DATA"] = itens["DTLAN"].AsValue();
            // The group's name stands in only when NOME is null; an empty NOME is kept as it is.
            movimentos["HISTORICO"] =
                itens["NOME"].IsNull() ? itens["NOMEGRUPO"].AsValue() : itens["NOME"].AsValue();
            movimentos["VALOR"] = Valor(valor);
            movimentos.Post();
        }
        itens.Close();
        log_.AvancaSecao(log_.Secao().feito + 1);
    }
    // Accounts are applied before their movements, and the error count covers both.
    g.Aplica(concilia);
    g.Aplica(movimentos);
    return g.Erros() == 0 ? Reconstrucao::Feita : Reconstrucao::Falhou;
}

// Answers false only on cancel; differences and late dates are findings and leave the result true.
// It depends on Reconstroi having applied its rows, since it reads the tables and not the buffers.
bool Conciliacao::Itens(TXMLConciliacoesBancarias_t raiz, const std::set<std::string>& listadas,
                        std::vector<std::string>& marcar) {
    // The working rows of the listed accounts, one item per bank account: local accounts that share the bank,
    // agency and account numbers are reported together.
    using Chave = std::tuple<std::string, std::string, std::string, std::string, std::string>;
    // Balances are sums in cents over the local accounts that share the key. An item is created
    // together with its first account, so contas is never empty and its first element can name the
    // item in messages.
    struct Item {
        int64_t banco = 0, contabil = 0;
        std::vector<std::string> contas;
    };
    std::map<Chave, Item> grupos;
    {
        Parametros p = {{"X", a_.ANO}};
        std::string sql =
            "SELECT A.CONTA_ZUNT, A.BANCO, A.CONTA_XML, A.DV_CONTA_XML, A.AGENCIA_XML, A.DV_AGENCIA_XML, "
            "A.SALDO_BANCO, A.SALDO_CONTABIL FROM ADP_CONCILIA A JOIN DESCON B ON B.CONTA = A.CONTA_ZUNT "
            "WHERE A.EXERC = :X AND B.XML_CONCILIA = 'S' AND " +
            a_.FILTRO_ENTIDADE("B.EMPRESA", p) + " ORDER BY A.CONTA_ZUNT";
        DataSet& q = dm_.QrAux;
        q.Close();
        q.SetCommandText(sql);
        q.ClearParams();
        for (const auto& [k, v] : p) q.SetParam(k, v);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string conta = q["CONTA_ZUNT"].AsString();
            if (!listadas.count(conta)) continue;  // rows of earlier runs for accounts this run did not list
            Item& it = grupos[{q["BANCO"].AsString(), q["CONTA_XML"].AsString(), q["DV_CONTA_XML"].AsString(),
                               q["AGENCIA_XML"].AsString(), q["DV_AGENCIA_XML"].AsString()}];
            it.banco += Centavos(q["SALDO_BANCO"].AsValue());
            it.contabil += Centavos(q["SALDO_CONTABIL"].AsValue());
            it.contas.push_back(conta);
        }
        q.Close();
    }

    DataSet& mov = dm_.qraux3;
    for (const auto& [chave, item] : grupos) {
        if (Cancelou()) return false;
        const auto& [banco, contaXml, dvConta, agencia, dvAgencia] = chave;
        TXMLConciliacao_t c = raiz.Conciliacao().Add();
        TXMLContaCorrenteBancaria_t d = c.DomicilioBancario();
        d.Banco(banco);
        d.Agencia(agencia);
        // A blank check digit leaves its element out instead of writing it empty.
        if (!Branco(dvAgencia)) d.DVAgencia(dvAgencia);
        d.ContaCorrente(contaXml);
        if (!Branco(dvConta)) d.DVContaCorrente(dvConta);
        c.SaldoBanco(Valor(item.banco));
        c.SaldoContabil(Valor(item.contabil));

        Parametros p = {{"X", a_.ANO}};
        std::string contas;
        // Builds one named parameter per account: two accounts give ":C1, :C2", matched by C1 and
        // C2 in p.
        for (size_t i = 0; i < item.contas.size(); ++i) {
            std::string nome = "C" + std::to_string(i + 1);
            contas += (i ? ", :" : ":") + nome;
            p[nome] = item.contas[i];
        }
        mov.Close();
        // Entries with the same kind, date and history are merged across the item's accounts, so
        // two local accounts with an equal entry yield one adjusting item with the summed value.
        mov.SetCommandText(
            "SELECT Z.TIPO_TAG, Z.DATA, Z.HISTORICO, SUM(Z.VALOR) AS VALOR FROM ADP_CONCILIAMOV Z WHERE "
            "Z.EXERC "
            "= :X AND Z.CONTA_ZUNT IN (" +
            contas + ") GROUP BY Z.TIPO_TAG, Z.DATA, Z.HISTORICO ORDER BY Z.TIPO_TAG, Z.DATA, Z.HISTORICO");
        mov.ClearParams();
        for (const auto& [k, v] : p) mov.SetParam(k, v);
        mov.Open();
        // Indexed directly by kind, 1 to 4, so slot 0 stays zero.
        std::array<int64_t, 5> totais{};
        for (mov.First(); !mov.Eof(); mov.Next()) {
            if (Cancelou()) return false;
            const int tipo = static_cast<int>(mov["TIPO_TAG"].AsInteger());
            TXMLEventoAjuste_t e;
            switch (tipo) {
                case CRED_CONTAB:
                    e = c.ValoresCredContabNaoBanco().Add();
                    break;
                case DEB_CONTAB:
                    e = c.ValoresDebContabNaoBanco().Add();
                    break;
                case CRED_BANCO:
                    e = c.ValoresCredBancoNaoContab().Add();
                    break;
                default:
                    e = c.ValoresDebBancoNaoContab().Add();
                    break;
            }
            const int64_t valor = Centavos(mov["VALOR"].AsValue());
            if (tipo >= 1 && tipo <= 4) totais[tipo] += valor;
            e.Historico(mov["HISTORICO"].AsString());
            // An entry without a date is written with an empty one and skips the year check below.
            const bool comData = !mov["DATA"].IsNull();
            e.Data(comData ? Data(mov["DATA"].AsDate()) : std::string());
            e.Valor(Valor(valor));
            // The late entry is still written and still counts in the totals; only the finding is
            // added.
            if (comData && mov["DATA"].AsDate().year > ano_)
                Achado("Erro: A data de lançamento não pode ser superior ao exercício (Conta: " +
                       item.contas[0] + ")");
        }
        mov.Close();
        // Each balance is adjusted by what the other side lacks, and the results must be equal.
        // With bank 1000.00, accounts 950.00, CRED_CONTAB 20.00 and CRED_BANCO 70.00, both sides
        // reach 1020.00. Were CRED_BANCO 69.99, the difference would be logged as 0.01.
        const int64_t ladoBanco = item.banco + totais[CRED_CONTAB] - totais[DEB_CONTAB];
        const int64_t ladoContabil = item.contabil + totais[CRED_BANCO] - totais[DEB_BANCO];
        // The test is made on the merged item, so its local accounts share one verdict: all are
        // marked, or each gets its own error line.
        for (const std::string& conta : item.contas) {
            if (ladoBanco != ladoContabil)
                Achado("Erro: Existe uma diferença de " + Curto(ladoBanco - ladoContabil) +
                       " na Conciliação Bancária da Conta: " + conta + ".");
            else
                marcar.push_back(conta);
        }
    }
    return true;
}

// Failures and cancels up to the saving step return before SALVA_XML, so they write no file.
FimGerador Conciliacao::Gera() {
    if (!dm_.QrCliente.Active()) dm_.QrCliente.Open();
    const std::string mexer = dm_.QrCliente.IsEmpty() ? "" : Trim(dm_.QrCliente["MEXER"].AsString());
    ano_ = static_cast<int>(data::ToInteger(Value(mexer.substr(0, 4))));
    procedimento_ = {{"DATA", fb::Date{ano_, 12, 31}}};

    // A complement follows a file of the entity whose accounts were delivered.
    Parametros pc;
    // XML_CONCILIA links the runs: 'S' accounts are listed and those delivered turn to 'G'. A
    // single 'G' in the entity makes this run a complement, which changes the file name and the
    // document type.
    const bool complemento =
        !fb::IsNull(dm_.Conexao.Scalar("SELECT FIRST 1 1 FROM DESCON B WHERE B.XML_CONCILIA = 'G' AND " +
                                           a_.FILTRO_ENTIDADE("B.EMPRESA", pc),
                                       pc));
    log_.ArquivoAtual(complemento ? "Complemento de Conciliação Bancária" : "Conciliação Bancária");
    const std::string nome = GeraConciliacao::NOME_ARQUIVO(complemento, a_.ANO, a_.ENTIDADE);

    TXMLDocument doc;
    TXMLConciliacoesBancarias_t raiz =
        CRIA_CONCILIACOES(doc, dm_.BASE_NAMESPACE(), dm_.XSD_CONCILIACOES_BANCARIAS);
    log_.ProgressoSecao(1);
    log_.Insere("Descritor");
    TXMLDescritorConciliacoesBancarias_t d = raiz.Descritor();
    // The header's exercise is the year after the one reconciled: for 2024 it says 2025, while
    // AnoReferencia keeps 2024.
    d.AnoExercicio(ZEROS_ESQUERDA(4, std::to_string(ano_ + 1)));
    d.TipoDocumento(complemento ? "Complemento de Conciliações Bancárias" : "Conciliações Bancárias");
    d.Entidade(data::ToInteger(Value(Trim(a_.TCE).empty() ? std::string("0") : Trim(a_.TCE))));
    d.Municipio(a_.SIAFI);
    std::time_t agora = std::time(nullptr);
    char hoje[11];
    std::strftime(hoje, sizeof hoje, "%Y-%m-%d", std::localtime(&agora));
    d.DataCriacaoXML(hoje);
    d.AnoReferencia(mexer);
    d.MesExercicio(12);
    log_.Imagem(IMAGEM_GERADO);

    // The working tables are rebuilt and the accounts marked in one transaction, kept only with the file.
    Gravacao g(dm_);

    // The selected accounts that have something to reconcile.
    Parametros p = procedimento_;
    // An account qualifies by any of three signs: a journal entry with IE up to 33, a journal row
    // with the same CONTA_XML, or an opening balance that isn't zero at two decimals. DISTINCT is
    // needed because the procedure can return several rows per account.
    const std::string sql =
        "SELECT DISTINCT P.CONTA FROM CONCILIA(:DATA) P JOIN DESCON B ON B.CONTA = P.CONTA WHERE " +
        std::string(CONTA_BANCARIA) + " AND " + a_.FILTRO_ENTIDADE("B.EMPRESA", p) +
        " AND B.XML_CONCILIA = 'S' AND (EXISTS (SELECT 1 FROM CONDIA_TCE J WHERE J.CONTA = B.CONTA AND " +
        dm_.Colunas.INTEIRO("CONDIA_TCE", "IE", "J.IE") +
        " <= 33) OR EXISTS (SELECT 1 FROM CONDIA_TCE J WHERE J.CONTA_XML = B.CONTA_XML) OR "
        "ROUND(COALESCE(B.SALDOINICIAL, 0), 2) <> 0) ORDER BY 1";
    // Without the list the file would declare that there is nothing to reconcile: it is not written.
    if (!log_.sql("DomicilioBancario", sql, p)) return FimGerador::Falhou;
    // The row number is kept because later messages add rows to the log, and the section's image
    // is set only at the end.
    const size_t secao = static_cast<size_t>(log_.i());
    std::vector<std::string> contas;
    for (dm_.QrGeral.First(); !dm_.QrGeral.Eof(); dm_.QrGeral.Next())
        contas.push_back(dm_.QrGeral["CONTA"].AsString());
    dm_.QrGeral.Close();

    {
        DataSet& q = dm_.QrAux;
        Parametros ps = procedimento_;
        q.Close();
        // Balances are read for all the entity's accounts and not just the listed ones; Reconstroi
        // looks up only those it needs.
        q.SetCommandText(
            "SELECT P.CONTA, P.GRUPO, SUM(COALESCE(P.SALDO, 0)) AS SALDO FROM CONCILIA(:DATA) P JOIN "
            "DESCON B ON B.CONTA = P.CONTA WHERE P.GRUPO IN (0, 5) AND " +
            std::string(CONTA_BANCARIA) + " AND " + a_.FILTRO_ENTIDADE("B.EMPRESA", ps) +
            " GROUP BY P.CONTA, P.GRUPO");
        q.ClearParams();
        for (const auto& [k, v] : ps) q.SetParam(k, v);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            // The first access creates a pair of zeros, so an account with only one of the two
            // groups keeps zero on the other side.
            auto& s = saldos_[q["CONTA"].AsString()];
            (q["GRUPO"].AsInteger() == 0 ? s.first : s.second) = Centavos(q["SALDO"].AsValue());
        }
        q.Close();
    }
    if (Cancelou()) return FimGerador::Cancelado;

    std::vector<std::string> marcar;
    if (contas.empty()) {
        // Nothing to reconcile: the file says so, and only that.
        raiz.DeclaracaoNegativa("Nenhum dado a declarar");
        log_.Imagem(secao, IMAGEM_GERADO);
    } else {
        switch (Reconstroi(g, contas)) {
            case Reconstrucao::Cancelada:
                return FimGerador::Cancelado;
            case Reconstrucao::Falhou:
                dm_.UI().Plain("Erro ao Gerar o XML!!!!");
                return FimGerador::Falhou;
            case Reconstrucao::Feita:
                break;
        }
        if (Cancelou()) return FimGerador::Cancelado;
        if (!Itens(raiz, std::set<std::string>(contas.begin(), contas.end()), marcar))
            return FimGerador::Cancelado;
        // A file with findings is still written, and delivers no account.
        if (!erro_)
            for (const std::string& conta : marcar)
                dm_.Conexao.Execute("UPDATE DESCON SET XML_CONCILIA = 'G' WHERE CONTA = :C", {{"C", conta}});
        // By now imagem_ is the error image if any finding came up in Reconstroi or Itens.
        log_.Imagem(secao, imagem_);
    }

    // The file is saved before Conclui, so an exception here leaves before the marks are confirmed
    // and the accounts aren't taken as delivered without their file.
    try {
        SALVA_XML(dm_, doc, JUNTA_CAMINHO(a_.DIRETORIO_XML, nome), "");
    } catch (...) {
        dm_.UI().Plain("Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!");
        throw;
    }
    // Stays false when Conclui throws, so an exception and a plain refusal end in the same message
    // and result.
    bool gravado = false;
    try {
        gravado = g.Conclui();
    } catch (...) {
        // A rollback that fails as well is swallowed, so the user still gets the message below and
        // the caller gets Falhou.
        try {
            if (dm_.Conexao.InTransaction()) dm_.Conexao.Rollback();
        } catch (...) {
        }
    }
    if (!gravado) {
        dm_.UI().Plain("Erro ao Gerar o XML!!!!");
        return FimGerador::Falhou;
    }
    // Findings reach the whole run's error flag only here, and the result is still Gerado because
    // the file exists.
    if (erro_) a_.ERROGERAL = true;
    return FimGerador::Gerado;
}

}  // namespace

GeraConciliacao::GeraConciliacao(Anuais& a) : a_(a) {}

// Only the entity is trimmed: a complement for "2024" and " 5 " gives
// AUDESP_CONCILIACAO_COMP_2024_ENT_5.XML.
std::string GeraConciliacao::NOME_ARQUIVO(bool complemento, const std::string& ano,
                                          const std::string& entidade) {
    return std::string(complemento ? "AUDESP_CONCILIACAO_COMP_" : "AUDESP_CONCILIACAO_") + ano + "_ENT_" +
           Trim(entidade) + ".XML";
}

// A new object per call, so balances and findings of an earlier run can't leak into this one.
FimGerador GeraConciliacao::GERA_CONCILIACAO() { return Conciliacao(a_).Gera(); }
